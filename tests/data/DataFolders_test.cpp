/*
 * Checks how reads, writes, listings and lookups spread over two data folders: a per-user folder,
 * which UseDataFolders creates and makes the base folder, and a shared folder holding shipped
 * files. UseDataFolders and the base folder are global, so each fixture resets them to a temporary
 * current folder with no shared folder when it ends. Relative reads fall back from the user folder
 * to the shared one, writes go to the user folder, and listings put the user's files first.
 */
#include "data/DataFolders.h"

#include <gtest/gtest.h>

#include "data/DataFile.h"
#include "data/Paths.h"
#include "tests/support/TempDir.h"

namespace {

// Joins with a forward slash, so with no second argument the result ends in a slash, the form
// passed to UseDataFolders and returned by GetBaseFolder.
std::string Folder(const TempDir& dir, const std::string& below = "") { return dir.Path().string() + "/" + below; }

std::string Contents(CDataFile& file) {
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// An installed program: the user folder (still to be created) and the
// shared data folder with shipped files.
class InstalledFoldersTest : public ::testing::Test {
protected:
    InstalledFoldersTest() {
        shared.Write("resource/main.gif", "shipped picture");
        shared.Write("hobunz.ini", "BGM 1\r\n");
        shared.Write("0.hzs", "shipped 0");
        shared.Write("1.hzs", "shipped 1");
        shared.Write("more/2.hzs", "shipped 2");
        shared.Write("000.hzr", "shipped replay");
        // The user folder does not exist yet; the first test checks that UseDataFolders created
        // it.
        userFolder = Folder(home, "data/hobunz/");
        EXPECT_EQ(UseDataFolders({userFolder, Folder(shared)}), 0);
    }
    ~InstalledFoldersTest() override {
        // Restores the global folder state so later tests in the same run do not read from these
        // temporary folders once they are removed.
        UseDataFolders({Folder(current), ""});
        SetBaseFolderToCurrent();
    }

    TempDir home;
    TempDir shared;
    TempDir current;
    std::string userFolder;
};

TEST_F(InstalledFoldersTest, ReadsFallBackToSharedDataAndTheUsersFileWins) {
    EXPECT_TRUE(std::filesystem::is_directory(userFolder));
    EXPECT_EQ(GetBaseFolder(), userFolder);

    CDataFile file;
    ASSERT_EQ(file.Read("resource/main.gif"), 0);
    EXPECT_EQ(Contents(file), "shipped picture");
    ASSERT_EQ(file.Read("hobunz.ini"), 0);
    EXPECT_EQ(Contents(file), "BGM 1\r\n");

    // Writing a relative name lands in the user folder and shadows the
    // shipped file from then on; the shipped file is untouched.
    ASSERT_EQ(file.Write("hobunz.ini", "BGM 0\r\n", 7), 0);
    // The write landed in the user folder with exactly its 7 bytes.
    EXPECT_EQ(ReadWholeFile(userFolder + "hobunz.ini").size(), 7u);
    ASSERT_EQ(file.Read("hobunz.ini"), 0);
    EXPECT_EQ(Contents(file), "BGM 0\r\n");
    const std::vector<uint8_t> shipped = ReadWholeFile(shared.File("hobunz.ini"));
    EXPECT_EQ(std::string(shipped.begin(), shipped.end()), "BGM 1\r\n");

    ASSERT_EQ(file.Open("0.hzs", "rb"), 0);
    // Open resolves a relative name that exists only in the shared folder to its full shared path.
    EXPECT_EQ(file.GetName(), Folder(shared, "0.hzs"));
    EXPECT_NE(file.Read("missing.hzs"), 0);
}

TEST_F(InstalledFoldersTest, ListsTheUsersFilesFirstAndDropsSharedOnesOfTheSameName) {
    // 1.HZS differs in case from the shipped 1.hzs yet replaces it in the listing, and more/2.hzs
    // replaces the shipped file in the same subfolder.
    home.Write("data/hobunz/1.HZS", "user's own 1");
    home.Write("data/hobunz/mine.hzs", "user's collection");
    home.Write("data/hobunz/more/2.hzs", "user's own 2");
    const std::vector<std::string> expected = {
        userFolder + "1.HZS",
        userFolder + "mine.hzs",
        userFolder + "more/2.hzs",
        Folder(shared, "0.hzs"),
    };
    // User files come first in name order, then the shared files whose names were not already
    // listed; only 0.hzs is left.
    EXPECT_EQ(ListDataFiles("*.hzs"), expected);
    EXPECT_EQ(ListDataFiles("*.hzr"), std::vector<std::string>{Folder(shared, "000.hzr")});
}

TEST_F(InstalledFoldersTest, FindsADataFileInTheUserFolderFirstThenTheShippedOne) {
    home.Write("data/hobunz/1.hzs", "user's own 1");
    EXPECT_EQ(FindDataFile("1.hzs"), userFolder + "1.hzs");
    EXPECT_EQ(FindDataFile("0.HZS"), Folder(shared, "0.hzs"));
    // A backslash name is matched to the forward-slash path on disk.
    EXPECT_EQ(FindDataFile("more\\2.hzs"), Folder(shared, "more/2.hzs"));
    EXPECT_EQ(FindDataFile("missing.hzs"), "");
}

// A typed name is taken as given when it exists from the current folder,
// else from the data folders.
TEST_F(InstalledFoldersTest, AGivenNameIsUsedAsGivenWhenItExistsElseLookedForInTheDataFolders) {
    current.Write("0.hzs", "beside the user");
    current.Write("sub/mine.hzr", "a replay of mine");
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder is global to the process, and the test uses only EXPECT checks so the
    // restore at its end always runs.
    std::filesystem::current_path(current.Path());
    EXPECT_EQ(FindGivenFile("0.hzs"), Folder(current, "0.hzs"));
    EXPECT_EQ(FindGivenFile("./sub/mine.hzr"), Folder(current, "sub/mine.hzr"));
    EXPECT_EQ(FindGivenFile(Folder(current, "sub/mine.hzr")), Folder(current, "sub/mine.hzr"));
    // A name absent from the current folder is searched for in the data folders; here only the
    // shared folder has it.
    EXPECT_EQ(FindGivenFile("1.hzs"), Folder(shared, "1.hzs"));
    EXPECT_EQ(FindGivenFile("000.hzr"), Folder(shared, "000.hzr"));
    EXPECT_EQ(FindGivenFile("nowhere.hzr"), "");
    EXPECT_EQ(FindGivenFile(""), "");
    std::filesystem::current_path(before);
}

TEST(PortableFolders, ListAndReadOnlyTheGameFolder) {
    TempDir game;
    game.Write("a.hzs", "a");
    game.Write("sub/b.hzs", "b");
    // An empty shared folder name leaves a single data folder.
    UseDataFolders({Folder(game), ""});
    EXPECT_EQ(GetSharedDataFolder(), "");
    EXPECT_EQ(ListDataFiles("*.hzs"), (std::vector<std::string>{Folder(game, "a.hzs"), Folder(game, "sub/b.hzs")}));
    CDataFile file;
    EXPECT_NE(file.Read("resource/main.gif"), 0);
    // Resets the base folder that UseDataFolders moved; this plain test has no fixture destructor
    // to do it.
    SetBaseFolderToCurrent();
}

} // namespace
