/*
 * Checks CFileLister, which walks a folder for names matching a wildcard pattern, optionally
 * descending into subfolders, and treats each pack archive as a folder named after it without the
 * .dat extension. A lister is set up with SetFolder, SetPattern and SetSubfolders, then drained by
 * calling Next until it returns nonzero; full paths come back joined with a forward slash. The
 * static WildcardMatch is also tested on its own, including its cost with many stars.
 */
#include "data/FileLister.h"

#include "data/DataFile.h"
#include "data/Paths.h"
#include "tests/support/PackWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class FileListerTest : public ::testing::Test {
protected:
    // Every name of one listing, sorted: the enumeration order is the system's.
    std::vector<std::string> List(const std::string& pattern, bool subfolders = true) {
        CFileLister lister;
        lister.SetFolder(root + "/");
        lister.SetPattern(pattern);
        lister.SetSubfolders(subfolders);
        std::vector<std::string> names;
        std::string name;
        while (lister.Next(name) == 0 && names.size() < 1000)
            names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Turns expected relative names into the full paths Next returns, sorted so they compare
    // against List.
    std::vector<std::string> Under(std::vector<std::string> names) {
        for (std::string& name : names)
            name = root + "/" + name;
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir temp;
    // Initialized after temp because members are initialized in declaration order; moving it above
    // temp would read the path of an unconstructed object.
    const std::string root = temp.Path().string();
};

TEST_F(FileListerTest, SubfoldersAndArchivesAreListedAsFolders) {
    temp.Write("top.HZS", "t");
    temp.Write("notes.txt", "n");
    temp.Write("sub/inner.hzs", "i");
    temp.Write("sub/deeper/deep.hzs", "d");
    temp.Write("stages/loose.hzs", "on disk");
    // The archive holds a member with the same path as the loose stages/loose.hzs, which appears
    // only once in the listing; the .txt member is filtered out by the pattern.
    temp.Write("stages.dat", MakePackArchive("vuropkEx", {{"packed.hzs", Bytes("p"), false},
                                                          {"more\\Nested.hzs", Bytes("n"), false},
                                                          {"loose.hzs", Bytes("hidden"), false},
                                                          {"skip.txt", Bytes("s"), false}}));
    // A .dat file that is not an archive stays an ordinary file in every listing.
    temp.Write("junk.dat", "not an archive");

    EXPECT_EQ(List("*.hzs"), Under({"top.HZS", "sub/inner.hzs", "sub/deeper/deep.hzs", "stages/loose.hzs",
                                    "stages/packed.hzs", "stages/more/Nested.hzs"}));
    EXPECT_EQ(List("*.dat"), Under({"junk.dat"})) << "an archive file itself is never listed";
    // Without subfolders, neither sub nor the archive's members are entered.
    EXPECT_EQ(List("*.hzs", false), Under({"top.HZS"}));
    EXPECT_EQ(List("*.dat", false), Under({"junk.dat", "stages.dat"}))
        << "without subfolders an archive is an ordinary file";
}

// A fresh install must offer 0.hzs before 1.hzs: each folder's entries come
// in name order without regard to letter case, subfolders in their place.
TEST_F(FileListerTest, EachFolderIsListedInNameOrderIgnoringCase) {
    for (const char* name : {"b.hzs", "sub/Z.hzs", "10.hzs", "A.hzs", "sub/a.hzs", "1.hzs", "c.hzs", "0.hzs",
                             "Sub2.hzs", "sub/B/x.hzs"})
        temp.Write(name, "x");
    CFileLister lister;
    // No trailing slash here; names still come back as root, a slash and the relative path, which
    // the substr below strips.
    lister.SetFolder(root);
    lister.SetPattern("*.hzs");
    std::vector<std::string> names;
    std::string name;
    while (lister.Next(name) == 0 && names.size() < 100)
        names.push_back(name.substr(root.size() + 1));
    // Digits sort before letters and A before b regardless of case; the folder sub, with its own
    // sorted entries, falls between c.hzs and Sub2.hzs because sub sorts before sub2.
    const std::vector<std::string> expected = {"0.hzs", "1.hzs", "10.hzs", "A.hzs", "b.hzs", "c.hzs",
                                               "sub/a.hzs", "sub/B/x.hzs", "sub/Z.hzs", "Sub2.hzs"};
    EXPECT_EQ(names, expected);
}

TEST_F(FileListerTest, ListedMembersReadBackUnderTheListedName) {
    temp.Write("stages.dat", MakePackArchive("vuropack", {{"one.hzs", Bytes("first"), false},
                                                          {"two\\two.hzs", Bytes("second"), false}}));
    CDataFile file;
    // Every listed archive member reads back through CDataFile under the exact name the lister
    // produced.
    for (const std::string& name : List("*.hzs")) {
        ASSERT_EQ(file.Read(name), 0) << name;
        EXPECT_TRUE(file.IsFromArchive());
    }
    EXPECT_EQ(List("*.hzs").size(), 2u);
}

TEST_F(FileListerTest, ExhaustedListingStartsOver) {
    temp.Write("a.hzr", "a");
    temp.Write("pack.dat", MakePackArchive("vuropack", {{"b.hzr", Bytes("b"), false}}));
    CFileLister lister;
    lister.SetFolder(root);
    lister.SetPattern("*.hzr");
    // Once Next has reported the end, the next call starts a fresh walk that gives the same names.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> names;
        std::string name;
        while (lister.Next(name) == 0)
            names.push_back(name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, Under({"a.hzr", "pack/b.hzr"})) << "round " << round;
    }
}

TEST_F(FileListerTest, BrokenArchivesAreAbandonedNotOverread) {
    std::vector<uint8_t> broken = MakePackArchive("vuropkDx", {{"kept.hzs", Bytes("k"), false}});
    // Overwrites the four bytes after the magic with a large value; the real entry is still
    // listed, and the walk goes on to after.hzs.
    PutLittleEndian32(broken, 8, 0x7FFFFFFFu);
    temp.Write("broken.dat", broken);
    // A 32-byte member name fills its field with no terminator; the listed name must be exactly
    // those 32 characters.
    std::vector<uint8_t> fullName = MakePackArchive("vuropack", {{std::string(32, 'x'), Bytes("x"), false}});
    temp.Write("full.dat", fullName);
    temp.Write("after.hzs", "a");

    EXPECT_EQ(List("*.hzs"), Under({"after.hzs", "broken/kept.hzs"}));
    EXPECT_EQ(List("x*"), Under({"full/" + std::string(32, 'x')}));
}

TEST_F(FileListerTest, LinksToFoldersAreNotFollowed) {
    temp.Write("sub/a.hzs", "a");
    // A link from sub back to the root would loop if followed, yet sub/a.hzs appears only once.
    std::filesystem::create_directory_symlink(temp.Path(), temp.Path() / "sub" / "loop");
    // A link to a file is listed like a file.
    std::filesystem::create_symlink(temp.Path() / "sub" / "a.hzs", temp.Path() / "link.hzs");
    EXPECT_EQ(List("*.hzs"), Under({"link.hzs", "sub/a.hzs"}));
}

TEST(WildcardMatch, Cases) {
    struct Case {
        const char* name;
        const char* pattern;
        bool expected;
    };
    // Matching ignores case, * spans any run including dots or nothing, ? takes exactly one
    // character, an empty pattern matches only an empty name, and wildcards in the first argument
    // match as well.
    const Case cases[] = {
        {"stage.HZS", "*.hzs", true},
        {"stage.hzs", "*.*", true},
        {"stage", "*.*", false},
        {"stage.hzs", "*.hzr", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"abc", "ab?", true},
        {"ab", "ab?", false},
        {"abcd", "ab?", false},
        {"a.b.c", "*.c", true},
        {"aXbXc", "a*b*c", true},
        {"abX", "a*b*c", false},
        {"*.hzs", "x.hzs", true},
        {"a?c", "abc", true},
        {"001.hzr", "???.hzr", true},
        {"01.hzr", "???.hzr", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileLister::WildcardMatch(c.name, c.pattern), c.expected) << c.name << " ~ " << c.pattern;

    // Many stars on both sides stay cheap.
    std::string stars(200, '*');
    std::string name(250, 'a');
    EXPECT_FALSE(CFileLister::WildcardMatch(name + "b", stars + "c"));
    // Two hundred stars as the first argument match 250 letters, again showing that wildcards
    // count on either side.
    EXPECT_TRUE(CFileLister::WildcardMatch(stars, name));
}

} // namespace
