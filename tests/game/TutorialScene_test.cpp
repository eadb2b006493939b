/*
 * Tests for the tutorial: the built-in stage and the scene that runs its lessons. The stage is
 * checked as bytes and after loading into a ChunkFile. The scene tests open the tutorial through
 * the ScreenTest fixture, hold keys frame by frame until the lesson step changes, and use SkipTo
 * to reach later lessons directly. While the tutorial is open, GRAVITY and HYPER are set to 0, and
 * the user's values come back on leaving.
 */
#include "game/TutorialScene.h"

#include <gtest/gtest.h>

#include "game/TutorialStage.h"
#include "tests/game/ScreenFixture.h"
#include "world/Hobun.h"
#include "world/World.h"

namespace {

// A frame with this key down ends the game.
constexpr int32_t kKeyEscape = 27;

TEST(TutorialStageTest, OneStoredPlayLayerWithItsThreeMarkedCells) {
    const std::vector<uint8_t> file = MakeTutorialStage();
    // Fixed sizes of the built stage; the two 32-bit little-endian fields at offsets 8 and 12 hold
    // the same value.
    ASSERT_EQ(file.size(), 65051u);
    EXPECT_EQ(ReadLe32(&file[8]), 65035u);
    EXPECT_EQ(ReadLe32(&file[12]), 65035u);

    ChunkFile stage;
    ASSERT_EQ(LoadTutorialStage(stage), 0);
    // The loaded file holds the single chunk M100 and nothing else.
    EXPECT_EQ(stage.Keys(), std::vector<uint32_t>{MakeChunkKey("M100")});
    const MapLayer layer = StageCollection(stage).Layer(0, 1);
    ASSERT_TRUE(layer.IsComplete());
    EXPECT_EQ(layer.width, 255);
    EXPECT_EQ(layer.height, 255);
    int marked = 0;
    // Counts the non-zero cells of the 255×255 layer.
    for (int y = 0; y < 255; ++y)
        for (int x = 0; x < 255; ++x) marked += layer.Cell(x, y) != 0;
    EXPECT_EQ(marked, 3);
    // All three marks are in column 127: one at the top row and two at the bottom, where the
    // character starts on 253 and 254 holds floor chip 1.
    EXPECT_EQ(layer.Cell(127, 0), 241);
    EXPECT_EQ(layer.Cell(127, 253), 240);
    EXPECT_EQ(layer.Cell(127, 254), 1);
}

class TutorialSceneTest : public ScreenTest {
protected:
    CTutorialScene& Open() {
        Jump(kSceneTutorial);
        return Current<CTutorialScene>();
    }
    // Frames with the keys held until the step changes; false when it did not within the limit.
    bool HoldUntilNextStep(CTutorialScene& tutorial, std::set<int32_t> keys, int limit) {
        // Limit bounds the wait, so a lesson that never completes gives false instead of hanging.
        const int step = tutorial.GetStep();
        for (int i = 0; i < limit && tutorial.GetStep() == step; ++i) Frame(keys);
        return tutorial.GetStep() != step;
    }
};

TEST_F(TutorialSceneTest, StandardCharacterAndRestoredGravityAndIceBreath) {
    // The user asks for gravity 3 and HYPER 1.
    Begin("GRAVITY 3\r\nHYPER 1\r\n");
    CTutorialScene& tutorial = Open();
    ASSERT_NE(tutorial.GetPlayer(), nullptr);
    EXPECT_EQ(tutorial.GetWorld()->GetPlayer(), tutorial.GetPlayer());
    int cx = 0;
    int cy = 0;
    tutorial.GetPlayer()->GetCell(cx, cy);
    EXPECT_EQ(cx, 127);
    EXPECT_EQ(cy, 253);
    // While the tutorial runs, both are 0 so the standard character is used.
    EXPECT_EQ(game->GetSettings().GRAVITY, 0);
    EXPECT_EQ(game->GetSettings().HYPER, 0);
    Jump(kSceneTitle);
    // Going back to the title puts the user's values back.
    EXPECT_EQ(game->GetSettings().GRAVITY, 3);
    EXPECT_EQ(game->GetSettings().HYPER, 1);
}

TEST_F(TutorialSceneTest, LeavingWithTheExitKeyStillWritesTheUserSettings) {
    Begin("GRAVITY 2\r\nHYPER 1\r\n");
    Open();
    // The exit key ends the game from inside the tutorial.
    EXPECT_FALSE(Frame({kKeyEscape}));
    game.reset();
    const std::vector<uint8_t> bytes = ReadWholeFile(folder.File("hobunz.ini"));
    const std::string written(bytes.begin(), bytes.end());
    // The written file keeps the user's values, not the tutorial's zeros.
    EXPECT_NE(written.find("GRAVITY 2\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("HYPER 1\r\n"), std::string::npos) << written;
}

TEST_F(TutorialSceneTest, InstructionsNameTheBoundKeys) {
    // Space is bound as the start key, so the text names Space and Enter does nothing.
    Begin("KEY_PAUSE 32\r\n");
    CTutorialScene& tutorial = Open();
    EXPECT_EQ(tutorial.GetText(), "では始めましょう(Spaceで次へ)");
    Tap(kKeyEnter);
    EXPECT_EQ(tutorial.GetStep(), 0);
    Tap(kKeySpace);
    // One more frame after the tap before the next step is shown.
    Frame();
    EXPECT_EQ(tutorial.GetStep(), 1);
    EXPECT_EQ(tutorial.GetText(), "←、→で走ります");
}

TEST_F(TutorialSceneTest, RunningThenWalkingThenChargingAJump) {
    Begin();
    CTutorialScene& tutorial = Open();
    Tap(kKeyEnter);
    ASSERT_EQ(tutorial.GetStep(), 1);
    // Step 1 ends once running right has happened, within 200 frames.
    EXPECT_TRUE(HoldUntilNextStep(tutorial, {kKeyRight}, 200));
    EXPECT_EQ(tutorial.GetStep(), 2);
    Tap(kKeyEnter);
    ASSERT_EQ(tutorial.GetStep(), 3);
    // Running is not walking.
    EXPECT_FALSE(HoldUntilNextStep(tutorial, {kKeyLeft}, 120));
    EXPECT_TRUE(HoldUntilNextStep(tutorial, {kKeyDownArrow, kKeyLeft}, 200));
    EXPECT_EQ(tutorial.GetStep(), 4);
    // A frame with no keys down before Enter.
    Frame();
    Tap(kKeyEnter);
    ASSERT_EQ(tutorial.GetStep(), 5);
    // Holding Z charges a jump; 40 frames are enough.
    EXPECT_TRUE(HoldUntilNextStep(tutorial, {kKeyZ}, 40));
    EXPECT_EQ(tutorial.GetStep(), 6);
    // The floor followed the character all the way.
    int cx = 0;
    int cy = 0;
    tutorial.GetPlayer()->GetCell(cx, cy);
    EXPECT_EQ(cy, 253);
    // Chip 1 sits under the cell to the right of the character's current cell on row 254, so the
    // floor went along with it.
    EXPECT_EQ(tutorial.GetWorld()->GetChip(1, cx + 1, 254), 1);
}

TEST_F(TutorialSceneTest, TheLastLessonEndsAfterAMinuteOrAMiss) {
    const struct {
        bool miss;
        const char* text;
    } cases[] = {{false, "時間切れです(Enterで終了)"}, {true, "そこで死ぬ人珍しいですよ(Enterで終了)"}};
    for (const auto& c : cases) {
        Begin();
        CTutorialScene& tutorial = Open();
        // Step 26 is the last lesson before kLastStep.
        tutorial.SkipTo(26);
        Frame();
        EXPECT_EQ(tutorial.GetText(), "ではバナナを取って終わりにしましょう");
        if (c.miss) {
            tutorial.GetPlayer()->Miss();
            Frame();
        } else {
            // With the frame after SkipTo, kTimeLimit − 1 frames still leave step 26; the next
            // frame makes kTimeLimit and ends it.
            for (int i = 0; i < CTutorialScene::kTimeLimit - 2; ++i) Frame();
            EXPECT_EQ(tutorial.GetStep(), 26);
            Frame();
        }
        ASSERT_EQ(tutorial.GetStep(), CTutorialScene::kLastStep);
        Frame();
        EXPECT_EQ(tutorial.GetText(), c.text);
        Tap(kKeyEnter);
        EXPECT_EQ(SceneId(), kSceneTitle);
        game.reset();
    }
}

TEST_F(TutorialSceneTest, LessonsThatWaitForTheStartKey) {
    Begin();
    CTutorialScene& tutorial = Open();
    // Lessons that wait for the start key, Enter by default: two frames with no keys leave them as
    // they are, one frame with Enter moves to the next.
    for (int step : {2, 4, 9, 11, 13, 15, 19, 21, 23, 25}) {
        tutorial.SkipTo(step);
        Frame();
        Frame();
        EXPECT_EQ(tutorial.GetStep(), step);
        Frame({kKeyEnter});
        EXPECT_EQ(tutorial.GetStep(), step + 1) << step;
        // Enter is released before the next lesson is skipped to.
        Frame();
    }
}

TEST_F(TutorialSceneTest, SpikesAndFallingMissThenTheClimbStartsFromTheBottom) {
    Begin();
    CTutorialScene& tutorial = Open();
    tutorial.SkipTo(12);
    Frame();
    int cx = 0;
    int cy = 0;
    tutorial.GetPlayer()->GetCell(cx, cy);
    // Chip 2 in the character's column on row 248 belongs to this lesson.
    EXPECT_EQ(tutorial.GetWorld()->GetChip(1, cx, 248), 2);
    // A miss while at step 12 completes it.
    tutorial.GetPlayer()->Miss();
    Frame();
    EXPECT_EQ(tutorial.GetStep(), 13);

    // The ground under the character goes away and it falls out of the map.
    tutorial.SkipTo(14);
    // Nothing is held; the floor goes and the character falls out of the map.
    EXPECT_TRUE(HoldUntilNextStep(tutorial, {}, 200));
    EXPECT_EQ(tutorial.GetStep(), 15);
    EXPECT_EQ(tutorial.GetPlayer()->GetState(), CHobun::kMissed);

    // Thrown up from the bottom row; the lesson ends when it starts to fall.
    tutorial.SkipTo(16);
    Frame();
    EXPECT_EQ(tutorial.GetStep(), 16);
    // Negative vy is upward.
    EXPECT_LT(tutorial.GetPlayer()->GetVy(), 0.0f);
    EXPECT_TRUE(HoldUntilNextStep(tutorial, {}, 100));
    EXPECT_GT(tutorial.GetPlayer()->GetVy(), 0.0f);
    EXPECT_EQ(tutorial.GetText(), "仕掛けの説明を行うので上ってください");
}

} // namespace
