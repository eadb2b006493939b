/*
 * Tests how CReplayRecorder saves and plays back. Frames of held and pressed key bits are saved
 * together with one stage of a collection into a chunk file, then loaded back and stepped through.
 * The recorded GRAVITY and HYPER go into the settings until the player is reset or destroyed, at
 * which point the user's values return. The fixture points the base folder at a temporary
 * directory for the test's lifetime. Load results tell unreadable files, files without a stage and
 * loadable files apart, and numbered saves choose their names under RECORDNUMBER.
 */
#include "game/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "data/ChunkFile.h"
#include "data/Paths.h"
#include "data/StageCollection.h"
#include "common/Settings.h"
#include "world/World.h"
#include "tests/game/PlaySceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

// The replay's key chunk holds two bytes per frame: the held bits, then the pressed bits.
constexpr uint32_t kKeys = MakeChunkKey("RPLY");

// Deterministic, distinct bits for every frame.
uint8_t HeldOf(int frame) { return static_cast<uint8_t>(frame * 7 + 3); }
// Both patterns wrap modulo 256, so neighbouring frames differ and any misplaced byte shows up as
// a mismatch.
uint8_t PressedOf(int frame) { return static_cast<uint8_t>(frame * 13 + 1); }

class ReplayTest : public ::testing::Test {
protected:
    // Relative saves land in the temporary folder; the destructor points the base folder back at
    // the current directory.
    ReplayTest() { SetBaseFolder(folder.Path().string() + "/"); }
    ~ReplayTest() override { SetBaseFolderToCurrent(); }

    // Stage 1 of a two-stage collection is the one replays carry.
    void BuildCollection() {
        StageCollectionBuilder builder;
        builder.SetText(CollectionText::kTitle, "set");
        builder.AddStage("zero", kMissRows);
        builder.AddStage("one", kClearRows);
        builder.Build(collection);
    }

    // Saves the frames together with stage 1 of the collection under the given name, and returns
    // the full path.
    std::string SaveFrames(int frames, const std::string& name = "replay.hzr") {
        CReplayRecorder recorder;
        for (int i = 0; i < frames; ++i) recorder.RecordBits(HeldOf(i), PressedOf(i));
        const std::string path = folder.File(name);
        EXPECT_EQ(recorder.SaveAs(path, collection, 1), 0);
        return path;
    }

    TempDir folder;
    CSettings settings{""};
    ChunkFile collection;
};

TEST_F(ReplayTest, RoundTripAcrossTwoBlocksKeepsEveryFrame) {
    BuildCollection();
    const std::string path = SaveFrames(5000);

    ChunkFile stored;
    ASSERT_EQ(stored.Load(path), 0);
    uint32_t size = 0;
    const uint8_t* keys = stored.Find(kKeys, &size);
    ASSERT_NE(keys, nullptr);
    // 5000 frames times two bytes each gives 10000 bytes.
    EXPECT_EQ(size, 10000u);
    // Byte 2*4097 is the held byte of frame 4097, which lies past the 4096th frame.
    EXPECT_EQ(keys[2 * 4097], HeldOf(4097));
    EXPECT_EQ(keys[2 * 4097 + 1], PressedOf(4097));

    CReplayRecorder player;
    ASSERT_EQ(player.Load(path), CReplayRecorder::kLoaded);
    EXPECT_EQ(player.GetFrameCount(), 5000);
    int mismatches = 0;
    // Playback walks frame by frame until IsAtEnd, and its position then equals the frame count.
    for (int frame = 0; !player.IsAtEnd(); ++frame) {
        mismatches += player.HeldBits() != HeldOf(frame) || player.PressedBits() != PressedOf(frame);
        player.Advance();
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(player.GetPosition(), 5000);
}

TEST_F(ReplayTest, ReplayCarriesTheStageWithoutTheCollection) {
    BuildCollection();
    const std::string path = SaveFrames(3);

    ChunkFile stored;
    ASSERT_EQ(stored.Load(path), 0);
    const StageCollection view(stored);
    EXPECT_EQ(view.TextUtf8(CollectionText::kTitle), "set");
    EXPECT_EQ(view.StageTitleUtf8(1), "one");
    // Stage 0's play layer is left out; only stage 1's layers and titles go into the replay.
    EXPECT_EQ(stored.Find(StageKey(MakeChunkKey("M100"), 0)), nullptr);
    EXPECT_TRUE(view.Layer(1, 1).present);
    // The first byte of the STGN chunk is the stage index the replay was saved with.
    EXPECT_EQ(stored.Find(MakeChunkKey("STGN"))[0], 1);

    CReplayRecorder player;
    ASSERT_EQ(player.Load(path), CReplayRecorder::kLoaded);
    ASSERT_NE(player.GetWorld(), nullptr);
    EXPECT_EQ(player.GetWorld()->GetStage(), 1);
    EXPECT_EQ(player.GetWorld()->GetTitle(), "one");
    EXPECT_EQ(player.GetWorld()->GetTotal(), 1);
    // Step returns false while frames remain and true on the call after the third frame is used
    // up.
    EXPECT_FALSE(player.Step());
    EXPECT_FALSE(player.Step());
    EXPECT_FALSE(player.Step());
    EXPECT_TRUE(player.Step());
}

TEST_F(ReplayTest, PlaybackUsesTheRecordedGravityAndRestoresTheUsers) {
    BuildCollection();
    // These values are recorded at save time; the user's own values are set afterward.
    settings.GRAVITY = 3;
    settings.HYPER = 1;
    const std::string path = SaveFrames(2);
    settings.GRAVITY = 1;
    settings.HYPER = 0;

    {
        CReplayRecorder player;
        ASSERT_EQ(player.Load(path), CReplayRecorder::kLoaded);
        EXPECT_EQ(settings.GRAVITY, 3);
        EXPECT_EQ(settings.HYPER, 1);
        // Loading again keeps the user's values to come back to.
        ASSERT_EQ(player.Load(path), CReplayRecorder::kLoaded);
        player.Reset();
        EXPECT_EQ(settings.GRAVITY, 1);
        EXPECT_EQ(settings.HYPER, 0);
        ASSERT_EQ(player.Load(path), CReplayRecorder::kLoaded);
    }
    // The destructor restores the user's values after the final load.
    EXPECT_EQ(settings.GRAVITY, 1);
    EXPECT_EQ(settings.HYPER, 0);
}

TEST_F(ReplayTest, MissingGravityAndHyperPlayAsZero) {
    BuildCollection();
    ChunkFile replay;
    ASSERT_EQ(replay.Load(SaveFrames(2)), 0);
    ChunkFile stripped;
    for (uint32_t key : replay.Keys()) {
        // Copies every chunk except GRVT and HYPR. A replay without them plays with both set to 0.
        if (key == MakeChunkKey("GRVT") || key == MakeChunkKey("HYPR")) continue;
        uint32_t size = 0;
        const uint8_t* data = replay.Find(key, &size);
        stripped.SetChunk(key, size, data);
    }
    const std::string path = folder.File("stripped.hzr");
    ASSERT_EQ(stripped.Save(path), 0);
    settings.GRAVITY = 2;
    settings.HYPER = 1;

    CReplayRecorder player;
    ASSERT_EQ(player.Load(path), CReplayRecorder::kLoaded);
    EXPECT_EQ(settings.GRAVITY, 0);
    EXPECT_EQ(settings.HYPER, 0);
}

TEST_F(ReplayTest, BadFilesLoadNothingAndLeaveTheSettingsAlone) {
    BuildCollection();
    // The good bytes are cut in half below to make a truncated replay.
    const std::vector<uint8_t> good = ReadWholeFile(SaveFrames(40));
    ChunkFile noStage;
    // A key chunk with no stage data loads as kNoStage.
    noStage.SetChunk(kKeys, 4, "abcd");
    ASSERT_EQ(noStage.Save(folder.File("nostage.hzr")), 0);
    // A play layer that says 200 x 200 but holds three cells.
    ChunkFile garbage;
    const uint8_t layer[] = {200, 200, 1, 2, 3};
    garbage.SetChunk(MakeChunkKey("M100"), sizeof layer, layer);
    garbage.SetChunk(kKeys, 6, "\x44\x44\x10\x10\x20\x20");
    ASSERT_EQ(garbage.Save(folder.File("garbage.hzr")), 0);

    struct Case {
        std::string name;
        int result;
    };
    const Case cases[] = {
        {folder.File("absent.hzr"), CReplayRecorder::kUnreadable},
        {folder.Write("text.hzr", std::string("not a replay")), CReplayRecorder::kUnreadable},
        {folder.Write("cut.hzr", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)),
         CReplayRecorder::kUnreadable},
        {folder.File("nostage.hzr"), CReplayRecorder::kNoStage},
        {folder.File("garbage.hzr"), CReplayRecorder::kLoaded},
    };
    settings.GRAVITY = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReplayRecorder player;
        EXPECT_EQ(player.Load(c.name), c.result);
        // A failed load leaves the player at its end with no world and with the user's GRAVITY
        // untouched.
        if (c.result != CReplayRecorder::kLoaded) {
            EXPECT_TRUE(player.IsAtEnd());
            EXPECT_EQ(player.GetWorld(), nullptr);
            EXPECT_EQ(settings.GRAVITY, 2);
        }
        // Step must eventually return true even after a failed load, or this loop would never
        // finish.
        while (!player.Step()) {
        }
    }
}

// Numbered names: a free one first, else the oldest of RECORDNUMBER names.
class ReplayNumberTest : public ReplayTest {
protected:
    // Writes a file and moves its modification time ageSeconds into the past.
    void Touch(const std::string& name, int ageSeconds) {
        const std::string path = folder.Write(name, std::string("old"));
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(ageSeconds));
    }
    int SaveNumbered() {
        CReplayRecorder recorder;
        recorder.RecordBits(1, 1);
        // Save returns 0 when it writes a file and 1 when it saves nothing.
        return recorder.Save(collection, 1);
    }
    // The "old" text files fail ChunkFile::Load, so this is true only for a file the recorder
    // wrote.
    bool IsReplay(const std::string& name) {
        ChunkFile file;
        return file.Load(folder.File(name)) == 0;
    }
};

TEST_F(ReplayNumberTest, RecordNumberZeroSavesNothing) {
    BuildCollection();
    settings.RECORDNUMBER = 0;
    EXPECT_EQ(SaveNumbered(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ReplayNumberTest, FreeNameFirstThenTheOldestIsOverwritten) {
    BuildCollection();
    settings.RECORDNUMBER = 3;
    Touch("000.hzr", 30);
    Touch("002.hzr", 10);
    // 000 and 002 exist, so the free name 001 is used.
    ASSERT_EQ(SaveNumbered(), 0);
    EXPECT_TRUE(IsReplay("001.hzr"));

    // All three names are now taken and 000 is the oldest at 30 seconds, so 000 is overwritten
    // while 001 and 002 stay as they are. No 003 appears, because RECORDNUMBER 3 limits the names
    // to 000 through 002.
    Touch("001.hzr", 20);
    ASSERT_EQ(SaveNumbered(), 0);
    EXPECT_TRUE(IsReplay("000.hzr"));
    EXPECT_FALSE(IsReplay("001.hzr"));
    EXPECT_FALSE(IsReplay("002.hzr"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("003.hzr")));
}

} // namespace
