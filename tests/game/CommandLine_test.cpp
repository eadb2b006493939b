#include "game/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string Join(std::vector<const char*> arguments) {
    return JoinArguments(static_cast<int>(arguments.size()), arguments.data());
}

TEST(JoinArguments, QuotesEverythingButCommandWordsAndNumbers) {
    struct Case {
        std::vector<const char*> argv;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{"TEST", "my stages", "3", "VISIBLEHIT"}, "TEST \"my stages\" 3 VISIBLEHIT"},
        {{"test", "a", "-2", "visiblehit"}, "test \"a\" -2 visiblehit"},
        {{"Replay", "000"}, "Replay 000"}, // a bare number stays unquoted, as typed on Windows
        {{"RECORD", "x\"y"}, "RECORD \"xy\""},
        {{"TESTING", ""}, "\"TESTING\" \"\""},
        {{"-", "3a"}, "\"-\" \"3a\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Join(c.argv), c.text);
    }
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

    const CommandLine record = ParseCommandLine(Join({"RECORD", "/tmp/my replays/001"}));
    EXPECT_EQ(record.initialScene, kSceneReplay);
    EXPECT_EQ(record.fileName, "/tmp/my replays/001.hzr");
    EXPECT_TRUE(record.record);
    EXPECT_FALSE(record.testPlay);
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
