#include "common/ProgramPlace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

std::string Folder(const TempDir& dir, const std::string& below = "") { return dir.Path().string() + "/" + below; }

TEST(DataFoldersChoice, APortableFolderIsTheProgramsFromAnyFolderAndAnInstalledOneUsesTheUserFolder) {
    TempDir root;
    root.Write("game/resource/main.gif", "GIF");      // a game folder
    root.Write("empty/readme.txt", "none");            // neither layout
    root.Write("usr/share/hobunz/resource/main.gif", "GIF");
    std::filesystem::create_directories(root.Path() / "usr/bin");
    const std::string game = Folder(root, "game/");
    const std::string bin = Folder(root, "usr/bin/");
    const std::string empty = Folder(root, "empty/");
    const std::string shared = Folder(root, "usr/share/hobunz/");
    const std::string current = "/somewhere/current/";
    const std::string user = "/home/u/.local/share/hobunz/";

    struct Case {
        std::string program;
        bool writable;
        DataFolders expected;
    };
    const Case cases[] = {
        {game, true, {game, ""}},          // portable, wherever it was started from
        {empty, true, {current, ""}},      // no data beside the program: the prompt decides
        {game, false, {user, game}},       // a read-only game folder
        {bin, false, {user, shared}},      // installed system-wide
        {bin, true, {user, shared}},       // installed in a prefix its owner can write
        {empty, false, {user, empty}},
    };
    for (const Case& c : cases) {
        const DataFolders chosen = ChooseDataFolders({c.program, current, user, c.writable});
        EXPECT_EQ(chosen.user, c.expected.user) << c.program << " writable " << c.writable;
        EXPECT_EQ(chosen.shared, c.expected.shared) << c.program << " writable " << c.writable;
    }
}

TEST(DataFoldersChoice, UserFolderFollowsXdgDataHome) {
    EXPECT_EQ(UserDataFolder("/data/home", "/home/u"), "/data/home/hobunz/");
    EXPECT_EQ(UserDataFolder("/data/home/", "/home/u"), "/data/home/hobunz/");
    // Unset, empty or relative: the default under the home folder.
    EXPECT_EQ(UserDataFolder(nullptr, "/home/u"), "/home/u/.local/share/hobunz/");
    EXPECT_EQ(UserDataFolder("", "/home/u/"), "/home/u/.local/share/hobunz/");
    EXPECT_EQ(UserDataFolder("rel/data", "/home/u"), "/home/u/.local/share/hobunz/");
}

} // namespace
