/*
 * Tests the path helpers from a base folder of "/base/dir/": resolving stored names, cutting one
 * folder level, setting the base folder from several forms, name parts, ASCII-only case folding,
 * and case-insensitive lookup on disk. Several cases put multi-byte UTF-8 characters next to
 * separators to show that no byte is taken for a lead byte.
 */
#include "data/Paths.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Names reach the path functions as UTF-8. Read as CP932, "あ" (E3 81 82)
// would end in a lead byte that swallows a following '\\'.
const std::string kA = "あ";

class PathsTest : public ::testing::Test {
protected:
    // Each test starts from this folder, and the expected results below are built on it.
    void SetUp() override { SetBaseFolder("/base/dir/"); }
};

TEST_F(PathsTest, ResolvesNamesAgainstTheBaseFolder) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // Backslashes become slashes. Leading "..", "." and "\\" steps are used up against the base,
    // and ".." stops at the root. A lone "..", or one after a name, stays as written. A leading
    // "/" keeps the path absolute, and "C:" is only a folder name.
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
        {kA + "\\x.bmp", "/base/dir/" + kA + "/x.bmp"},
        {"表\\ソ\\a", "/base/dir/表/ソ/a"},
        {"a" + kA, "/base/dir/a" + kA},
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
    // Result 0 means one level was cut and the separator before it kept as it was, backslash or
    // slash. Result 1 means nothing was cut and the path is left as it came.
    const Case cases[] = {
        {"", 1, ""},
        {"/", 1, "/"},
        {"/a/b/", 0, "/a/"},
        {"/a/b", 0, "/a/"},
        {"/a\\b\\", 0, "/a\\"},
        {"/a/", 0, "/"},
        {"abc", 0, "abc/"},
        {"abc/", 1, "abc/"},
        {"/a/b" + kA, 0, "/a/"},
        {"/a" + kA + "/", 0, "/"},
        {"/" + kA + "\\b", 0, "/" + kA + "\\"},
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
    // An empty or lone-quote argument keeps the old folder. Otherwise a trailing separator is
    // added and backslashes become slashes. A quoted path to a file keeps only its folder.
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
        // The base is reset first so that the cases which keep the old folder are compared with a
        // known value and not with the previous case's result.
        SetBaseFolder("/base/dir/");
        SetBaseFolder(c.path);
        EXPECT_EQ(GetBaseFolder(), c.expected) << c.path;
    }
}

TEST_F(PathsTest, NamePartsAndLowerCase) {
    EXPECT_EQ(NamePart("a\\b/c.BMP"), "c.BMP");
    EXPECT_EQ(NamePart("plain"), "plain");
    EXPECT_EQ(NamePart(""), "");
    EXPECT_EQ(NamePart("a\\" + kA), kA);
    EXPECT_EQ(NamePart(kA + "\\x.bmp"), "x.bmp");
    // Only the last dot of the name part counts, so a dot in a folder name gives no extension.
    EXPECT_EQ(ExtensionOf("dir.x\\file.Hzs"), "Hzs");
    EXPECT_EQ(ExtensionOf("dir.x\\file"), "");
    EXPECT_EQ(ExtensionOf("archive.tar.gz"), "gz");

    std::string text = "ABCアZ";
    LowerCase(text);
    EXPECT_EQ(text, "abcアz");

    EXPECT_TRUE(SameName("Sub\\Cave.BMP", "sub/cave.bmp"));
    EXPECT_FALSE(SameName("sub\\cave.bmp", "sub\\cave.bm"));
    EXPECT_TRUE(SameName(kA + "A", kA + "a"));
    EXPECT_TRUE(SameName(kA + "\\B.bmp", kA + "/b.BMP"));
    EXPECT_FALSE(SameName("ア", "イ"));
    EXPECT_FALSE(SameName("Ａ", "ａ")) << "only ASCII letters are folded";
}

// Each folder level and the file name are matched without case, and the result is spelled as on
// disk. A missing level gives "".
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
    // Backslashes are accepted here too, while a folder or a missing file gives false.
    EXPECT_TRUE(Exists(temp.Path().string() + "\\sub\\a.txt"));
    EXPECT_FALSE(Exists(temp.File("sub")));
    EXPECT_FALSE(Exists(temp.File("sub/b.txt")));
}

} // namespace
