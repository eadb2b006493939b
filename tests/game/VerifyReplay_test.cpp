/*
 * Tests for VerifyReplay, which plays a saved replay file again and reports how it ended. Record
 * plays a two-stage test collection on the PlaySceneFixture until a clear or a miss, presses the
 * record key to save 000.hzr, and ends the game. The tests then check the verdict's result, frame
 * count and items against that play. Separate checks cover a frame limit, the JSON text, files
 * that cannot be loaded and the command-line entry point's return codes.
 */
#include "game/VerifyReplay.h"

#include <gtest/gtest.h>

#include "game/ReplayRecorder.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

// Replays recorded by playing, saved with KEY_RECORD, then verified.
class VerifyReplayTest : public PlaySceneFixture {
protected:
    // The test play starts at stage 1, so the stage under test is the second one added; stage 0
    // only fills the collection.
    void Record(const std::vector<std::string>& rows, bool toClear) {
        StageCollectionBuilder builder;
        builder.AddStage("zero", kMissRows);
        builder.AddStage("one", rows);
        WriteCollection(builder);
        // KEY_RECORD 82 binds the key pressed below to save the replay.
        Begin("TEST \"stages\" 1", {"KEY_RECORD 82", "RECORDNUMBER 5"});
        Frame();
        ASSERT_TRUE(toClear ? PlayToClear() : PlayToMiss());
        // The frame count of the play, kept to compare with the verdict.
        frames = Play()->GetFrameCounter();
        Press(kCodeRecord);
        EndGame();
    }
    int32_t frames = 0;
};

TEST_F(VerifyReplayTest, RecordedClearVerifiesAsClear) {
    Record(kClearRows, true);
    ReplayVerdict verdict;
    ASSERT_EQ(VerifyReplay(folder.File("000.hzr"), verdict), 0);
    EXPECT_STREQ(verdict.result, "clear");
    // Replays of stage 1 report stage 1.
    EXPECT_EQ(verdict.stage, 1);
    EXPECT_EQ(verdict.frames, frames);
    EXPECT_EQ(verdict.collected, 1);
    EXPECT_EQ(verdict.total, 1);
    // 64 is taken here as the start cell's x; the clear needs walking right past it.
    EXPECT_GT(verdict.x, 64.0f); // walked right from the start cell
    EXPECT_GE(verdict.state, 0);
}

TEST_F(VerifyReplayTest, RecordedMissVerifiesAsMiss) {
    Record(kMissRows, false);
    ReplayVerdict verdict;
    ASSERT_EQ(VerifyReplay(folder.File("000.hzr"), verdict), 0);
    EXPECT_STREQ(verdict.result, "miss");
    EXPECT_EQ(verdict.frames, frames);
    EXPECT_EQ(verdict.collected, 0);
}

TEST_F(VerifyReplayTest, FrameLimitLeavesTheReplayUnfinished) {
    Record(kClearRows, true);
    ReplayVerdict verdict;
    // A limit of one frame stops the replay long before the clear.
    ASSERT_EQ(VerifyReplay(folder.File("000.hzr"), verdict, 1), 0);
    EXPECT_STREQ(verdict.result, "unfinished");
    EXPECT_EQ(verdict.frames, 1);
    // rfind from position 0 finds the prefix only at the start, so this checks that the JSON
    // begins with these fields in this order.
    EXPECT_EQ(verdict.ToJson().rfind("{\"stage\": 1, \"frames\": 1, \"collected\": 0, \"total\": 1, "
                                     "\"result\": \"unfinished\", \"x\": ", 0),
              0u)
        << verdict.ToJson();
}

TEST_F(VerifyReplayTest, UnplayableFilesGiveTheLoadResult) {
    ReplayVerdict verdict;
    // A file that is not a chunk file at all.
    EXPECT_EQ(VerifyReplay(folder.Write("bad.hzr", std::string("junk")), verdict), CReplayRecorder::kUnreadable);
    ChunkFile empty;
    // A replay chunk alone, with no stage to play it on.
    empty.SetChunk(MakeChunkKey("RPLY"), 2, "\1\1");
    ASSERT_EQ(empty.Save(folder.File("empty.hzr")), 0);
    EXPECT_EQ(VerifyReplay(folder.File("empty.hzr"), verdict), CReplayRecorder::kNoStage);

    const char* wrongLine[] = {"a.hzr", "b.hzr"};
    // Two arguments where one file is expected give 1.
    EXPECT_EQ(RunVerifyReplay(2, wrongLine), 1);
    const std::string bad = folder.File("bad.hzr");
    const char* badFile[] = {bad.c_str()};
    // A file that fails to load gives 2 instead of a verdict.
    EXPECT_EQ(RunVerifyReplay(1, badFile), 2);
}

} // namespace
