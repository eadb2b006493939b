/*
 * Tests the replay scene and the title demo that plays saved replays. SaveReplay builds a
 * two-stage collection, records key bits with CReplayRecorder and saves the file so that it
 * carries stage 1. The scene tests start the game with a REPLAY argument and settings lines, step
 * frames, and read the phase, frame counter, labels, message and BGM tune. DemoPlayTest drives the
 * demo directly through Start, Draw and PickNext to check which file plays, when the demo stops
 * and which input source is active.
 */
#include "game/ReplayScene.h"

#include <gtest/gtest.h>

#include "game/DemoPlay.h"
#include "game/ReplayRecorder.h"
#include "common/Random.h"
#include "sound/BGMBase.h"
#include "tests/game/PlaySceneFixture.h"
#include "world/World.h"

namespace {

class ReplaySceneTest : public PlaySceneFixture {
protected:
    // Stops the demo so a running demo does not carry over into the next test.
    ~ReplaySceneTest() override { GetDemoPlay().Stop(); }

    // A replay of stage 1 that holds still for the given number of frames
    // (or walks right into its banana), saved under the name.
    void SaveReplay(const std::string& name, int frames, bool walkRight = false, int32_t gravity = 0) {
        StageCollectionBuilder builder;
        builder.AddStage("zero", kMissRows);
        builder.AddStage("one", kClearRows);
        ChunkFile collection;
        builder.Build(collection);
        // The replay takes its GRAVITY from the settings in force.
        std::unique_ptr<CSettings> own = GetSettings() ? nullptr : std::make_unique<CSettings>("");
        GetSettings()->GRAVITY = gravity;
        CReplayRecorder recorder;
        // The right key is bit KEY_RIGHT-1. It is held on every frame and reported as pressed only
        // on frame 0, which gives one press that is then held down.
        const uint8_t right = 1u << (KEY_RIGHT - 1);
        for (int i = 0; i < frames; ++i) recorder.RecordBits(walkRight ? right : 0, walkRight && i == 0 ? right : 0);
        ASSERT_EQ(recorder.SaveAs(folder.File(name), collection, 1), 0);
    }
};

TEST_F(ReplaySceneTest, PlaysTitleReplayAndResultInALoop) {
    SaveReplay("000.hzr", 120, true);
    Begin("REPLAY \"000\"", {"VIEWTIME 1"});
    Frame();
    ASSERT_NE(Replay(), nullptr);
    EXPECT_EQ(Replay()->GetCaption().GetText(), "リプレイ：one");
    EXPECT_EQ(Replay()->GetMessage(), "one");
    // The scene opens with a lead-in phase of -40, so the replay's first frame runs only after 40
    // more frames.
    EXPECT_EQ(Replay()->GetPhase(), -40);
    EXPECT_EQ(Replay()->GetTimeLabel().GetText(), "000/120");

    Frames(40);
    EXPECT_EQ(Replay()->GetFrameCounter(), 1);
    // 1 plus 119 frames is all 120 recorded frames, and under VIEWTIME 1 the time label counts
    // frames.
    Frames(119);
    EXPECT_EQ(Replay()->GetFrameCounter(), 120);
    EXPECT_EQ(Replay()->GetTimeLabel().GetText(), "120/120");
    EXPECT_EQ(Replay()->GetBananaLabel().GetText(), "001/001");
    Frame();
    EXPECT_EQ(Replay()->GetMessage(), "Stage Clear!!");
    // Tune 11 plays on a clear; the miss test below expects tune 13.
    EXPECT_EQ(game->GetBgm().GetTune(), 11);

    // 79 frames after the clear the scene loops: it is back in the lead-in with counter and
    // bananas reset.
    Frames(79);
    EXPECT_EQ(Replay()->GetPhase(), -40);
    EXPECT_EQ(Replay()->GetFrameCounter(), 0);
    EXPECT_EQ(Replay()->GetBananaLabel().GetText(), "000/001");
}

TEST_F(ReplaySceneTest, ReplayThatEndsShortOfTheBananasIsAMiss) {
    SaveReplay("000.hzr", 3);
    Begin("REPLAY \"000\"", {"VIEWTIME 3"});
    Frame();
    // VIEWTIME 3 shows seconds: 3 frames display as 0.075, which is 0.025 seconds per frame.
    EXPECT_EQ(Replay()->GetTimeLabel().GetText(), "0.000/0.075");
    Frames(44);
    EXPECT_EQ(Replay()->GetMessage(), "Miss!!");
    EXPECT_EQ(game->GetBgm().GetTune(), 13);
}

TEST_F(ReplaySceneTest, TimeLabelOfALongReplayUsesTwoDigitSeconds) {
    SaveReplay("000.hzr", 2399);
    Begin("REPLAY \"000\"", {"VIEWTIME 3"});
    Frame();
    // 2399 frames times 0.025 is 59.975, so the elapsed part is padded to two digits as 00.000.
    EXPECT_EQ(Replay()->GetTimeLabel().GetText(), "00.000/59.975");
}

TEST_F(ReplaySceneTest, UsersGravityComesBackWhenTheSceneEnds) {
    // The replay records gravity 3 and the user has 1. Playback runs with 3, and after Finish the
    // user's 1 is back.
    SaveReplay("000.hzr", 50, false, 3);
    Begin("REPLAY \"000\"", {"GRAVITY 1"});
    Frame();
    EXPECT_EQ(Settings().GRAVITY, 3);
    Frames(5);
    game->Finish();
    EXPECT_EQ(Settings().GRAVITY, 1);
}

TEST_F(ReplaySceneTest, UnplayableReplaySaysSoAndPauseLeaves) {
    folder.Write("000.hzr", std::string("garbage"));
    Begin("REPLAY \"000\"");
    Frames(3);
    ASSERT_NE(Replay(), nullptr);
    EXPECT_TRUE(Replay()->IsUnplayable());
    EXPECT_EQ(Replay()->GetMessage(), CReplayScene::kUnplayable);
    // The unplayable message stays up instead of timing out; only Enter leaves the scene.
    Frames(100);
    EXPECT_EQ(SceneId(), kSceneReplay);
    Press(kCodeEnter);
    EXPECT_EQ(SceneId(), kSceneTitle);
}

// The demo runs from the title (the demo backdrop until the title exists).
class DemoPlayTest : public ReplaySceneTest {
protected:
    // Stops calling Draw as soon as the demo stops running.
    void Draw(int frames) {
        for (int i = 0; i < frames && GetDemoPlay().IsRunning(); ++i) GetDemoPlay().Draw(target, &caption);
    }
    CSurface target;
    CNaviLabel caption;
    CSettings settings{""};
};

TEST_F(DemoPlayTest, SkipsFilesThatDoNotPlay) {
    target.CreateSurface(320, 240);
    folder.Write("a.hzr", std::string("garbage"));
    folder.Write("sub/b.hzr", std::string("more garbage"));
    SaveReplay("sub/good.hzr", 30);
    GetDemoPlay().Start();
    Draw(1);
    ASSERT_TRUE(GetDemoPlay().IsRunning());
    EXPECT_EQ(GetDemoPlay().GetCurrent(), folder.File("sub/good.hzr"));
    // The demo's lead-in is -60, longer than the scene's -40.
    EXPECT_EQ(GetDemoPlay().GetPhase(), -60);

    // Shown once; every other file fails, so the demo ends.
    Draw(60 + 30 + 80);
    EXPECT_FALSE(GetDemoPlay().IsRunning());
    // Once the demo ends, input goes back to the live source.
    EXPECT_EQ(&GetInputSource(), &GetLiveInputSource());
}

// Which replay comes next is not part of any world: a replay without a seed
// of its own plays on from the shared random source as it stands.
TEST_F(DemoPlayTest, PickingTheNextReplayLeavesTheSharedRandomSourceAlone) {
    for (const char* name : {"a.hzr", "b.hzr", "c.hzr"}) folder.Write(name, std::string("x"));
    constexpr uint32_t kSeed = 91;
    SeedRandom(kSeed);
    // Each PickNext returns a name, and the shared generator must still sit at its seeded start
    // afterward.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(GetDemoPlay().PickNext().empty());
    CMersenneTwister untouched(kSeed);
    EXPECT_EQ(Random(1 << 30), static_cast<int32_t>(untouched.Next() % (1u << 30)));
}

TEST_F(DemoPlayTest, StopsAtOnceWithoutReplays) {
    target.CreateSurface(320, 240);
    folder.Write("a.hzr", std::string("garbage"));
    GetDemoPlay().Start();
    // Start switches to the replay input source at once, before any Draw.
    EXPECT_EQ(&GetInputSource(), &GetReplayInputSource());
    Draw(1);
    EXPECT_FALSE(GetDemoPlay().IsRunning());
}

TEST_F(DemoPlayTest, FadesInAndAlternatesBetweenReplays) {
    target.CreateSurface(320, 240);
    SaveReplay("one.hzr", 10);
    SaveReplay("two.hzr", 10);
    GetDemoPlay().Start();
    Draw(1);
    const std::string first = GetDemoPlay().GetCurrent();
    ASSERT_FALSE(first.empty());
    Draw(60 + 10 + 80);
    ASSERT_TRUE(GetDemoPlay().IsRunning());
    // After one full cycle the other file has taken over.
    EXPECT_NE(GetDemoPlay().GetCurrent(), first);
}

} // namespace
