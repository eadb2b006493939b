#include "data/Paths.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// CP932 "表": its trail byte is 0x5C, the code of '\'.
const std::string kHyou = "\x95\x5C";

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { SetBaseFolder("/base/dir/"); }
};

TEST_F(PathsTest, ResolvesNamesAgainstTheBaseFolder) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"a.txt", "/base/dir/a.txt"},
        {"sub\\x.bmp", "/base/dir/sub/x.bmp"},
        {"..\\a.txt", "/base/a.txt"},
        {"../a.txt", "/base/a.txt"},
        {"..\\..\\..\\..\\a.txt", "/a.txt"},
        {".\\a.txt", "/base/dir/a.txt"},
        {"./a.txt", "/base/dir/a.txt"},
        {"\\a.txt", "/base/dir/a.txt"},
        {".\\\\..\\a", "/base/a"},
        {"..", "/base/dir/.."},
        {"sub\\..\\a", "/base/dir/sub/../a"},
        {"/abs\\x.bmp", "/abs/x.bmp"},
        {"C:\\x.bmp", "/base/dir/C:/x.bmp"},
        {kHyou + "\\a", "/base/dir/" + kHyou + "/a"},
        {"a" + kHyou, "/base/dir/a" + kHyou},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.name), c.expected) << c.name;
}

TEST_F(PathsTest, ParentFolderCutsOneLevel) {
    struct Case {
        std::string path;
        int result;
        std::string expected;
    };
    const Case cases[] = {
        {"", 1, ""},
        {"/", 1, "/"},
        {"/a/b/", 0, "/a/"},
        {"/a/b", 0, "/a/"},
        {"/a\\b\\", 0, "/a\\"},
        {"/a/", 0, "/"},
        {"abc", 0, "abc/"},
        {"abc/", 1, "abc/"},
        {"/a/b" + kHyou, 0, "/a/"},
        {"/a" + kHyou + "/", 0, "/"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(ParentFolder(path), c.result) << c.path;
        EXPECT_EQ(path, c.expected) << c.path;
    }
}

TEST_F(PathsTest, SetBaseFolderForms) {
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"", "/base/dir/"},
        {"/x/y", "/x/y/"},
        {"/x/y/", "/x/y/"},
        {"/x\\y\\", "/x/y/"},
        {"\"/games/hobunz/hobunz.bin\"", "/games/hobunz/"},
        {"\"/games/hobunz", "/games/hobunz/"},
        {"\"", "/base/dir/"},
    };
    for (const Case& c : cases) {
        SetBaseFolder("/base/dir/");
        SetBaseFolder(c.path);
        EXPECT_EQ(GetBaseFolder(), c.expected) << c.path;
    }
}

TEST_F(PathsTest, NamePartsAndLowerCase) {
    EXPECT_EQ(NamePart("a\\b/c.BMP"), "c.BMP");
    EXPECT_EQ(NamePart("plain"), "plain");
    EXPECT_EQ(NamePart(""), "");
    EXPECT_EQ(NamePart("a\\" + kHyou), kHyou);
    EXPECT_EQ(ExtensionOf("dir.x\\file.Hzs"), "Hzs");
    EXPECT_EQ(ExtensionOf("dir.x\\file"), "");
    EXPECT_EQ(ExtensionOf("archive.tar.gz"), "gz");

    // CP932 "ア" is 0x83 0x41: its trail byte 'A' must stay as it is.
    std::string text = "ABC\x83\x41Z";
    LowerCase(text);
    EXPECT_EQ(text, "abc\x83\x41z");

    EXPECT_TRUE(SameName("Sub\\Cave.BMP", "sub/cave.bmp"));
    EXPECT_FALSE(SameName("sub\\cave.bmp", "sub\\cave.bm"));
    EXPECT_FALSE(SameName("\x83\x41", "\x83\x61")) << "two different double-byte characters";
    EXPECT_FALSE(SameName(kHyou, "\x95/")) << "a trail byte is no separator";
}

TEST(PathsOnDisk, FindIgnoringCaseWalksEveryFolder) {
    TempDir temp;
    temp.Write("Sub/Deeper/File.TXT", "x");
    const std::string root = temp.Path().string();
    EXPECT_EQ(FindIgnoringCase(root + "/sub/DEEPER/file.txt"), root + "/Sub/Deeper/File.TXT");
    EXPECT_EQ(FindIgnoringCase(root + "/Sub/Deeper/File.TXT"), root + "/Sub/Deeper/File.TXT");
    EXPECT_EQ(FindIgnoringCase(root + "/sub/missing/file.txt"), "");
}

TEST(PathsOnDisk, ExistsOnlyForReadableFiles) {
    TempDir temp;
    std::string file = temp.Write("sub/a.txt", "x");
    EXPECT_TRUE(Exists(file));
    EXPECT_TRUE(Exists(temp.Path().string() + "\\sub\\a.txt"));
    EXPECT_FALSE(Exists(temp.File("sub")));
    EXPECT_FALSE(Exists(temp.File("sub/b.txt")));
}

} // namespace
