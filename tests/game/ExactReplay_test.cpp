#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Random.h"
#include "game/ReplayRecorder.h"
#include "tests/game/PlaySceneFixture.h"
#include "world/Character.h"
#include "world/ClassList.h"
#include "world/EelPitcher.h"
#include "world/World.h"

namespace {

constexpr uint32_t kSeedKey = MakeChunkKey("SEED");

// Eight eel pitchers root on a whole floor, where their facing is left to
// chance; below, the player walks right to the banana.
const std::vector<std::string> kEelRows = {
    "####################", "#.E.E.E.E.E.E.E.E..#", "#..................#", "#..................#",
    "#.################.#", "#..................#", "#P.........B.......#", "####################",
};

// What a played or replayed attempt ends with.
struct FinalState {
    std::vector<int> facings;
    int32_t collected = 0;
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const FinalState&) const = default;
};

FinalState StateOf(const CWorld& world) {
    FinalState state;
    const CObjectList& plants = ClassList(kClassEelPitcher);
    for (size_t i = 0; i < plants.Size(); ++i) {
        if (const auto* plant = static_cast<const CEelPitcher*>(plants.At(i))) state.facings.push_back(plant->GetFacing());
    }
    state.collected = world.GetCollected();
    if (const CCharacter* player = world.GetPlayer()) player->GetPos(state.x, state.y);
    return state;
}

class ExactReplayTest : public PlaySceneFixture {
protected:
    // Plays the eel stage to its clear; the attempt saves itself as
    // "000.hzr". Returns the state the play ended in.
    FinalState Record() {
        StageCollectionBuilder builder;
        builder.AddStage("eels", kEelRows);
        BeginPlay(WriteCollection(builder), {"RECORDCLEAR 100", "RECORDNUMBER 5"});
        EXPECT_TRUE(PlayToClear());
        const FinalState state = StateOf(*Play()->GetWorld());
        EXPECT_EQ(state.facings.size(), 8u);
        EndGame();
        return state;
    }

    // Plays the replay to its end after moving the running generator to a
    // state of its own.
    static FinalState PlayBack(const std::string& path, uint32_t runningSeed) {
        CSettings settings{""};
        SeedRandom(runningSeed);
        for (uint32_t i = 0; i < runningSeed % 17; ++i) Random(1000);
        CReplayRecorder player;
        EXPECT_EQ(player.Load(path), CReplayRecorder::kLoaded);
        while (!player.Step()) {
        }
        return player.GetWorld() != nullptr ? StateOf(*player.GetWorld()) : FinalState{};
    }

    // The saved replay with its seed chunk left out, or replaced by the
    // given bytes.
    std::string Rewritten(const std::string& path, const std::vector<uint8_t>* seedBytes) {
        ChunkFile replay;
        EXPECT_EQ(replay.Load(path), 0);
        ChunkFile copy;
        for (uint32_t key : replay.Keys()) {
            uint32_t size = 0;
            const uint8_t* data = replay.Find(key, &size);
            if (key != kSeedKey) copy.SetChunk(key, size, data);
        }
        if (seedBytes != nullptr) copy.SetChunk(kSeedKey, static_cast<uint32_t>(seedBytes->size()), seedBytes->data());
        const std::string name = folder.File(seedBytes == nullptr ? "absent.hzr" : "damaged.hzr");
        EXPECT_EQ(copy.Save(name), 0);
        return name;
    }
};

TEST_F(ExactReplayTest, AttemptReplaysToTheSameEndWhateverTheRunningGenerator) {
    const FinalState played = Record();
    const std::string path = folder.File("000.hzr");
    ChunkFile stored;
    ASSERT_EQ(stored.Load(path), 0);
    uint32_t size = 0;
    ASSERT_NE(stored.Find(kSeedKey, &size), nullptr);
    EXPECT_EQ(size, 4u);

    int differing = 0;
    for (uint32_t run = 0; run < 100; ++run) differing += PlayBack(path, 1000 + run * 7919) != played;
    EXPECT_EQ(differing, 0);
}

TEST_F(ExactReplayTest, WithoutTheSeedPlaybackFollowsTheRunningGenerator) {
    Record();
    const std::string absent = Rewritten(folder.File("000.hzr"), nullptr);

    // The same running state gives the same course as today's replays do;
    // different ones give different facings.
    EXPECT_EQ(PlayBack(absent, 42), PlayBack(absent, 42));
    int differing = 0;
    const FinalState first = PlayBack(absent, 1);
    for (uint32_t run = 2; run < 12; ++run) differing += PlayBack(absent, run) != first;
    EXPECT_GT(differing, 0);
}

TEST_F(ExactReplayTest, DamagedSeedChunkPlaysLikeAnAbsentOne) {
    Record();
    const std::string absent = Rewritten(folder.File("000.hzr"), nullptr);
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3},
                                               std::vector<uint8_t>{1, 2, 3, 4, 5}}) {
        const std::string damaged = Rewritten(folder.File("000.hzr"), &bytes);
        for (uint32_t run = 0; run < 5; ++run) {
            EXPECT_EQ(PlayBack(damaged, run), PlayBack(absent, run)) << bytes.size() << " bytes, run " << run;
        }
    }
}

TEST_F(ExactReplayTest, GeneratorGoesOnFreshlyAfterASeededPlayback) {
    Record();
    const std::string path = folder.File("000.hzr");
    PlayBack(path, 7);
    const int32_t first = Random(1 << 30);
    PlayBack(path, 7);
    EXPECT_NE(Random(1 << 30), first) << "the draw after the replay followed from the replay";
}

TEST_F(ExactReplayTest, EachAttemptRecordsASeedOfItsOwn) {
    Record();
    Record();
    ChunkFile first;
    ChunkFile second;
    ASSERT_EQ(first.Load(folder.File("000.hzr")), 0);
    ASSERT_EQ(second.Load(folder.File("001.hzr")), 0);
    ASSERT_NE(first.Find(kSeedKey), nullptr);
    ASSERT_NE(second.Find(kSeedKey), nullptr);
    EXPECT_NE(ReadLe32(first.Find(kSeedKey)), ReadLe32(second.Find(kSeedKey)));
}

} // namespace
