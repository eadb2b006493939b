// Where wind, ice, fire and ice breath meet the players and the other
// gimmicks: small stages played frame by frame with scripted keys.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/Interactions_PlayerStage.h"
#include "world/ClassList.h"
#include "world/EelPitcher.h"
#include "world/Fire.h"
#include "world/GearSpring.h"
#include "world/Ice.h"
#include "world/WorldMath.h"

using namespace world_test;

namespace {

// Each test builds a stage from character rows, picks the player kind with UseHobun or UseBalloon
// before Play, and then steps it with Frame or Frames; with 32-pixel cells, column c has its
// centre at x c * 32 + 16, so the start cell (2, 4) gives x 80.
class IceFireWindInteractionTest : public ::testing::Test, public PlayerStage {
protected:
    // 12 cells wide, floor in rows 5 and 6, player start at (2, 4), a banana
    // out of reach so the stage is not cleared.
    static std::vector<std::string> Floor() {
        std::vector<std::string> rows(7, std::string(12, '.'));
        rows[5] = std::string(12, '#');
        rows[6] = std::string(12, '#');
        rows[4][2] = 'P';
        rows[0][11] = 'B';
        return rows;
    }

    template <class T>
    T& First(int objectClass) {
        // Slot 0 is cast and dereferenced without a check, so the stage must already hold an
        // object of that class when this is called.
        return *static_cast<T*>(ClassList(objectClass).At(0));
    }

    // Faces right, then breathes one ball.
    void BreatheRight() {
        Frame({KEY_RIGHT});
        // ATTACK is given both as held and as pressed, so this frame sees the key go down and not
        // only being held.
        Frame({KEY_ATTACK}, {KEY_ATTACK});
        Frame();
    }
};

TEST_F(IceFireWindInteractionTest, WindPushesAStandingPlayerOnlyWhereTheFloorDoesNotHoldIt) {
    UseHobun();
    // The two cases differ only in bit 5 of chip 1's hit value. The ice value is what approaching
    // 1.0 by 4.3 percent of the remaining gap each frame gives: 1 - 0.957^10, about 0.356. On
    // plain floor the speed stays 0.
    const struct {
        const char* floor;
        uint8_t hit; // chip 1
        float vxAfter10;
    } cases[] = {
        {"ice floor", 15 | (1 << 5), 1.0f - std::pow(0.957f, 10.0f)},
        {"plain floor", 15, 0.0f},
    };
    for (const auto& c : cases) {
        // Resetting the builder gives each case an empty stage collection, so SetHits and Play's
        // AddStage apply only to this case's stage.
        Builder() = StageCollectionBuilder();
        std::vector<uint8_t> hits(240, 0);
        hits[1] = c.hit;
        Builder().SetHits(hits);
        std::vector<std::string> rows = Floor();
        // The wind marker sits at cell (0, 4), two cells left of the player and in its row.
        rows[4][0] = '>';
        Play(rows);
        Frames(10);
        EXPECT_NEAR(Hobun().GetVx(), c.vxAfter10, 1e-5) << c.floor;
        // The player starts at x 80, so it has moved right exactly when the expected speed is
        // above zero.
        EXPECT_EQ(PosX(Hobun()) > 80.0f, c.vxAfter10 > 0) << c.floor;
    }
}

TEST_F(IceFireWindInteractionTest, WindCarriesTheFloatingPlayerOnlyInItsRow) {
    UseBalloon();
    std::vector<std::string> rows = Floor();
    // Two wind cells lie at the left of row 3. The usual start cell is cleared and the balloon
    // starts in that row at cell 5.
    rows[3][0] = '<';
    rows[3][1] = '<';
    rows[4][2] = '.';
    rows[3][5] = 'P';
    Play(rows); // the balloon at (176, 114), in the wind's row
    Frames(10);
    // The expected speed approaches -2 by 2.6 percent of the gap each frame: -2 * (1 - 0.974^10),
    // about -0.463. The vertical speed meanwhile stays exactly 0.
    EXPECT_NEAR(Balloon().GetVx(), -2.0f * (1.0f - std::pow(0.974f, 10.0f)), 1e-5);
    EXPECT_EQ(Balloon().GetVy(), 0.0f);
    Frames(20, {KEY_DOWN}); // out of the strip the drift only decays
    // Holding DOWN for 20 frames brings it into row 4; this assert confirms it has left the wind
    // row before the decay is measured.
    ASSERT_EQ(ToCell(PosY(Balloon())), 4);
    const float vx = Balloon().GetVx();
    Frame();
    // One frame outside the wind removes 2.6 percent of the current speed, the same rate the
    // wind's approach uses.
    EXPECT_FLOAT_EQ(Balloon().GetVx(), vx - vx * 0.026f);
}

TEST_F(IceFireWindInteractionTest, BreathFreezesAGearSpringInItsPath) {
    UseHobun();
    Settings().HYPER = 1;
    std::vector<std::string> rows = Floor();
    rows[4][5] = 'G';
    Play(rows);
    auto& gear = First<CGearSpring>(kClassGearSpring);
    BreatheRight();
    int frames = 0;
    // The 30-frame limit stops a breath that never arrives from looping forever; the assert after
    // the loop then fails.
    while (!gear.IsFrozen() && frames < 30) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(gear.IsFrozen());
    // The gear sits three cells right of the player, and the breath must freeze it within 15
    // frames of BreatheRight. The timer reads 200 on the frame the freeze is first seen.
    EXPECT_LT(frames, 15);
    EXPECT_EQ(gear.GetTimer(), 200);
}

TEST_F(IceFireWindInteractionTest, BreathOnTheStemFreezesAnEelPitcher) {
    UseHobun();
    Settings().HYPER = 1;
    std::vector<std::string> rows = Floor();
    rows[4][6] = 'E';
    Play(rows);
    auto& eel = First<CEelPitcher>(kClassEelPitcher);
    // Fifteen idle frames let the pitcher reach its grown state. The next assert requires its root
    // to lie more than 16 pixels below its position, so a stem stands between them for the breath
    // to strike.
    Frames(15);
    ASSERT_EQ(eel.GetState(), CEelPitcher::kGrown);
    ASSERT_GT(eel.GetRootY() - PosY(eel), 16.0f);
    BreatheRight();
    int frames = 0;
    while (eel.GetState() != CEelPitcher::kFrozen && frames < 30) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(eel.GetState(), CEelPitcher::kFrozen);
}

TEST_F(IceFireWindInteractionTest, FireBurnsAWalkerAndPushesItBack) {
    UseHobun();
    std::vector<std::string> rows = Floor();
    rows[4][5] = 'f';
    Play(rows);
    // 64 pixels from the fire: nothing yet; closer, RIGHT stops working.
    int frames = 0;
    // Walking right stops once the fire first makes the speed negative, once the player is missed,
    // or after 60 frames. The expectations then require a backward force and no miss.
    while (Hobun().GetVx() >= 0 && frames < 60 && !Hobun().IsMissed()) {
        Frame({KEY_RIGHT});
        ++frames;
    }
    float forceX = 0;
    float forceY = 0;
    Hobun().GetForce(forceX, forceY);
    EXPECT_FALSE(Hobun().IsMissed());
    EXPECT_LT(forceX, 0.0f);
    // The fire's centre is at x 176, so the player must stay more than 16 pixels short of it.
    EXPECT_LT(PosX(Hobun()), 176.0f - 16.0f);
    // Dropped next to the fire it burns.
    Build();
    new CFire(2, 4);
    Frame();
    EXPECT_TRUE(Hobun().IsMissed());
}

TEST_F(IceFireWindInteractionTest, AFrozenPlayerPutsAFireOutAndIsNotBurntUntilItRelights) {
    UseHobun();
    std::vector<std::string> rows = Floor();
    Play(rows);
    // The ice made on the player's cell freezes it within one frame. The ice is then killed, so
    // only the fire is near the frozen player.
    auto* ice = new CIce(2, 4);
    Frame();
    ASSERT_TRUE(Hobun().IsFrozen());
    ice->Kill();
    auto* fire = new CFire(2, 4); // 2 pixels from the frozen player
    Frame();
    // Meeting the frozen player puts the fire out within that frame, and the player is not missed.
    EXPECT_FALSE(fire->IsBurning());
    EXPECT_FALSE(Hobun().IsMissed());
    // After 130 more frames the player has thawed but is still not missed, because the fire has
    // not relit.
    Frames(130);
    EXPECT_FALSE(Hobun().IsFrozen());
    EXPECT_FALSE(Hobun().IsMissed()); // the fire is still out
    int frames = 0;
    while (!fire->IsBurning() && frames < 200) {
        Frame();
        ++frames;
    }
    // This check follows the frame in which the fire relit, with no extra frame, so the burn lands
    // in that same frame. The 200-frame limit only bounds the wait.
    EXPECT_TRUE(Hobun().IsMissed());
}

TEST_F(IceFireWindInteractionTest, TheFloatingPlayerRestsOnFrozenGearSpringsAndGrownEelPitchers) {
    UseBalloon();
    std::vector<std::string> rows = Floor();
    rows[4][2] = '.';
    rows[1][5] = 'P';
    rows[4][5] = 'G';
    Play(rows);
    auto& gear = First<CGearSpring>(kClassGearSpring);
    // The gear is frozen by hand before any frame. The balloon then sinks onto it with DOWN held
    // for 40 frames.
    gear.Freeze();
    Frames(40, {KEY_DOWN});
    float gx = 0;
    float gy = 0;
    gear.GetPos(gx, gy);
    ASSERT_TRUE(gear.IsFrozen());
    // Resting on the frozen gear puts the balloon 30 pixels above the gear's y, with no vertical
    // speed.
    EXPECT_EQ(PosY(Balloon()), gy - 30);
    EXPECT_EQ(Balloon().GetVy(), 0.0f);
    // Thawed, the same gear spring throws it upward.
    while (gear.IsFrozen()) Frame({KEY_DOWN});
    Frame({KEY_DOWN});
    Frame({KEY_DOWN});
    EXPECT_LT(PosY(Balloon()), gy - 30);

    // A fresh builder puts an eel pitcher in the same cell instead of the gear. Sixty frames let
    // the pitcher grow solid while the balloon sinks onto it, ending 14 pixels above the pitcher's
    // y.
    Builder() = StageCollectionBuilder();
    rows[4][5] = 'E';
    Play(rows);
    auto& eel = First<CEelPitcher>(kClassEelPitcher);
    Frames(60, {KEY_DOWN});
    ASSERT_TRUE(eel.IsSolid());
    EXPECT_EQ(PosY(Balloon()), PosY(eel) - 14);
}

TEST_F(IceFireWindInteractionTest, BothPlayerKindsTakeBananasByTheirCentreCell) {
    // Both kinds walk right from x 80 toward the banana in cell 5. The count must reach 1 within
    // 100 frames, and the player's centre must then lie in cell 5, so the pickup is judged by the
    // centre's cell.
    for (bool balloon : {false, true}) {
        if (balloon) UseBalloon();
        else UseHobun();
        Builder() = StageCollectionBuilder();
        std::vector<std::string> rows = Floor();
        rows[4][5] = 'B';
        Play(rows);
        int frames = 0;
        while (World().GetCollected() == 0 && frames < 100) {
            Frame({KEY_RIGHT});
            ++frames;
        }
        EXPECT_EQ(World().GetCollected(), 1) << balloon;
        EXPECT_EQ(ToCell(PosX(*World().GetPlayer())), 5) << balloon;
    }
}

} // namespace
