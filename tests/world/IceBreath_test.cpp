// Ice breath balls: flight with gravity, drag and wind, bounces off walls,
// floors and ceilings, the shrinking size and the end of their life.
#include <gtest/gtest.h>

#include "tests/world/Interactions_PlayerStage.h"
#include "world/IceBreath.h"

using namespace world_test;

namespace {

class IceBreathTest : public ::testing::Test, public PlayerStage {
protected:
    // Every test starts from the given rows through the shared PlayerStage.
    CWorld& Stage(const std::vector<std::string>& rows) { return Play(rows); }

    // Seven empty rows of ten cells, with nothing to bounce on.
    static std::vector<std::string> Open() { return std::vector<std::string>(7, ".........."); }
};

TEST_F(IceBreathTest, FlightFallsAndSlowsFrameByFrame) {
    Stage(Open());
    auto* ball = new CIceBreath(160, 100, 3, -6);
    const struct {
        float x, y, vx, vy;
    } expected[] = {
        {162.922f, 94.3508f, 2.922f, -5.6492f},
        {165.768028f, 89.0432792f, 2.846028f, -5.3075208f},
    };
    for (const auto& e : expected) {
        ball->Move();
        float vx = 0;
        float vy = 0;
        ball->GetVelocity(vx, vy);
        EXPECT_NEAR(vx, e.vx, 1e-4);
        EXPECT_NEAR(vy, e.vy, 1e-4);
        EXPECT_NEAR(PosX(*ball), e.x, 1e-3);
        EXPECT_NEAR(PosY(*ball), e.y, 1e-3);
    }
    // Each Move costs one frame of life.
    EXPECT_EQ(ball->GetLife(), CIceBreath::kLife - 2);
}

TEST_F(IceBreathTest, WindPullsTheBallAlong) {
    std::vector<std::string> rows = Open();
    rows[2] = ">>>.......";
    Stage(rows);
    auto* ball = new CIceBreath(100, 80, 0, 0);
    ball->Move();
    float vx = 0;
    float vy = 0;
    ball->GetVelocity(vx, vy);
    // Starting at rest, one frame picks up 0.078, which is the drag factor 0.026 times a wind of
    // 3.
    EXPECT_FLOAT_EQ(vx, 3 * 0.026f);
}

TEST_F(IceBreathTest, BouncesKeepNinetyPercentOfTheSpeedAndCostAFrameOfLife) {
    std::vector<std::string> rows = Open();
    rows[3] = ".....#....";
    rows[6] = "##########";
    Stage(rows);
    const struct {
        const char* what;
        float x, y, vx, vy;
        float bouncedX, bouncedY; // where the ball is put against the chip
        bool horizontal;
    } cases[] = {
        // right edge (x + 15) crosses into the wall at x = 160
        {"wall on the right", 140, 112, 6, -0.2f, 145, -1, true},
        {"wall on the left", 210, 112, -6, -0.2f, 207, -1, true},
        {"floor", 60, 176.5f, 0, 1.5f, -1, 177, false},
        {"ceiling", 176, 145, 0, -10, -1, 143, false},
    };
    for (const auto& c : cases) {
        auto* ball = new CIceBreath(c.x, c.y, c.vx, c.vy);
        float vx = c.vx;
        float vy = c.vy;
        // Replays this frame's flight to know the speed before the bounce.
        vx -= vx * 0.026f;
        vy += 0.2f;
        vy -= vy * 0.026f;
        ball->Move();
        float bvx = 0;
        float bvy = 0;
        ball->GetVelocity(bvx, bvy);
        // A bounce costs one frame of life on top of the frame's own one, so the ball is down 2
        // after one Move.
        EXPECT_EQ(ball->GetLife(), CIceBreath::kLife - 2) << c.what;
        if (c.horizontal) {
            // The speed after drag and gravity is reversed and kept at 90%.
            EXPECT_FLOAT_EQ(bvx, vx * -0.9f) << c.what;
            EXPECT_FLOAT_EQ(PosX(*ball), c.bouncedX) << c.what;
        } else {
            EXPECT_FLOAT_EQ(bvy, vy * -0.9f) << c.what;
            EXPECT_FLOAT_EQ(PosY(*ball), c.bouncedY) << c.what;
        }
        ball->Kill();
    }
}

TEST_F(IceBreathTest, ABallInsideAWallFliesOnThroughIt) {
    std::vector<std::string> rows = Open();
    rows[3] = ".....#....";
    Stage(rows);
    // The cell of column 5 spans x 160 to 192. A ball starting inside it is not pushed back, and
    // loses only one frame of life.
    auto* ball = new CIceBreath(170, 112, 2, -0.2f); // already in the wall's cell
    ball->Move();
    float vx = 0;
    float vy = 0;
    ball->GetVelocity(vx, vy);
    EXPECT_GT(vx, 0.0f);
    EXPECT_EQ(ball->GetLife(), CIceBreath::kLife - 1);
}

TEST_F(IceBreathTest, SizeShrinksWithLifeAndTheBallDiesAfterItsLastFrame) {
    std::vector<std::string> rows(20, std::string(10, '.'));
    Stage(rows);
    auto* ball = new CIceBreath(160, -4000, 0, 0); // high above: nothing to bounce on
    // A new ball is 16 across. It stays larger than 10 for exactly 50 of its kLife moves and is
    // dead with size 0 after the last one.
    EXPECT_EQ(ball->GetSize(), 16);
    int largeFrames = 0;
    for (int frame = 1; frame <= CIceBreath::kLife; ++frame) {
        ASSERT_TRUE(ball->IsAlive()) << frame;
        ball->Move();
        if (ball->GetSize() > 10) ++largeFrames;
    }
    EXPECT_EQ(largeFrames, 50);
    EXPECT_FALSE(ball->IsAlive());
    EXPECT_EQ(ball->GetSize(), 0);
}

} // namespace
