// The player character's movement: jumps, running, walking, air control,
// floors, wind, walls, ceilings, misses and falling asleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/world/HobunFixture.h"

using namespace hobun_test;

namespace {

// An open field: a banana out of reach in the top-left corner, the player
// standing at column px of the row above the floor.
std::vector<std::string> Field(int width, int height, int px, char floor = '#') {
    std::vector<std::string> rows(height, std::string(width, '.'));
    rows[0][0] = 'B';
    rows[height - 2][px] = 'P';
    rows[height - 1] = std::string(width, floor);
    return rows;
}

class HobunMoveTest : public HobunFixture {};

struct JumpCase {
    int heldFrames;
    float releaseSpeed;
    float height;
};

// Each pair of cases sits in one band of held frames, so 6/7, 20/21 and 60/61 mark the edges where
// the release speed drops from -4.5 to -3.6, -2.6 and -0.9.
TEST_F(HobunMoveTest, ChargeTimeChoosesOneOfFourJumpHeights) {
    const JumpCase cases[] = {
        {1, -4.5f, 103.5f},  {6, -4.5f, 103.5f},  {7, -3.6f, 66.6f},  {20, -3.6f, 66.6f},
        {21, -2.6f, 35.1f},  {60, -2.6f, 35.1f},  {61, -0.9f, 4.5f},  {200, -0.9f, 4.5f},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.heldFrames);
        // Each case builds a fresh world and tears it down at the end, so no speed or state
        // carries into the next case.
        CHobun& hobun = Start(Field(10, 12, 4));
        const float ground = Y();
        // Holding the key only charges; the jump is released on the first frame without it, which
        // is the Frame() call after this.
        Frames(c.heldFrames, {KEY_JUMP});
        EXPECT_EQ(hobun.GetState(), CHobun::kChargingJump);
        Frame();
        EXPECT_EQ(hobun.GetState(), CHobun::kInAir);
        EXPECT_EQ(hobun.GetVy(), c.releaseSpeed);
        // For the highest jump the body is already at ground - 4.5 once the release frame ends.
        EXPECT_FLOAT_EQ(Y(), ground + c.releaseSpeed) << "the first rise belongs to the release frame";
        float top = Y();
        // Y grows downward, so the top of the arc is the smallest Y. The 200-frame bound stops the
        // loop if the character never lands.
        for (int i = 0; i < 200 && Posture(hobun) != CHobun::kStanding; ++i) {
            Frame();
            top = std::min(top, Y());
        }
        EXPECT_NEAR(ground - top, c.height, 0.01f);
        EXPECT_EQ(Posture(hobun), CHobun::kStanding);
        // Landing puts the centre back on exactly the standing Y, with no leftover fraction.
        EXPECT_EQ(Y(), ground);
        DestroyWorld();
    }
}

TEST_F(HobunMoveTest, RunOverridesJumpWhenBothArePressedThenTheChargeStarts) {
    CHobun& hobun = Start(Field(20, 8, 4));
    // With both keys down on the first frame the character starts running and faces right; only on
    // the second frame does the charge begin, at 1.
    Frame({KEY_JUMP, KEY_RIGHT});
    EXPECT_EQ(hobun.GetState(), CHobun::kRunning);
    EXPECT_EQ(hobun.GetFacing(), CHobun::kRight);
    Frame({KEY_JUMP, KEY_RIGHT});
    EXPECT_EQ(hobun.GetState(), CHobun::kChargingJump);
    EXPECT_EQ(hobun.GetCharge(), 1.0f);
}

TEST_F(HobunMoveTest, DownOverridesRunAndCrouchWalkSettlesAtItsOwnSpeed) {
    // Wind and the floor's friction do not touch the crouching walk.
    std::vector<std::string> rows = Field(40, 8, 2, kIceFloor);
    // A '>' at the left end of the row just above the floor makes wind blow over the player's
    // spot; the ASSERT confirms a wind of 1 there before anything is measured.
    rows[6][0] = '>';
    CHobun& hobun = Start(rows);
    ASSERT_EQ(World().GetWind(2, 6), 1.0f);
    Frame({KEY_RIGHT, KEY_DOWN});
    EXPECT_EQ(hobun.GetState(), CHobun::kCrouching);
    Frames(60, {KEY_RIGHT, KEY_DOWN});
    // About 1.26667 is where the crouch walk stands after 61 frames, even on ice with a wind of 1
    // at its back.
    EXPECT_NEAR(hobun.GetVx(), 1.26667f, 1e-4f);
    EXPECT_EQ(hobun.GetFacing(), CHobun::kRight);
    // Keeping DOWN but dropping RIGHT turns the crouching character to face the front; dropping
    // DOWN as well lets it stand up on the next frame.
    Frame({KEY_DOWN});
    EXPECT_EQ(hobun.GetFacing(), CHobun::kFront);
    Frame();
    EXPECT_EQ(Posture(hobun), CHobun::kStanding);
}

struct FloorCase {
    char floor;
    float firstStep; // 2 * friction
    // From firstStep = 2 * friction: the plain floor's friction is 0.1, sticky 0.02, rough 1.0 and
    // ice 0. Only the plain and rough floors are checked for the settled speed.
    bool settles;    // reaches the common running speed within 300 frames
};

TEST_F(HobunMoveTest, RunningSpeedFollowsTheFrictionOfTheChipUnderTheFeet) {
    const FloorCase cases[] = {
        {'#', 0.2f, true}, {kStickyFloor, 0.04f, false}, {kRoughFloor, 2.0f, true}, {kIceFloor, 0.0f, false}};
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.floor);
        CHobun& hobun = Start(Field(60, 8, 2, c.floor));
        Frame({KEY_RIGHT});
        EXPECT_EQ(hobun.GetState(), CHobun::kRunning);
        EXPECT_EQ(hobun.GetVx(), 0.0f) << "the run starts moving in its second frame";
        Frame({KEY_RIGHT});
        // The second frame's speed is 2 * friction, so the rough floor gets to 2.0 at once and ice
        // stays at 0.
        EXPECT_FLOAT_EQ(hobun.GetVx(), c.firstStep);
        if (c.settles) {
            Frames(300, {KEY_RIGHT});
            // 2 / 0.43 is about 4.651, the speed both plain and rough floors end at.
            EXPECT_NEAR(hobun.GetVx(), 2.0f / 0.43f, 1e-3f) << "every gripping floor settles at one speed";
        }
        DestroyWorld();
    }
}

TEST_F(HobunMoveTest, FrictionStopsAStandingCharacterButIceLetsWindPushIt) {
    for (const char floor : {'#', kIceFloor}) {
        SCOPED_TRACE(floor);
        std::vector<std::string> rows = Field(60, 8, 2, floor);
        rows[6][0] = '>';
        CHobun& hobun = Start(rows);
        const float start = X();
        // After 100 idle frames under a wind of 1, the plain floor holds the character exactly
        // still, while on ice it has moved more than 30 pixels.
        Frames(100);
        if (floor == kIceFloor) {
            EXPECT_GT(hobun.GetVx(), 0.9f);
            EXPECT_GT(X(), start + 30.0f);
        } else {
            EXPECT_EQ(hobun.GetVx(), 0.0f);
            EXPECT_EQ(X(), start);
        }
        DestroyWorld();
    }
}

TEST_F(HobunMoveTest, ChargingOnIceHoldsThePlaceAndKeepsTheSpeedForTheJump) {
    std::vector<std::string> rows = Field(60, 8, 2);
    // The first 8 cells of the floor are plain and the other 52 are ice, so the run builds up
    // speed before it reaches the ice.
    rows[7] = std::string(8, '#') + std::string(52, kIceFloor);
    CHobun& hobun = Start(rows);
    // Cells are 32 wide, so the loop runs until the centre is 20 pixels into cell 8 (x 276), the
    // first ice cell. It gives up after 200 frames.
    for (int i = 0; i < 200 && X() < 8 * 32 + 20; ++i) Frame({KEY_RIGHT});
    Frame({KEY_RIGHT, KEY_JUMP});
    ASSERT_EQ(hobun.GetState(), CHobun::kChargingJump);
    const float speed = hobun.GetVx();
    const float held = X();
    EXPECT_GT(speed, 1.0f);
    Frames(10, {KEY_JUMP});
    // While charging on ice the position stays fixed, but vx is kept unchanged for the jump.
    EXPECT_NEAR(X(), held, 1e-3f);
    EXPECT_EQ(hobun.GetVx(), speed);
    Frame();
    EXPECT_EQ(hobun.GetState(), CHobun::kInAir);
    EXPECT_NEAR(X(), held, 1e-3f) << "the release frame still holds the place";
    Frame();
    // The stored speed is applied only from the frame after the release.
    EXPECT_NEAR(X(), held + speed, 1e-3f);
}

TEST_F(HobunMoveTest, InTheAirSideKeysActOnlyOnTheWayDown) {
    CHobun& hobun = Start(Field(20, 12, 4));
    // One frame of JUMP followed by a frame without it releases the highest jump.
    Frame({KEY_JUMP});
    Frame({KEY_RIGHT});
    int steeredFrames = 0;
    while (hobun.GetState() == CHobun::kInAir) {
        // Whether the character is falling is read before the frame, from vy >= 0, since Y grows
        // downward.
        const bool falling = hobun.GetVy() >= 0.0f;
        Frame({KEY_RIGHT});
        if (!falling) {
            // While rising, holding RIGHT leaves vx at exactly 0.
            EXPECT_EQ(hobun.GetVx(), 0.0f);
        } else if (hobun.GetState() == CHobun::kInAir) {
            EXPECT_GT(hobun.GetVx(), 0.0f);
            ++steeredFrames;
        }
    }
    // The steered frames counted here are the falling frames that end still in the air; there must
    // be more than 10.
    EXPECT_GT(steeredFrames, 10);
}

// Without keys and with UP the fall settles at 9g; DOWN adds 4g before the
// drag and settles at 45g. UP adds g and drags twice, so it gets there sooner.
TEST_F(HobunMoveTest, DownFallsFasterAndUpReachesTheSameFallSpeedSooner) {
    // 60 rows with no floor at all: for 200 frames the character only falls, so its speed can
    // settle.
    std::vector<std::string> rows(60, std::string(10, '.'));
    rows[0][0] = 'B';
    rows[2][4] = 'P';
    const struct {
        int key;
        float settled;
    } cases[] = {{0, 0.9f}, {KEY_UP, 0.9f}, {KEY_DOWN, 4.5f}};
    // Holds each case's vy after the sixth frame, when the speeds have not settled yet.
    float afterFive[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].key);
        CHobun& hobun = Start(rows);
        for (int frame = 0; frame < 200; ++frame) {
            if (cases[i].key == 0) Frame();
            else Frame({cases[i].key});
            // The read happens after the frame with index 5, which is the sixth frame in each
            // case.
            if (frame == 5) afterFive[i] = hobun.GetVy();
        }
        EXPECT_EQ(hobun.GetState(), CHobun::kInAir);
        EXPECT_NEAR(hobun.GetVy(), cases[i].settled, 1e-4f);
        DestroyWorld();
    }
    EXPECT_GT(afterFive[1], afterFive[0]);
    EXPECT_GT(afterFive[2], afterFive[1]);
}

TEST_F(HobunMoveTest, GravitySettingChangesTheFallEveryFrame) {
    std::vector<std::string> rows(40, std::string(10, '.'));
    rows[0][0] = 'B';
    rows[2][4] = 'P';
    CHobun& hobun = Start(rows);
    Frame(); // falls off: state 4 from the next frame
    const struct {
        int setting;
        float gravity;
    } cases[] = {{0, 0.1f}, {1, 0.2f}, {2, 0.05f}, {3, 0.1f}, {7, 0.1f}};
    for (const auto& c : cases) {
        Settings().GRAVITY = c.setting;
        float expected = hobun.GetVy() + c.gravity;
        // Drag takes 10% after gravity is added. For example vy 0.5 under setting 1 becomes (0.5 +
        // 0.2) * 0.9 = 0.63.
        expected -= expected * 0.1f;
        Frame();
        EXPECT_FLOAT_EQ(hobun.GetVy(), expected) << c.setting;
    }
}

TEST_F(HobunMoveTest, WallsStopTheBodyFourteenPixelsFromTheEdge) {
    std::vector<std::string> rows = Field(12, 8, 5);
    // The two wall cells sit on the player's row at columns 2 and 9.
    rows[6][2] = '#';
    rows[6][9] = '#';
    CHobun& hobun = Start(rows);
    Frames(60, {KEY_RIGHT});
    // 274 is the left edge of wall cell 9 (288) minus the body's half-width of 14.
    EXPECT_EQ(X(), 8 * 32 + 18.0f);
    EXPECT_EQ(hobun.GetVx(), 0.0f);
    EXPECT_TRUE(hobun.HitRightWall());
    Frames(80, {KEY_LEFT});
    // 110 is the right edge of wall cell 2 (96) plus 14.
    EXPECT_EQ(X(), 3 * 32 + 14.0f);
    EXPECT_TRUE(hobun.HitLeftWall());
    Frame({KEY_LEFT});
    EXPECT_EQ(X(), 3 * 32 + 14.0f) << "a left edge lying on the wall's boundary keeps touching it";
    EXPECT_TRUE(hobun.HitLeftWall());
}

TEST_F(HobunMoveTest, MapSidesAreWalls) {
    CHobun& hobun = Start(Field(10, 8, 1));
    Frames(30, {KEY_LEFT});
    // The map's left edge at x 0 acts like a wall face, so the centre stops at 14.
    EXPECT_EQ(X(), 14.0f);
    EXPECT_TRUE(hobun.HitLeftWall());
}

TEST_F(HobunMoveTest, CeilingStopsTheRiseAndTheCharacterFallsBack) {
    std::vector<std::string> rows = Field(10, 8, 4);
    // The block hangs two rows above the player. Its bottom edge is at 5 * 32 = 160, so the centre
    // can rise no higher than 160 + 14.
    rows[4][4] = '#';
    CHobun& hobun = Start(rows);
    const float ground = Y();
    Frame({KEY_JUMP});
    bool hit = false;
    float top = Y();
    for (int i = 0; i < 60; ++i) {
        Frame();
        hit = hit || hobun.HitCeiling();
        top = std::min(top, Y());
    }
    EXPECT_TRUE(hit);
    EXPECT_EQ(top, 5 * 32 + 14.0f);
    EXPECT_EQ(Y(), ground);
    // After 60 frames the character is back down and standing on the floor at its starting height.
    EXPECT_EQ(Posture(hobun), CHobun::kStanding);
}

TEST_F(HobunMoveTest, SpikesMissOnlyWhenTheCentreEntersTheirCell) {
    struct Case {
        char ahead;
        bool missed;
    } cases[] = {{'^', true}, {kSpikedGround, false}, {'#', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        std::vector<std::string> rows = Field(10, 8, 4);
        // The floor is plain under the first five cells and made of the tested chip from x 160 on.
        rows[7] = std::string(5, '#') + std::string(5, c.ahead);
        CHobun& hobun = Start(rows);
        Frames(20, {KEY_RIGHT});
        // After the run, up to 60 idle frames let the character drop onto the tested chip; the
        // loop stops early on a miss.
        for (int i = 0; i < 60 && !hobun.IsMissed(); ++i) Frame();
        EXPECT_GT(X(), 5 * 32.0f);
        EXPECT_EQ(hobun.IsMissed(), c.missed);
        EXPECT_EQ(World().IsPlayerMissed(), c.missed);
        if (c.missed) {
            EXPECT_EQ(hobun.GetVx(), 0.0f);
            EXPECT_EQ(hobun.GetVy(), 0.0f);
            // The body's top (Y - 14) is still inside the 8-row map (256 pixels), so this miss
            // cannot come from falling below it.
            EXPECT_LE(Y() - 14.0f, 8 * 32.0f) << "the spike, not the fall, missed";
        }
        DestroyWorld();
    }
}

TEST_F(HobunMoveTest, FallingBelowTheMapIsAMissOnceTheTopOfTheBodyPassesIt) {
    std::vector<std::string> rows = Field(10, 7, 4);
    // A hole in the floor under the player lets it fall out of the 7-row map, whose bottom is at
    // 224.
    rows[6][4] = '.';
    CHobun& hobun = Start(rows);
    float lastTop = 0.0f;
    for (int i = 0; i < 200 && !hobun.IsMissed(); ++i) {
        // The top is taken before each frame, so after the loop it holds the top from just before
        // the missing frame.
        lastTop = Y() - 14.0f;
        Frame();
    }
    ASSERT_TRUE(hobun.IsMissed());
    EXPECT_LE(lastTop, 7 * 32.0f);
    EXPECT_GT(Y() - 14.0f, 7 * 32.0f);
    const float y = Y();
    Frames(5);
    EXPECT_EQ(Y(), y) << "a missed character stays put";
}

TEST_F(HobunMoveTest, FallsAsleepAfterFourHundredStandingFramesAndCountsSleepTime) {
    // Standing at column 15 keeps the character far from the banana at (0, 0).
    CHobun& hobun = Start(Field(20, 8, 15));
    int standingMoves = 0;
    int blinks = 0;
    int previous = hobun.GetState();
    // The 2000-frame bound stops the loop if the character never falls asleep.
    for (int i = 0; i < 2000 && hobun.GetState() != CHobun::kSleeping; ++i) {
        // Only frames that begin in kStanding are counted toward the 400; blinking frames between
        // them are not.
        if (previous == CHobun::kStanding) ++standingMoves;
        Frame();
        if (hobun.GetState() == CHobun::kBlinking && previous != CHobun::kBlinking) {
            ++blinks;
            EXPECT_EQ(hobun.GetTimer(), 12) << "bananas are far away";
        }
        previous = hobun.GetState();
    }
    ASSERT_EQ(hobun.GetState(), CHobun::kSleeping);
    EXPECT_EQ(standingMoves, 400) << "blinking frames do not count";
    EXPECT_GT(blinks, 0);
    ASSERT_EQ(bgm.Of(CHobun::kEventFellAsleep).size(), 1u);
    EXPECT_EQ(Settings().SLEEPTIME, 1);
    // SLEEPTIME becomes 1 on the frame the character falls asleep and grows by 1 on each sleeping
    // frame after, so 49 more frames make 50.
    Frames(49);
    EXPECT_EQ(Settings().SLEEPTIME, 50);
    EXPECT_TRUE(bgm.Of(CHobun::kEventWokeUp).empty());
    // A side key wakes the character straight into a run. It sends one woke-up event and leaves
    // SLEEPTIME at 50.
    Frame({KEY_LEFT});
    EXPECT_EQ(hobun.GetState(), CHobun::kRunning);
    EXPECT_EQ(bgm.Of(CHobun::kEventWokeUp).size(), 1u);
    EXPECT_EQ(Settings().SLEEPTIME, 50);
}

TEST_F(HobunMoveTest, PreviewWorldNeverMovesTheCharacter) {
    std::vector<std::string> rows = Field(10, 8, 4);
    rows[7][4] = '.';
    // The false argument starts a preview world: the character neither falls through the hole nor
    // runs.
    CHobun& hobun = Start(rows, false);
    const float y = Y();
    Frames(20, {KEY_RIGHT});
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(Posture(hobun), CHobun::kStanding);
}

TEST_F(HobunMoveTest, ClearingTheStageStopsTheCharacterForGood) {
    std::vector<std::string> rows = Field(10, 8, 4);
    rows[0][0] = '.';
    // The only banana lies two cells right of the player on its own row, so running right collects
    // it and clears the stage.
    rows[6][6] = 'B';
    CHobun& hobun = Start(rows);
    Frames(30, {KEY_RIGHT});
    ASSERT_TRUE(World().IsCleared());
    EXPECT_EQ(hobun.GetState(), CHobun::kCleared);
    const float x = X();
    Frames(10, {KEY_LEFT});
    EXPECT_EQ(X(), x);
    EXPECT_EQ(hobun.GetVx(), 0.0f);
}

} // namespace
