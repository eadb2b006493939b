#include "game/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/DataFoldersScope.h"
#include "tests/support/TempDir.h"

namespace {

CommandLine Parse(std::vector<const char*> arguments) {
    return ParseArguments(static_cast<int>(arguments.size()), arguments.data());
}

// What a shell hands over: the word after TEST, REPLAY or RECORD is the name
// whatever it looks like; quotes that survived the shell are taken off.
TEST(ParseArguments, TheArgumentAfterTheCommandWordIsAlwaysTheName) {
    struct Case {
        std::vector<const char*> argv;
        int32_t scene;
        const char* fileName;
        bool hasStage;
        int32_t stage;
        bool visibleHit;
        bool record;
    };
    const Case cases[] = {
        {{"REPLAY", "000"}, kSceneReplay, "000.hzr", false, 0, false, false},
        {{"replay", "\"000\""}, kSceneReplay, "000.hzr", false, 0, false, false},
        {{"TEST", "0", "3"}, kScenePlay, "0.hzs", true, 3, false, false},
        {{"Test", "\"0\"", "3", "visiblehit"}, kScenePlay, "0.hzs", true, 3, true, false},
        {{"TEST", "VISIBLEHIT", "VISIBLEHIT"}, kScenePlay, "VISIBLEHIT.hzs", false, 0, true, false},
        {{"TEST", "-2", "-7"}, kScenePlay, "-2.hzs", true, -7, false, false},
        {{"TEST", "my stages"}, kScenePlay, "my stages.hzs", false, 0, false, false},
        {{"RECORD", "/tmp/my \"best\" ステージ"}, kSceneReplay, "/tmp/my \"best\" ステージ.hzr", false, 0, false, true},
        {{"REPLAY", "\""}, kSceneReplay, "\".hzr", false, 0, false, false},
        {{"REPLAY", ""}, kSceneReplay, ".hzr", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const CommandLine command = Parse(c.argv);
        EXPECT_EQ(command.initialScene, c.scene);
        EXPECT_EQ(command.fileName, c.fileName);
        EXPECT_EQ(command.testPlay, c.scene == kScenePlay);
        EXPECT_EQ(command.hasStage, c.hasStage);
        EXPECT_EQ(command.stage, c.stage);
        EXPECT_EQ(command.visibleHit, c.visibleHit);
        EXPECT_EQ(command.record, c.record);
    }
}

// One argument holding the whole text, as another program may pass it, is
// scanned like the Windows command line; so is anything without a command
// word in front.
TEST(ParseArguments, AWholeCommandTextIsScannedAsText) {
    const CommandLine whole = Parse({"TEST \"my stages\" 3 VISIBLEHIT"});
    EXPECT_EQ(whole.initialScene, kScenePlay);
    EXPECT_EQ(whole.fileName, "my stages.hzs");
    EXPECT_EQ(whole.stage, 3);
    EXPECT_TRUE(whole.visibleHit);

    EXPECT_EQ(Parse({"REPLAY"}).fileName, ".hzr");
    EXPECT_EQ(Parse({}).initialScene, kSceneTitle);
    EXPECT_EQ(Parse({"TESTING", "0"}).initialScene, kScenePlay); // Match compares the word's own length
    EXPECT_EQ(Parse({"TESTING", "0"}).fileName, ".hzs");
    EXPECT_EQ(Parse({"PLAY", "0"}).initialScene, kSceneTitle);
}

TEST(ParseCommandLine, TestPlayWithNameStageAndVisibleHitInEitherCase) {
    for (const char* text : {"TEST \"my stages\" 3 VISIBLEHIT", "test \"my stages\" 3 visiblehit",
                             "TEST,\t\"my stages\",3,VisibleHit"}) {
        SCOPED_TRACE(text);
        const CommandLine command = ParseCommandLine(text);
        EXPECT_EQ(command.initialScene, kScenePlay);
        EXPECT_TRUE(command.testPlay);
        EXPECT_EQ(command.fileName, "my stages.hzs");
        EXPECT_TRUE(command.hasStage);
        EXPECT_EQ(command.stage, 3);
        EXPECT_TRUE(command.visibleHit);
        EXPECT_FALSE(command.record);
    }
}

TEST(ParseCommandLine, MissingPiecesKeepTheirDefaults) {
    const CommandLine noStage = ParseCommandLine("TEST \"a\"");
    EXPECT_FALSE(noStage.hasStage);
    EXPECT_FALSE(noStage.visibleHit);
    EXPECT_EQ(noStage.fileName, "a.hzs");

    // An unquoted or missing name leaves only the extension.
    EXPECT_EQ(ParseCommandLine("TEST stages 3").fileName, ".hzs");
    EXPECT_EQ(ParseCommandLine("REPLAY").fileName, ".hzr");
    EXPECT_EQ(ParseCommandLine("REPLAY \"unclosed").fileName, ".hzr");
}

TEST(ParseCommandLine, ReplayAndRecordStartTheReplayScene) {
    const CommandLine replay = ParseCommandLine("replay \"000\"");
    EXPECT_EQ(replay.initialScene, kSceneReplay);
    EXPECT_EQ(replay.fileName, "000.hzr");
    EXPECT_FALSE(replay.record);

    const CommandLine record = ParseCommandLine("RECORD \"/tmp/my replays/001\"");
    EXPECT_EQ(record.initialScene, kSceneReplay);
    EXPECT_EQ(record.fileName, "/tmp/my replays/001.hzr");
    EXPECT_TRUE(record.record);
    EXPECT_FALSE(record.testPlay);
}

// The text Windows gives, as a user types it in a console or a shortcut: the
// program's name goes the way the C run time takes it off, the rest keeps
// its quotes for the scanner.
TEST(CommandTextAfterProgramName, DropsTheNameAsWindowsDoes) {
    struct Case {
        const char* line;
        const char* rest;
    };
    const Case cases[] = {
        {"hobunz.exe TEST \"my stages\" 2", "TEST \"my stages\" 2"},
        {"\"C:\\Program Files\\hobunz\\hobunz.exe\" TEST \"a\"", "TEST \"a\""},
        {"\"C:\\ゲーム\\hobunz.exe\"TEST \"a\"", "TEST \"a\""}, // no blank after the quoted name
        {"hobunz.exe \t  REPLAY \"000\"", "REPLAY \"000\""},
        {"hobunz.exe", ""},
        {"\"hobunz.exe", ""}, // an unclosed quote takes everything
        {"\"hobunz.exe\"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CommandTextAfterProgramName(c.line), c.rest);
    }
    const CommandLine typed = ParseCommandLine(std::string(CommandTextAfterProgramName("hobunz.exe TEST \"my stages\" 2")));
    EXPECT_EQ(typed.fileName, "my stages.hzs");
    EXPECT_EQ(typed.stage, 2);
}

// A quoted name is scanned from the text exactly; an unquoted one, as a
// program starting the game with an argument list passes "000", is the word
// Windows splits off.
TEST(ParseWindowsCommandLine, QuotedNamesScanUnquotedNamesAreTheNextWord) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
        const char* fileName;
        int32_t stage;
    };
    const Case cases[] = {
        {"TEST \"my stages\" 2", {"TEST", "my stages", "2"}, "my stages.hzs", 2},
        {"TEST,\"x\",3", {"TEST,x,3"}, "x.hzs", 3},
        {"REPLAY 000", {"REPLAY", "000"}, "000.hzr", 0},
        {"TEST stages 4", {"TEST", "stages", "4"}, "stages.hzs", 4},
        {"TEST \"\"", {"TEST", ""}, ".hzs", 0},
        {"REPLAY", {"REPLAY"}, ".hzr", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandLine command = ParseWindowsCommandLine(c.text, c.words);
        EXPECT_EQ(command.fileName, c.fileName);
        EXPECT_EQ(command.stage, c.stage);
    }
}

TEST(ParseCommandLine, AnythingElseStartsAtTheTitle) {
    for (const char* text : {"", "\"TEST\" \"a\"", "PLAY \"a\"", "3"}) {
        SCOPED_TRACE(text);
        const CommandLine command = ParseCommandLine(text);
        EXPECT_EQ(command.initialScene, kSceneTitle);
        EXPECT_TRUE(command.fileName.empty());
        EXPECT_FALSE(command.testPlay || command.record);
    }
}

} // namespace

namespace {

// A typed name: as given from the current folder first, then the user's
// folder, then the shipped one; with or without its extension.
TEST(FindCommandFile, NamesResolveAsGivenThenInTheDataFolders) {
    TempDir current, user, shipped;
    current.Write("mine.hzr", "here");
    user.Write("mine.hzr", "user");
    user.Write("sub/run.hzr", "user");
    shipped.Write("000.hzr", "demo");
    shipped.Write("a.hzr.hzr", "odd");
    const DataFoldersScope installed({AsDataFolder(user.Path().string()), AsDataFolder(shipped.Path().string())});
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(current.Path());
    struct Case {
        std::string fileName; // as the command line builds it
        std::string found;
    } cases[] = {
        {"mine.hzr", current.File("mine.hzr")},
        {"./mine.hzr", current.File("mine.hzr")},
        {"sub/run.hzr", user.File("sub/run.hzr")},
        {"000.hzr", shipped.File("000.hzr")},
        {"000.hzr.hzr", shipped.File("000.hzr")},  // typed with its extension
        {"000.HZR.hzr", shipped.File("000.hzr")},
        {"a.hzr.hzr", shipped.File("a.hzr.hzr")},  // typed "a.hzr": the name with the extension comes first
        {user.File("mine.hzr"), user.File("mine.hzr")},
        {"gone.hzr.hzr", "gone.hzr.hzr"},          // nowhere: left for the scene to report
        {"0.hzs", "0.hzs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindCommandFile(c.fileName, ".hzr"), c.found) << c.fileName;
    }
    EXPECT_EQ(FindCommandFile("000.hzr", ""), shipped.File("000.hzr"));
    // The configuration tool passes "Case.HZR" whole: that file, never the
    // "Case.hzr" beside it.
    user.Write("Case.hzr", "lower");
    user.Write("Case.HZR", "upper");
    EXPECT_EQ(FindCommandFile("Case.HZR.hzr", ".hzr"), user.File("Case.HZR"));
    EXPECT_EQ(FindCommandFile("Case.hzr", ".hzr"), user.File("Case.hzr"));
    EXPECT_EQ(FindCommandFile("000", ""), "000");
    std::filesystem::current_path(previous);
}

} // namespace
