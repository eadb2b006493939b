// Where needles, gear springs and eel pitchers meet each other, ice breath
// and the player kinds.
#include <gtest/gtest.h>

#include "common/KeyInput.h"
#include "tests/world/GimmickHelpers.h"
#include "tests/world/WorldFixture.h"
#include "world/BalloonHobun.h"
#include "world/EelPitcher.h"
#include "world/GearSpring.h"
#include "world/Hobun.h"
#include "world/IceBreath.h"
#include "world/Needle.h"
#include "world/StarBurst.h"

using namespace world_test;

namespace {

class GimmickInteractionTest : public ::testing::Test, public WorldFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    CEelPitcher& Plant() { return *Nth<CEelPitcher>(kClassEelPitcher); }
    CGearSpring& Spring() { return *Nth<CGearSpring>(kClassGearSpring); }
};

// The plant's head settles at (144, 96); what walks along row 3 passes
// under it and is eaten, and the head rises a cell.
TEST_F(GimmickInteractionTest, EelPitcherEatsWhatWalksUnderItsHead) {
    const struct {
        char marker;
        int objectClass;
    } cases[] = {{'g', kClassGearSpring}, {'1', kClassNeedle}};
    for (const auto& c : cases) {
        Builder() = StageCollectionBuilder();
        std::vector<std::string> rows = EmptyRows(10, 7);
        rows[1][4] = 'E';
        rows[3][8] = c.marker;
        rows[4] = "##########";
        AddStage(rows);
        Build();
        CGameObject& prey = *ClassList(c.objectClass).At(0);
        int frames = 0;
        while (Plant().GetSize() == 1) {
            Frame();
            ASSERT_LT(++frames, 400) << c.marker;
        }
        EXPECT_LE(PosX(prey) - PosX(Plant()), 16.0f) << c.marker;
        EXPECT_TRUE(prey.IsAlive()) << "killed on its next move";
        ASSERT_EQ(ClassList(kClassStarBurst).LiveCount(), 1u) << c.marker;
        EXPECT_EQ(Nth<CStarBurst>(kClassStarBurst)->GetMode(), CStarBurst::kBurst);
        Frame();
        EXPECT_FALSE(prey.IsAlive()) << c.marker;
        Frames(60);
        EXPECT_EQ(Plant().GetSize(), 2) << "one level per meal";
        EXPECT_EQ(PosY(Plant()), 64.0f) << c.marker;
    }
}

TEST_F(GimmickInteractionTest, DropperFallsOnAGearSpringPassingBelow) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[0] = "...2......";
    rows[3] = "......g...";
    rows[4] = "##########";
    Build((AddStage(rows), 0));
    CNeedle& needle = *Nth<CNeedle>(kClassNeedle);
    int frames = 0;
    while (needle.GetStep() != CNeedle::kFalling) {
        Frame();
        ASSERT_LT(++frames, 200);
    }
    EXPECT_LE(PosX(Spring()), 112.0f + 16.0f);
}

// A ball of ice breath freezes a gear spring within 16 pixels and an eel
// pitcher's stem; a plant whose stem is still short is not frozen.
TEST_F(GimmickInteractionTest, IceBreathFreezesGearSpringsAndEelPitcherStems) {
    const struct {
        const char* name;
        char marker;
        int settleFrames;
        float ballX, ballY;
        bool frozen;
    } cases[] = {
        {"gear spring, close", 'G', 0, 144, 100, true},
        {"gear spring, 20 away", 'G', 0, 144, 92, false},
        {"stem", 'E', 40, 144, 110, true},
        {"above the head", 'E', 40, 144, 80, false},
        {"short stem", 'E', 14, 144, 140, false},
    };
    for (const auto& c : cases) {
        Builder() = StageCollectionBuilder();
        std::vector<std::string> rows = EmptyRows(10, 7);
        rows[c.marker == 'G' ? 3 : 1][4] = c.marker;
        rows[4] = "##########";
        AddStage(rows);
        Build();
        Frames(c.settleFrames);
        new CIceBreath(c.ballX, c.ballY, 0.0f, 0.0f);
        Frame();
        const bool frozen = c.marker == 'G' ? Spring().IsFrozen() : Plant().IsFrozen();
        EXPECT_EQ(frozen, c.frozen) << c.name;
    }
}

// Both player kinds stand on a frozen gear spring and on a grown eel
// pitcher's head; a live gear spring throws them upward.
TEST_F(GimmickInteractionTest, PlayerKindsStandOnFrozenGearSpringsAndGrownHeads) {
    const struct {
        const char* name;
        bool balloon;
        char marker;
        bool freeze;
        float standY; // 0: thrown up instead
    } cases[] = {
        {"frozen gear spring", false, 'G', true, 240 - 30},
        {"grown head", false, 'E', false, 224 - 14},
        {"live gear spring", false, 'G', false, 0},
        {"balloon, frozen gear spring", true, 'G', true, 240 - 30},
        {"balloon, grown head", true, 'E', false, 224 - 14},
        {"balloon, live gear spring", true, 'G', false, 0},
    };
    for (const auto& c : cases) {
        Builder() = StageCollectionBuilder();
        // The gear spring's centre is at y 240, the head settles at 224.
        std::vector<std::string> rows = EmptyRows(10, 10);
        rows[3][4] = 'P';
        if (c.marker == 'G') rows[7] = "...#G#...."; // walled in: it stays below the player
        else rows[5][4] = 'E';
        rows[8] = "##########";
        rows[9][9] = 'B'; // a banana left to take, so the stage is not cleared
        AddStage(rows);
        if (c.balloon) SetPlayerFactory([](int cx, int cy) -> CCharacter* { return new CBalloonHobun(cx, cy); });
        else SetPlayerFactory([](int cx, int cy) -> CCharacter* { return new CHobun(cx, cy); });
        Build();
        if (c.freeze) Spring().Freeze();
        CCharacter& player = *World().GetPlayer();
        // The balloon has no gravity: it is steered down.
        const uint8_t down = c.balloon ? static_cast<uint8_t>(1u << (KEY_DOWN - 1)) : 0;
        float lowest = PosY(player);
        float rebound = 0.0f;
        for (int frame = 0; frame < 150; ++frame) { // the gear spring thaws at 200
            SetKeys(0, down);
            Frame();
            lowest = std::max(lowest, PosY(player));
            rebound = std::max(rebound, lowest - PosY(player));
        }
        EXPECT_FALSE(player.IsMissed()) << c.name;
        if (c.standY != 0) {
            EXPECT_EQ(PosY(player), c.standY) << c.name;
            EXPECT_LE(lowest, c.standY + 13.0f) << c.name;
        } else {
            EXPECT_LT(lowest, 240.0f - 16.0f) << c.name << ": never reached the gear spring's middle";
            EXPECT_GT(rebound, 40.0f) << c.name << ": thrown up";
        }
    }
}

// A crawler closing in on a standing player: 16 pixels apart (squared
// distance 257 with the 1-pixel height difference) is no miss, 15 is.
TEST_F(GimmickInteractionTest, NeedleMissesThePlayerOnlyWithinSixteenPixels) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[4] = "..P...1...";
    rows[5] = "##########";
    rows[6][9] = 'B'; // a banana left to take, so the stage is not cleared
    AddStage(rows);
    SetPlayerFactory([](int cx, int cy) -> CCharacter* { return new CHobun(cx, cy); });
    CWorld& world = Build();
    Frames(112);
    EXPECT_EQ(PosX(*Nth<CNeedle>(kClassNeedle)), 96.0f);
    EXPECT_FALSE(world.IsPlayerMissed());
    Frame();
    EXPECT_TRUE(world.IsPlayerMissed());
}

} // namespace
