// Ice breath: how long ATTACK is held decides the balls, where they start
// and how fast they fly, and what breathing costs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/world/HobunFixture.h"
#include "world/ClassList.h"
#include "world/HobunTables.h"

using namespace hobun_test;

namespace {

class HobunBreathTest : public HobunFixture {
protected:
    // Ice power 4 from a nearby ice zone, which then melts away.
    void GainIcePower() {
        // 30 pixels lies in the band, from 16 up to but not including 64, where ice gives ice
        // power 4 without freezing the character.
        world_test::CProbe* ice = MakeIce(X() + 30, Y());
        Frame();
        ice->Kill();
    }
    // Holds ATTACK for `frames` frames, then lets go; `turn` is pressed in
    // the second of them, while the breath is charging.
    void Breathe(int frames, int turn = 0) {
        for (int i = 0; i < frames; ++i) {
            // With turn set, that key joins ATTACK for one frame, so it is pressed while the
            // charge runs and decides which way the balls fan.
            if (i == 1 && turn != 0) Frame({KEY_ATTACK, turn});
            else Frame({KEY_ATTACK});
        }
        // Letting go of ATTACK ends the charge; callers read balls, state and power only after
        // this frame.
        Frame();
    }
};

// No HYPER and no ice nearby leave ice power at 0, so 50 frames of ATTACK launch nothing and never
// reach the after-breath state.
TEST_F(HobunBreathTest, WithoutIcePowerAttackDoesNothing) {
    CHobun& hobun = OnTheFloor();
    Breathe(50);
    EXPECT_EQ(hobun.GetIcePower(), 0);
    EXPECT_TRUE(LaunchedBalls().empty());
    EXPECT_NE(hobun.GetState(), CHobun::kAfterBreath);
}

TEST_F(HobunBreathTest, EachFortyFramesOfChargeAddABallUpToTheIcePower) {
    const struct {
        int frames;
        size_t balls;
    } cases[] = {{1, 1}, {39, 1}, {40, 2}, {79, 2}, {80, 3}, {119, 3}, {120, 4}, {300, 4}};
    // HYPER supplies ice power 4 here, so the count is min(1 + frames / 40, 4): 39 frames give 1,
    // 80 give 3, and 300 stop at 4.
    Settings().HYPER = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        CHobun& hobun = OnTheFloor();
        // LaunchedBalls is a static list that outlives DestroyWorld, so each case empties it
        // before breathing.
        LaunchedBalls().clear();
        Breathe(c.frames);
        EXPECT_EQ(LaunchedBalls().size(), c.balls);
        EXPECT_EQ(hobun.GetState(), CHobun::kAfterBreath);
        // The charge reads 10 after every release, whatever the hold length from 1 to 300 frames.
        EXPECT_EQ(hobun.GetCharge(), 10.0f);
        DestroyWorld();
    }
}

TEST_F(HobunBreathTest, ChargeCountsDoubleInTheAirAndBallsCarryTheCharactersSpeed) {
    std::vector<std::string> rows(40, std::string(20, '.'));
    rows[0][0] = 'B';
    rows[2][10] = 'P';
    Settings().HYPER = 1;
    CHobun& hobun = Start(rows);
    Frames(30);
    ASSERT_EQ(hobun.GetState(), CHobun::kInAir);
    Breathe(20); // 40 frames' worth of charge: two balls, on the ground one
    ASSERT_EQ(LaunchedBalls().size(), 2u);
    EXPECT_EQ(hobun.GetState(), CHobun::kAfterBreath);
    const float vy = hobun.GetVy();
    ASSERT_GT(vy, 0.0f);
    // Front, two balls: 75 and 105 degrees, thrown from the falling body.
    EXPECT_EQ(LaunchedBalls()[0].vx, 1.5529143f);
    // The ball's velocity is the table's (1.5529143, -5.795555) plus the character's own; vx gains
    // nothing because this fall is straight down.
    EXPECT_EQ(LaunchedBalls()[0].vy, vy + -5.795555f);
    // Y() is read after the release frame's move, so the launch point sits one frame's fall, vy,
    // above it, and 15.454813 is 16 · sin 75°.
    EXPECT_NEAR(LaunchedBalls()[0].y, Y() - vy - 15.454813f, 1e-3f);
}

// Expected offset of a ball's start from the character (ox, oy) and its velocity (bx, by), in
// pixels with up negative.
struct Launch {
    float ox, oy, bx, by;
};

TEST_F(HobunBreathTest, BallsFanOutAboveTheWayTheCharacterFaces) {
    const struct {
        int turn;
        int frames;
        std::vector<Launch> balls;
    } cases[] = {
        {KEY_RIGHT, 120,
         {{15.454813f, -4.1411047f, 5.795555f, -1.5529143f},
          {13.856406f, -8.0f, 5.196152f, -3.0f},
          {11.313708f, -11.313708f, 4.2426405f, -4.2426405f},
          {8.0f, -13.856406f, 3.0f, -5.196152f}}},
        {KEY_LEFT, 40, {{-15.454813f, -4.1411047f, -5.795555f, -1.5529143f}, {-13.856406f, -8.0f, -5.196152f, -3.0f}}},
        {0, 1, {{0.0f, -16.0f, 0.0f, -6.0f}}},
        {0, 80,
         {{0.0f, -16.0f, 0.0f, -6.0f},
          {8.0f, -13.856406f, 3.0f, -5.196152f},
          {-8.0f, -13.856406f, -3.0f, -5.196152f}}},
        {KEY_UP, 120,
         {{4.1411047f, -15.454813f, 1.5529143f, -5.795555f},
          {-4.1411047f, -15.454813f, -1.5529143f, -5.795555f},
          {11.313708f, -11.313708f, 4.2426405f, -4.2426405f},
          {-11.313708f, -11.313708f, -4.2426405f, -4.2426405f}}},
    };
    // Facing right gives balls at 15, 30, 45 and 60 degrees above the horizontal, facing left the
    // mirror image; with no turn key or with UP, 90 degrees comes first, then pairs around it: 60
    // and 120 for three, 75, 105, 45 and 135 for four.
    Settings().HYPER = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << ", " << c.frames << " frames");
        OnTheFloor();
        LaunchedBalls().clear();
        const float x = X();
        const float y = Y();
        Breathe(c.frames, c.turn);
        ASSERT_EQ(LaunchedBalls().size(), c.balls.size());
        for (size_t i = 0; i < c.balls.size(); ++i) {
            EXPECT_EQ(LaunchedBalls()[i].x, x + c.balls[i].ox) << i;
            EXPECT_EQ(LaunchedBalls()[i].y, y + c.balls[i].oy) << i;
            EXPECT_EQ(LaunchedBalls()[i].vx, c.balls[i].bx) << i;
            EXPECT_EQ(LaunchedBalls()[i].vy, c.balls[i].by) << i;
        }
        DestroyWorld();
    }
}

// Checks GetBreathBall directly for facings 0 to 2 and every count: each offset has length 16,
// each velocity has length 6 in the same direction, and every ball starts above the centre.
TEST_F(HobunBreathTest, EveryBallStartsSixteenPixelsOutAndFliesAtSixAlongTheSameLine) {
    for (int facing = 0; facing <= 2; ++facing)
        for (int count = 1; count <= kMaxBreathBalls; ++count)
            for (int ball = 0; ball < count; ++ball) {
                SCOPED_TRACE(testing::Message() << facing << "/" << count << "/" << ball);
                const BreathBall b = GetBreathBall(facing, count, ball);
                EXPECT_NEAR(std::hypot(b.ox, b.oy), 16.0, 1e-5);
                EXPECT_NEAR(std::hypot(b.bx, b.by), 6.0, 1e-5);
                EXPECT_NEAR(b.ox * 6.0 / 16.0, b.bx, 1e-5);
                EXPECT_NEAR(b.oy * 6.0 / 16.0, b.by, 1e-5);
                EXPECT_LT(b.oy, 0.0f);
            }
}

TEST_F(HobunBreathTest, GameBreathPutsIceBallsIntoTheWorld) {
    Settings().HYPER = 1;
    // With the recording launcher gone, the breath puts ice-breath objects into the world instead
    // of into LaunchedBalls.
    SetIceBreathLauncher(nullptr);
    OnTheFloor();
    const float x = X();
    const float y = Y();
    Breathe(40);
    const CObjectList& balls = ClassList(kClassIceBreath);
    ASSERT_EQ(balls.LiveCount(), 2u);
    float bx = 0.0f;
    float by = 0.0f;
    balls.At(0)->GetPos(bx, by);
    // Launched at (x + 4.14, y - 15.45), then one frame of its own flight.
    EXPECT_NEAR(bx, x + 4.1411047f + 1.5529143f, 0.1f);
    EXPECT_LT(by, y - 15.0f);
    EXPECT_EQ(balls.At(0)->GetType(), CGameObject::kTypeIceBreath);
}

TEST_F(HobunBreathTest, UsingTheLastIcePowerExhaustsTheCharacter) {
    CHobun& hobun = OnTheFloor();
    GainIcePower();
    ASSERT_EQ(hobun.GetIcePower(), 4);
    Breathe(40);
    EXPECT_EQ(hobun.GetIcePower(), 2);
    Frames(10);
    EXPECT_EQ(Posture(hobun), CHobun::kStanding) << "ten frames of recovery";
    // 100 frames would charge three balls, but only two ice power remain, so two fly and power
    // reaches 0.
    Breathe(100);
    EXPECT_EQ(hobun.GetIcePower(), 0);
    EXPECT_EQ(LaunchedBalls().size(), 4u) << "two balls each time: only two were left";
    Frames(9);
    EXPECT_EQ(hobun.GetState(), CHobun::kAfterBreath);
    Frame();
    // Spending the last power turns the tenth after-breath frame into exhaustion, which lasts 100
    // frames before the character stands.
    EXPECT_EQ(hobun.GetState(), CHobun::kExhausted);
    Frames(99);
    EXPECT_EQ(hobun.GetState(), CHobun::kExhausted);
    Frame();
    EXPECT_EQ(Posture(hobun), CHobun::kStanding);
}

TEST_F(HobunBreathTest, HyperRefillsIcePowerSoBreathingNeverExhausts) {
    Settings().HYPER = 1;
    CHobun& hobun = OnTheFloor();
    Breathe(120);
    // HYPER refills the spent power to 4 within the ten after-breath frames, and the character
    // stands instead of becoming exhausted.
    EXPECT_EQ(hobun.GetIcePower(), 0);
    Frames(10);
    EXPECT_EQ(hobun.GetIcePower(), 4);
    EXPECT_EQ(Posture(hobun), CHobun::kStanding);
}

} // namespace
