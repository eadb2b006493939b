/*
 * Plays small stages through PlaySceneFixture, holding keys frame by frame, and checks the play
 * scene's labels, messages, states, music tunes and the settings it updates. Each test writes a
 * stage collection, starts play on it and steps until the wanted state; HoldUntil gives up after
 * 400 frames. AllClearTest clears a one-stage collection to reach the ending and checks the secret
 * counters it raises. Tests that play more than once end each game with EndGame, so settings a
 * case changed are never written to the folder.
 */
#include "game/PlayScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sound/BGMBase.h"
#include "tests/game/PlaySceneFixture.h"
#include "world/World.h"

namespace {

using PlaySceneTest = PlaySceneFixture;

TEST_F(PlaySceneTest, ClearMovesToTheNextStageAndRecordsProgress) {
    StageCollectionBuilder builder;
    builder.AddStage("first", kClearRows);
    builder.AddStage("second", kClearRows);
    const std::string file = WriteCollection(builder);
    BeginPlay(file);
    // One frame makes the play scene current, so Play() no longer returns null.
    Frame();
    ASSERT_NE(Play(), nullptr);
    EXPECT_EQ(Play()->GetStageCount(), 2);
    EXPECT_EQ(Play()->GetStageLabel().GetText(), "ステージ1：first");
    EXPECT_EQ(Play()->GetBananaLabel().GetText(), "000/001");
    // The face icon's left edge is 352 while playing, 368 after a clear and 384 after a miss.
    EXPECT_EQ(Play()->GetFaceIcon().rect.left, 352);

    // The title holds the world still for 40 frames.
    Frames(39, {kCodeRight});
    EXPECT_EQ(Play()->GetFrameCounter(), 0);
    ASSERT_TRUE(PlayToClear());
    EXPECT_EQ(Play()->GetMessage(), "Stage Clear!!");
    // After a clear the message timer is -1, so the message stays up until a key is pressed. The
    // clear also adds one banana to the settings.
    EXPECT_EQ(Play()->GetMessageTimer(), -1);
    EXPECT_EQ(Play()->GetBananaLabel().GetText(), "001/001");
    EXPECT_EQ(Play()->GetFaceIcon().rect.left, 368);
    EXPECT_EQ(Settings().BANANA, 1);
    EXPECT_EQ(game->GetBgm().GetTune(), 11);

    Press(kCodeEnter);
    EXPECT_EQ(Play()->GetState(), CPlayScene::kPlaying);
    // Stage numbers are zero-based, so the second stage is 1, and that number is also stored as
    // the collection's progress.
    EXPECT_EQ(g_gameFlags.stageNumber, 1);
    EXPECT_EQ(Settings().GetProgress(file), 1);
    EXPECT_EQ(Play()->GetStageLabel().GetText(), "ステージ2：second");
}

TEST_F(PlaySceneTest, GameStartsAtTheRecordedProgress) {
    StageCollectionBuilder builder;
    builder.AddStage("first", kClearRows);
    builder.AddStage("second", kMissRows);
    const std::string file = WriteCollection(builder);
    BeginPlay(file);
    // Progress set after BeginPlay but before the first frame is still honoured when the stage is
    // chosen.
    Settings().SetProgress(file, 1);
    Frame();
    EXPECT_EQ(g_gameFlags.stageNumber, 1);
    EXPECT_EQ(Play()->GetStageLabel().GetText(), "ステージ2：second");
}

TEST_F(PlaySceneTest, LineMarksInTitlesBecomeSpacesAndBreaks) {
    StageCollectionBuilder builder;
    // The doubled backslash in the source is one backslash followed by n, which is a line mark.
    builder.AddStage("up\\nhill", kClearRows);
    BeginPlay(WriteCollection(builder));
    Frame();
    EXPECT_EQ(Play()->GetStageLabel().GetText(), "ステージ1：up hill");
    EXPECT_EQ(Play()->GetMessage(), "up<br>hill");
}

TEST_F(PlaySceneTest, LivesLabelCountsDownToGameOverWithoutContinue) {
    StageCollectionBuilder builder;
    // Two tries show x002, drop to LAST after one miss and to OOPS after the second. A penalty of
    // 100 bananas cannot be paid with none, so no continue menu appears.
    builder.SetTries(2).SetPenalty(100);
    builder.AddStage("spikes", kMissRows);
    BeginPlay(WriteCollection(builder));
    Frame();
    EXPECT_EQ(Play()->GetLivesLabel().GetText(), "x002");

    ASSERT_TRUE(PlayToMiss());
    EXPECT_EQ(Play()->GetMessage(), "Miss!!");
    EXPECT_EQ(Play()->GetFaceIcon().rect.left, 384);
    EXPECT_EQ(Play()->GetLivesLabel().GetText(), "LAST");
    EXPECT_EQ(game->GetBgm().GetTune(), 13);
    Press(kCodeEnter);
    ASSERT_TRUE(PlayToMiss());
    EXPECT_EQ(Play()->GetLivesLabel().GetText(), "OOPS");

    // Too few bananas: no menu, the message stays until KEY_PAUSE.
    Press(kCodeEnter);
    EXPECT_EQ(Play()->GetState(), CPlayScene::kGameOver);
    EXPECT_EQ(Play()->GetMessage(), "Game Over!!");
    EXPECT_EQ(Play()->GetMessageTimer(), -1);
    int width = 0;
    int height = 0;
    Play()->GetMenu().GetSize(&width, &height);
    EXPECT_EQ(height, 0);
    // Without a menu, the game-over state never times out, and only the key ends it.
    Frames(600);
    EXPECT_EQ(Play()->GetState(), CPlayScene::kGameOver);
    Press(kCodeEnter);
    EXPECT_EQ(SceneId(), kSceneTitle);
}

TEST_F(PlaySceneTest, PaidContinueCostsThePriceAndRestoresLives) {
    StageCollectionBuilder builder;
    builder.SetTries(1).SetPenalty(30);
    builder.AddStage("spikes", kMissRows);
    BeginPlay(WriteCollection(builder));
    // 45 bananas cover the penalty of 30, so a continue is offered. Paying it leaves 15 and
    // restores the lives to the stage's one try.
    Settings().BANANA = 45;
    Frame();
    EXPECT_EQ(Play()->GetLivesLabel().GetText(), "LAST");
    ASSERT_TRUE(PlayToMiss());
    Press(kCodeEnter);
    ASSERT_EQ(Play()->GetState(), CPlayScene::kGameOver);
    EXPECT_EQ(Play()->GetMessageTimer(), 478);

    Press(kCodeEnter); // "Yes" is under the cursor
    EXPECT_EQ(Play()->GetState(), CPlayScene::kPlaying);
    EXPECT_EQ(Settings().BANANA, 15);
    EXPECT_EQ(Play()->GetLives(), 1);
    EXPECT_EQ(Play()->GetLivesLabel().GetText(), "LAST");
}

TEST_F(PlaySceneTest, ContinueCountsDownAndReturnsToTheTitle) {
    StageCollectionBuilder builder;
    builder.SetTries(1).SetPenalty(30);
    builder.AddStage("spikes", kMissRows);
    BeginPlay(WriteCollection(builder));
    // Exactly the price still offers a continue. The countdown goes from 10 to 0 in 400 frames, 40
    // frames a count, and 40 frames later the game returns to the title with no bananas spent.
    Settings().BANANA = 30;
    Frame();
    ASSERT_TRUE(PlayToMiss());
    Press(kCodeEnter);
    ASSERT_EQ(Play()->GetState(), CPlayScene::kGameOver);
    // The timer is 478 now; it shows "Continue?10" at 440.
    Frames(38);
    EXPECT_EQ(Play()->GetMessage(), "Game Over!!");
    Frame();
    EXPECT_EQ(Play()->GetMessage(), "Continue?10");
    Frames(400);
    EXPECT_EQ(Play()->GetMessage(), "Continue? 0");
    Frames(40);
    EXPECT_EQ(SceneId(), kSceneTitle);
    EXPECT_EQ(Settings().BANANA, 30);
}

TEST_F(PlaySceneTest, TestPlayCostsNoLivesAndReplaysTheSameStage) {
    StageCollectionBuilder builder;
    builder.SetTries(1);
    builder.AddStage("first", kMissRows);
    builder.AddStage("second", kClearRows);
    WriteCollection(builder);
    // The TEST number is a zero-based stage index, so 1 starts the second stage, the one that can
    // be cleared. Enter after the clear plays that same stage again.
    Begin("TEST \"stages\" 1");
    Frame();
    ASSERT_NE(Play(), nullptr);
    EXPECT_EQ(Play()->GetLivesLabel().GetText(), "TEST");
    ASSERT_TRUE(PlayToClear());
    Press(kCodeEnter);
    EXPECT_EQ(g_gameFlags.stageNumber, 1);
    EXPECT_EQ(Play()->GetStageLabel().GetText(), "ステージ2：second");

    Frames(40);
    Press(kCodeEnter);
    // The second pause item makes the player miss on purpose. In a test play this costs no life,
    // and no progress is stored.
    Press(kCodeDown); // "自爆"
    Press(kCodeEnter);
    ASSERT_EQ(Play()->GetState(), CPlayScene::kMissed);
    EXPECT_EQ(Play()->GetLives(), 1);
    EXPECT_EQ(Play()->GetLivesLabel().GetText(), "TEST");
    EXPECT_TRUE(Settings().GetProgressMap().empty());
}

TEST_F(PlaySceneTest, PauseMenuResumesOrQuits) {
    StageCollectionBuilder builder;
    builder.AddStage("first", kClearRows);
    BeginPlay(WriteCollection(builder));
    // 41 frames get past the 40-frame title hold, so the Enter press pauses the game.
    Frames(41);
    Press(kCodeEnter);
    ASSERT_EQ(Play()->GetState(), CPlayScene::kPaused);
    EXPECT_EQ(Play()->GetMessage(), "Pause");
    const int32_t frames = Play()->GetFrameCounter();
    Frames(10, {kCodeRight});
    // The frame counter stands still while paused, even with a key held.
    EXPECT_EQ(Play()->GetFrameCounter(), frames);

    Press(kCodeEnter); // "続ける"
    EXPECT_EQ(Play()->GetState(), CPlayScene::kPlaying);
    EXPECT_EQ(Play()->GetMessageTimer(), 0);

    Press(kCodeEnter);
    // Up from the first item wraps to the last one.
    Press(kCodeUp); // wraps to "もうやめる"
    Press(kCodeEnter);
    EXPECT_EQ(SceneId(), kSceneTitle);
}

TEST_F(PlaySceneTest, SmileHidesTheMenuWhileHeld) {
    StageCollectionBuilder builder;
    builder.AddStage("first", kClearRows);
    const std::string file = WriteCollection(builder);
    // KEY_SMILE binds code 83. The menu hides only while that key is held.
    BeginPlay(file, {"KEY_SMILE 83"});
    Frames(41);
    Press(kCodeEnter);
    Frame({83});
    EXPECT_FALSE(Play()->GetMenu().IsVisible());
    Frame();
    EXPECT_TRUE(Play()->GetMenu().IsVisible());
}

TEST_F(PlaySceneTest, TimeLabelFollowsTheFrameCounter) {
    StageCollectionBuilder builder;
    builder.AddStage("first", kMissRows);
    BeginPlay(WriteCollection(builder), {"VIEWTIME 1"});
    // The 40 frames of the title hold do not count, so 12 further frames read 0012 in style 1.
    Frames(40 + 12);
    EXPECT_EQ(Play()->GetTimeLabel().GetText(), "0012");
}

TEST_F(PlaySceneTest, RecordKeySavesTheAttemptOnce) {
    StageCollectionBuilder builder;
    builder.AddStage("spikes", kMissRows);
    BeginPlay(WriteCollection(builder), {"KEY_RECORD 82", "RECORDNUMBER 5"});
    Frame();
    EXPECT_TRUE(Play()->HasRecorder());
    ASSERT_TRUE(PlayToMiss());
    // Saving drops the recorder, so a second press finds nothing to save. The restart after Enter
    // makes a new recorder.
    Press(kCodeRecord);
    EXPECT_FALSE(Play()->HasRecorder());
    EXPECT_TRUE(std::filesystem::exists(folder.File("000.hzr")));
    Press(kCodeRecord);
    EXPECT_FALSE(std::filesystem::exists(folder.File("001.hzr")));

    // The next attempt records afresh.
    Press(kCodeEnter);
    EXPECT_TRUE(Play()->HasRecorder());
}

TEST_F(PlaySceneTest, CertainAutomaticSaveOnClear) {
    StageCollectionBuilder builder;
    builder.AddStage("first", kClearRows);
    // With RECORDCLEAR 100 the clear itself saves 000.hzr and drops the recorder.
    BeginPlay(WriteCollection(builder), {"RECORDCLEAR 100", "RECORDNUMBER 5"});
    Frame();
    ASSERT_TRUE(PlayToClear());
    EXPECT_FALSE(Play()->HasRecorder());
    EXPECT_TRUE(std::filesystem::exists(folder.File("000.hzr")));
}

TEST_F(PlaySceneTest, MissingCollectionStillPlaysAnEmptyWorld) {
    // An unreadable collection still plays a world with one stage and the default four lives.
    BeginPlay(folder.File("nothing.hzs"));
    Frames(60);
    ASSERT_NE(Play(), nullptr);
    EXPECT_EQ(Play()->GetStageCount(), 1);
    EXPECT_EQ(Play()->GetLives(), 4);
}

// A test play of a stage the collection does not hold, or of a collection
// that cannot be read, names what is missing on screen and on standard error,
// and no restart ever saves a replay of the empty world.
TEST_F(PlaySceneTest, TestPlayOfAMissingStageSaysSoAndSavesNoReplay) {
    StageCollectionBuilder builder;
    builder.AddStage("only", kClearRows);
    const std::string file = WriteCollection(builder);
    // Strips the four characters of .hzs so the command can name the collection without its
    // extension.
    const std::string stem = file.substr(0, file.size() - 4);
    const struct {
        std::string command;
        std::string shown;
        std::string said;
    } cases[] = {
        {"TEST \"" + stem + "\" 1", "ステージ2がありません", "stage 2 is not in " + file},
        {"TEST \"" + stem + "\" 99", "ステージ100がありません", "stage 100 is not in " + file},
        {"TEST \"" + stem + "x\" 0", "stagesx.hzsが見つかりません", stem + "x.hzs cannot be read"},
        {"TEST", ".hzsが見つかりません", ".hzs cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Standard error is captured across the start and all three restarts, and is read once at
        // the end.
        testing::internal::CaptureStderr();
        Begin(c.command, {"RECORDCLEAR 100", "RECORDMISS 100", "RECORDNUMBER 5", "KEY_RECORD 82"});
        Frames(60);
        ASSERT_NE(Play(), nullptr);
        EXPECT_NE(Play()->GetMessage().find(c.shown), std::string::npos) << Play()->GetMessage();
        // Each restart presses the record key and then Enter, with RECORDCLEAR and RECORDMISS set.
        // None of these may leave a replay.
        for (int restart = 0; restart < 3; ++restart) {
            Press(kCodeRecord);
            Press(kCodeEnter);
            Frames(60);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(folder.File("000.hzr")));
        EndGame();
    }
}

// All clears: the last stage's clear leads to the ending, which resets the
// progress and raises the secret counters whose conditions hold.
class AllClearTest : public PlaySceneFixture {
protected:
    // The collection has a single stage, so its clear is the last one. The ending text is added
    // only when asked for.
    void ClearOnlyStage(const std::string& name, bool withEnding = false) {
        StageCollectionBuilder builder;
        builder.AddStage("only", kClearRows);
        if (withEnding) builder.SetText(CollectionText::kEnding, "おめでとう");
        file = WriteCollection(builder, name);
        BeginPlay(file);
    }
    // Enter after the last stage's clear leads to the all-cleared state rather than to a next
    // stage.
    void PlayToEnding() {
        Frame();
        ASSERT_TRUE(PlayToClear());
        Press(kCodeEnter);
        ASSERT_EQ(Play()->GetState(), CPlayScene::kAllCleared);
    }
    std::string file;
};

TEST_F(AllClearTest, FirstAllClearShowsTheEndingAndSecretOne) {
    ClearOnlyStage("stages.hzs", true);
    PlayToEnding();
    // The ending text is shown in yellow bold. The first all clear raises SMILES and FEATHERIRON
    // from 0 to 1, giving the Secret 1 and Secret 4 lines.
    EXPECT_EQ(Play()->GetMessage(),
              "All Clear!!<font color=red size=-1><br><font color=yellow size=-1><b>おめでとう</b></font><br>"
              "<br>Secret 1!!<br>Secret 4!!");
    EXPECT_EQ(Settings().SMILES, 1);
    EXPECT_EQ(Settings().FEATHERIRON, 1);
    // Reaching the ending resets the collection's progress to 0.
    EXPECT_EQ(Settings().GetProgress(file), 0);
    EXPECT_EQ(game->GetBgm().GetTune(), 12);
    Press(kCodeEnter);
    EXPECT_EQ(SceneId(), kSceneTitle);
}

TEST_F(AllClearTest, EachSecretConditionRaisesItsCounter) {
    struct Case {
        const char* name;
        int32_t CSettings::*record;
        int32_t value;
        int32_t CSettings::*counter;
        const char* line;
    };
    // Each case names its collection file, may set one settings record before playing, and expects
    // the given counter to go from 0 to 1 with its secret line in the message.
    const Case cases[] = {
        {"0.hzs", nullptr, 0, &CSettings::TIMEMASTER, "Secret 2!!"},
        {"a.hzs", &CSettings::BANANA, 999, &CSettings::EYEWITNESS, "Secret 3!!"},
        {"a.hzs", &CSettings::SLEEPTIME, 24000, &CSettings::GRAPECOLORED, "Secret 5!!"},
        {"a.hzs", &CSettings::PLAYTIME, 36000, &CSettings::ESREVER, "Secret 6!!"},
        {"a.hzs", &CSettings::SMILES, 99, &CSettings::OUTLINE, "Secret 7!!"},
        {"a.hzs", &CSettings::BANANA, 9999, &CSettings::COLDMAN, "Secret 8!!"},
        {"a.hzs", &CSettings::PLAYTIME, 360000, &CSettings::ANDBALLOON, "Secret 9!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearOnlyStage(c.name);
        // Member pointers let one loop set whichever record a case needs; a null pointer sets
        // nothing.
        if (c.record != nullptr) Settings().*c.record = c.value;
        PlayToEnding();
        EXPECT_EQ(Settings().*c.counter, 1);
        EXPECT_NE(Play()->GetMessage().find(c.line), std::string::npos);
        // Ending without saving keeps each case's raised counters out of the next case.
        EndGame();
    }
}

TEST_F(AllClearTest, LaterAllClearsShowNoSecretLines) {
    ClearOnlyStage("a.hzs");
    // Counters already at 1 rise to 2, and a counter that is not new adds no secret line, which
    // leaves only the header in the message.
    Settings().SMILES = 1;
    Settings().FEATHERIRON = 1;
    PlayToEnding();
    EXPECT_EQ(Settings().SMILES, 2);
    EXPECT_EQ(Settings().FEATHERIRON, 2);
    EXPECT_EQ(Play()->GetMessage(), "All Clear!!<font color=red size=-1><br>");
}

TEST_F(AllClearTest, NoMissSecretNeedsAStartAtStageOneWithoutAMiss) {
    StageCollectionBuilder builder;
    builder.AddStage("first", kClearRows);
    builder.AddStage("second", kClearRows);
    file = WriteCollection(builder);

    BeginPlay(file); // continued from stage 2
    // Starting from the stored progress of stage 2 gives no Secret 4, even though the run has no
    // miss.
    Settings().SetProgress(file, 1);
    PlayToEnding();
    EXPECT_EQ(Settings().FEATHERIRON, 0);
    EndGame();

    BeginPlay(file); // from stage 1, with a miss on the way
    Frames(41);
    // Pause, move down to the second item and choose it, which forces a miss on stage 1.
    Press(kCodeEnter);
    Press(kCodeDown);
    Press(kCodeEnter);
    ASSERT_EQ(Play()->GetState(), CPlayScene::kMissed);
    // Enter after the miss retries stage 1. It is then cleared, Enter moves to stage 2, and
    // PlayToEnding clears stage 2.
    Press(kCodeEnter);
    ASSERT_TRUE(PlayToClear());
    Press(kCodeEnter);
    PlayToEnding();
    EXPECT_EQ(Settings().FEATHERIRON, 0);
}

} // namespace
