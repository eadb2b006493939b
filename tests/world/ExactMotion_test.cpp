// Motion pinned to the bit: a replay recorded by one build must play the same
// on another, so the players' speeds and positions are compared bit for bit
// with a small model of the motion rules, written apart from the world code.
// The model keeps every value in single precision, takes every constant as a
// float and does each rule's operations in the order the rule states them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/world/HobunFixture.h"
#include "tests/world/Interactions_PlayerStage.h"

namespace {

namespace model {

struct Body {
    float x, y, vx, vy;
};

float Approach(float v, float target, float step) {
    const float s = std::fabs(step);
    if (v > target) {
        v -= s;
        if (v < target) v = target;
    } else if (v < target) {
        v += s;
        if (v > target) v = target;
    }
    return v;
}

float Limit13(float v) { return std::clamp(v, -13.0f, 13.0f); }

void Stand(Body& b, float wind, float friction) {
    b.vx -= (b.vx - wind) * 0.1f * 0.43f;
    b.vx = Approach(b.vx, 0.0f, friction);
}

void Run(Body& b, float wind, float friction, float direction) {
    b.vx -= (b.vx - wind) * friction * 0.43f;
    b.vx += 2.0f * friction * direction;
}

// In the air: the side keys and the drag toward the wind act only on the
// way down.
void Fly(Body& b, float wind, float direction, float gravity) {
    if (b.vy >= 0.0f) {
        b.vx -= (b.vx - wind) * 0.026f;
        b.vx += 0.12f * direction;
    }
    b.vy += gravity;
    if (b.vy >= 0.0f) b.vy -= b.vy * 0.1f;
}

// The end of a walking character's frame; on the ground y does not move.
void Advance(Body& b, bool onGround) {
    b.vx = Limit13(b.vx);
    b.vy = Limit13(b.vy);
    b.x += b.vx;
    if (!onGround) b.y += b.vy;
}

// The release speed after holding the jump key for this many frames.
float ReleaseSpeed(int heldFrames) {
    float charge = 1.0f;
    for (int i = 0; i < heldFrames; ++i) charge = std::max(charge - 0.001f, 0.0f);
    return charge >= 0.994f ? -4.5f : charge >= 0.98f ? -3.6f : charge >= 0.94f ? -2.6f : -0.9f;
}

// "Scaled to length L" for the balloon's thrust (L = 0.24) and its speed
// limit (L = 13): each component times L / sqrt(s), s the squared length.
void ScaleTo(float& a, float& b, float squared, float length) {
    const float factor = length / std::sqrt(squared);
    a *= factor;
    b *= factor;
}

// One balloon frame in the floating state; steps is 2 while JUMP is held.
void Float(Body& b, float wind, float ax, float ay, int steps) {
    const float thrust = ax * ax + ay * ay;
    if (thrust > 0.0576f) ScaleTo(ax, ay, thrust, 0.24f);
    for (int i = 0; i < steps; ++i) {
        b.vx -= (b.vx - wind) * 0.026f;
        b.vx += ax;
        b.vy -= b.vy * 0.026f;
        b.vy += ay;
    }
    const float speed = b.vx * b.vx + b.vy * b.vy;
    if (speed > 169.0f) ScaleTo(b.vx, b.vy, speed, 13.0f);
    b.x += b.vx;
    b.y += b.vy;
}

} // namespace model

uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

// Equal to the bit, each value named with the frame it belongs to.
void ExpectSameBits(const model::Body& expected, float x, float y, float vx, float vy, int frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_EQ(FloatBits(x), FloatBits(expected.x)) << x << " vs " << expected.x;
    EXPECT_EQ(FloatBits(y), FloatBits(expected.y)) << y << " vs " << expected.y;
    EXPECT_EQ(FloatBits(vx), FloatBits(expected.vx)) << vx << " vs " << expected.vx;
    EXPECT_EQ(FloatBits(vy), FloatBits(expected.vy)) << vy << " vs " << expected.vy;
}

// A field with a floor row, the player at the given cell (by default on the
// floor), a banana out of reach, and in every open row `wind` sources blowing
// right (or left when negative) at its left end.
std::vector<std::string> WindyField(int width, int height, int playerColumn, char floor, int wind,
                                    int playerRow = -1) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (int row = 0; row < height - 1; ++row)
        for (int i = 0; i < std::abs(wind); ++i) rows[row][i] = wind > 0 ? '>' : '<';
    rows[0][width - 1] = 'B';
    rows[playerRow < 0 ? height - 2 : playerRow][playerColumn] = 'P';
    rows[height - 1] = std::string(width, floor);
    return rows;
}

// Where a character comes to stand on the floor row of such a field.
float StandingY(int height) { return static_cast<float>((height - 2) * 32 + 18); }

using hobun_test::HobunFixture;

class ExactHobunTest : public HobunFixture {
protected:
    model::Body Now() { return {X(), Y(), Hobun().GetVx(), Hobun().GetVy()}; }
    void ExpectLike(const model::Body& expected, int frame) {
        ExpectSameBits(expected, X(), Y(), Hobun().GetVx(), Hobun().GetVy(), frame);
    }
    // Flies both until the floor at `ground` (the start's height) stops
    // the character; the count of frames compared.
    int FlyAlong(model::Body& body, float ground, float wind, float gravity, int direction,
                 std::initializer_list<int> held) {
        int frames = 0;
        for (; frames < 1000; ++frames) {
            Frame(held);
            model::Fly(body, wind, static_cast<float>(direction), gravity);
            model::Advance(body, false);
            if (body.y >= ground) break; // the floor takes over
            ExpectLike(body, frames);
        }
        EXPECT_EQ(Y(), ground);
        Frame(held);
        EXPECT_NE(Hobun().GetState(), CHobun::kInAir);
        return frames;
    }
};

TEST_F(ExactHobunTest, RunningFollowsTheFrictionAndTheWindToTheBit) {
    const struct {
        char floor;
        float friction;
        int wind;
    } cases[] = {{'#', 0.1f, 0}, {'#', 0.1f, 1}, {hobun_test::kStickyFloor, 0.02f, -1}, {'#', 0.1f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floor << " wind " << c.wind);
        Start(WindyField(60, 8, 4, c.floor, c.wind));
        model::Body body = Now();
        const auto wind = static_cast<float>(c.wind);
        // The first frame with the key still stands, then starts the run.
        Frame({KEY_RIGHT});
        model::Stand(body, wind, c.friction);
        model::Advance(body, true);
        ExpectLike(body, 0);
        for (int frame = 1; frame < 40; ++frame) {
            Frame({KEY_RIGHT});
            model::Run(body, wind, c.friction, 1.0f);
            model::Advance(body, true);
            ExpectLike(body, frame);
        }
        EXPECT_EQ(Hobun().GetState(), CHobun::kRunning);
        DestroyWorld();
    }
}

// Each of the four jump heights, under each gravity, steered on the way down
// against or with the wind, compared until the landing.
TEST_F(ExactHobunTest, JumpsRiseAndFallToTheBit) {
    const struct {
        int heldFrames;
        int gravitySetting;
        float gravity;
        int wind;
        int direction;
    } cases[] = {
        {1, 0, 0.1f, 0, 1}, {7, 1, 0.2f, 1, -1}, {21, 2, 0.05f, -2, 1}, {61, 0, 0.1f, 1, 1}, {6, 2, 0.05f, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldFrames << " frames, gravity " << c.gravitySetting);
        Settings().GRAVITY = c.gravitySetting;
        Start(WindyField(200, 14, 100, '#', c.wind));
        model::Body body = Now();
        const float ground = Y();
        Frames(c.heldFrames, {KEY_JUMP});
        Frame(); // the release: its speed moves the body at once
        body.vy = model::ReleaseSpeed(c.heldFrames);
        model::Advance(body, false);
        ExpectLike(body, 0);
        const int key = c.direction > 0 ? KEY_RIGHT : KEY_LEFT;
        EXPECT_GT(FlyAlong(body, ground, static_cast<float>(c.wind), c.gravity, c.direction, {key}), 10);
        DestroyWorld();
    }
}

// A live gear spring under a falling character throws it up at 6.35 pixels
// per frame from one pixel higher; the flight is then an ordinary jump down
// to the floor.
TEST_F(ExactHobunTest, AGearSpringFlightFollowsTheAirRulesToTheBit) {
    Start(WindyField(60, 14, 20, '#', -1, 8));
    auto* spring = new hobun_test::CSpringDouble(X(), Y() + 20.0f, false);
    model::Body body = Now();
    const float ground = StandingY(14);
    Frame(); // no floor under it: it starts to fall and meets the spring
    spring->Kill();
    body.y -= 1.0f;
    body.vy = -6.35f;
    ExpectLike(body, 0);
    EXPECT_GT(FlyAlong(body, ground, -1.0f, 0.1f, 1, {KEY_RIGHT}), 100);
    EXPECT_EQ(bgm.Of(2).size(), 1u) << "one touch of the spring";
}

class ExactBalloonTest : public ::testing::Test, public world_test::PlayerStage {
protected:
    ExactBalloonTest() { UseBalloon(); }
};

// The thrust of a diagonal is cut to 0.24 and, in a strong wind, the speed
// to 13, both the same way.
TEST_F(ExactBalloonTest, ThrustAndSpeedLimitScaleToTheBit) {
    const struct {
        const char* name;
        int wind;
        std::initializer_list<int> held;
        float ax, ay;
        int steps;
        bool limited;
    } cases[] = {
        {"diagonal", 0, {KEY_RIGHT, KEY_DOWN}, 1.0f, 1.0f, 1, false},
        {"diagonal with jump", 0, {KEY_LEFT, KEY_DOWN, KEY_JUMP}, -1.0f, 1.0f, 2, false},
        {"down into a gale", 12, {KEY_DOWN, KEY_JUMP}, 0.0f, 1.0f, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Builder() = StageCollectionBuilder();
        Play(WindyField(60, 40, 30, '#', c.wind, 3));
        model::Body body{world_test::PosX(Balloon()), world_test::PosY(Balloon()), 0.0f, 0.0f};
        bool limited = false;
        for (int frame = 0; frame < 40; ++frame) {
            SetKeys(0, Bits(c.held));
            WorldFixture::Frame();
            model::Float(body, static_cast<float>(c.wind), c.ax, c.ay, c.steps);
            limited = limited || body.vx * body.vx + body.vy * body.vy > 168.9f;
            ExpectSameBits(body, world_test::PosX(Balloon()), world_test::PosY(Balloon()), Balloon().GetVx(),
                           Balloon().GetVy(), frame);
        }
        EXPECT_EQ(limited, c.limited);
    }
}

} // namespace
