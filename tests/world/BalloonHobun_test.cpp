// The floating player: steering and drag, wind, spin, the fan of ice
// breath, walls and the misses above the map, on spikes and in fire, ice,
// drawing and its music events.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "world/BgmEventSink.h"
#include "tests/world/Interactions_PlayerStage.h"
#include "world/Contacts.h"
#include "world/Fire.h"
#include "world/Ice.h"
#include "world/SpriteSheets.h"

using namespace world_test;

namespace {

// One launch as the launcher callback received it: position and velocity in world pixels. The
// charge cases below store the same four values relative to the balloon's centre.
struct Launched {
    float x, y, vx, vy;
};

// The log is a function-local static because the launcher lambda in RecordBalls captures nothing.
// The log outlives each test and each case, so RecordBalls clears it before use.
std::vector<Launched>& LaunchLog() {
    static std::vector<Launched> log;
    return log;
}

// Keeps every event in the order it arrives, so a test can compare the whole sequence at once.
class CEventLog : public IBgmEventSink {
public:
    void OnBgmEvent(int event, double value) override { events.emplace_back(event, value); }
    std::vector<std::pair<int, double>> events;
};

// The launcher and the music sink are set through free functions, not on the fixture. The
// destructor resets both so that no later test calls into this test's lambda or into a listener
// that was local to a finished test body.
class BalloonTest : public ::testing::Test, public PlayerStage {
protected:
    BalloonTest() { UseBalloon(); }
    ~BalloonTest() override {
        SetIceBreathLauncher(nullptr);
        SetBgmEventSink(nullptr);
    }

    // A screen with the balloon at cell (4, 3), centre (144, 114), and a
    // banana out of reach so that the stage is not cleared.
    CWorld& Open(std::vector<std::string> rows = std::vector<std::string>(7, "..........")) {
        // Rows are indexed [row][column], so this places the player at column 4, row 3. A caller's
        // rows must be at least 7 by 10, because indexes 6 and 9 are written without a check.
        rows[3][4] = 'P';
        rows[6][9] = 'B';
        return Play(rows);
    }

    // The installed launcher records each call and returns nullptr in place of an object.
    void RecordBalls() {
        LaunchLog().clear();
        SetIceBreathLauncher([](float x, float y, float vx, float vy) -> CGameObject* {
            LaunchLog().push_back({x, y, vx, vy});
            return nullptr;
        });
    }
};

TEST_F(BalloonTest, SteeringAddsAFixedThrustWithDragAndJumpDoublesBoth) {
    // Each case gives the velocity after its frames, starting from rest. One thrust is 0.24, and a
    // keyless frame multiplies by 0.974. With jump, one frame applies drag and thrust twice: 0.24
    // × 0.974 + 0.24 ≈ 0.4738. A diagonal splits the thrust so that 0.24 / √2 = 0.16970563 per
    // axis. Opposite keys sum to zero.
    const struct {
        const char* name;
        std::vector<std::vector<int>> frames;
        float vx, vy;
    } cases[] = {
        {"right", {{KEY_RIGHT}}, 0.24f, 0.0f},
        {"right, then drift", {{KEY_RIGHT}, {}}, 0.24f * 0.974f, 0.0f},
        {"right with jump", {{KEY_RIGHT, KEY_JUMP}}, 0.24f * 0.974f + 0.24f, 0.0f},
        {"diagonal is no faster", {{KEY_RIGHT, KEY_DOWN}}, 0.16970563f, 0.16970563f},
        {"up", {{KEY_UP}}, 0.0f, -0.24f},
        {"left and right cancel", {{KEY_LEFT, KEY_RIGHT}}, 0.0f, 0.0f},
    };
    Open();
    for (const auto& c : cases) {
        // Each case rebuilds the stage, so velocity from the previous case does not carry into it.
        Build();
        for (const std::vector<int>& held : c.frames) {
            SetKeys(0, 0);
            uint8_t bits = 0;
            for (int key : held) bits |= Bits({key});
            // The keys are passed only as held; none is flagged as newly pressed, which is the
            // first argument.
            SetKeys(0, bits);
            WorldFixture::Frame();
        }
        EXPECT_NEAR(Balloon().GetVx(), c.vx, 1e-6) << c.name;
        EXPECT_NEAR(Balloon().GetVy(), c.vy, 1e-6) << c.name;
    }
}

TEST_F(BalloonTest, WithoutKeysTheSpeedDecaysTowardTheWind) {
    std::vector<std::string> rows(7, "..........");
    rows[3] = ">.........";
    Open(rows);
    Frames(10);
    // The expected value is v(n) = 1 − 0.974ⁿ, which closes 2.6 % of the gap to 1 each frame.
    // After 10 frames that is about 0.2316.
    EXPECT_NEAR(Balloon().GetVx(), 1.0f - std::pow(0.974f, 10.0f), 1e-5);
    EXPECT_EQ(Balloon().GetVy(), 0.0f);
}

TEST_F(BalloonTest, TurningAcrossItsMotionSpinsIt) {
    Open();
    Frame({KEY_RIGHT});
    Frame({KEY_DOWN});
    // The turn made on this frame shows up as spin only on the next frame.
    EXPECT_EQ(Balloon().GetSpin(), 0.0f);
    Frame();
    // ((0.23376 * 0.24) - (0.24 * -0.00624)) * 0.5, less 1 %
    EXPECT_NEAR(Balloon().GetSpin(), 0.028512f, 1e-6);
    EXPECT_NEAR(Balloon().GetAngle(), 0.028512f, 1e-6);
    Frame();
    // The spin carries over, so the angle keeps growing on a frame with no keys.
    EXPECT_GT(Balloon().GetAngle(), 0.028512f);
}

TEST_F(BalloonTest, ChargeDecidesTheNumberOfBallsFannedAroundTheTop) {
    // The ice-power checks below expect 16 minus the balls fired, so under this setting the
    // balloon starts with 16.
    Settings().HYPER = 1;
    Open();
    // The held frames count after the press frame. The cases pin the steps: 18 gives one ball, 19
    // gives two, 58 gives three and 59 gives four. Each fan is mirrored about the vertical through
    // the balloon.
    const struct {
        int heldFrames;
        std::vector<Launched> balls; // relative to the balloon
    } cases[] = {
        {0, {{0, -16, 0, -6}}},
        {18, {{0, -16, 0, -6}}},
        {19, {{3, -15, 1, -5}, {-3, -15, -1, -5}}},
        {58, {{6, -14, 2, -5}, {0, -16, 0, -6}, {-6, -14, -2, -5}}},
        {59, {{8, -13, 3, -4}, {3, -15, 1, -5}, {-3, -15, -1, -5}, {-8, -13, -3, -4}}},
    };
    for (const auto& c : cases) {
        Build();
        RecordBalls();
        Frame({KEY_ATTACK}, {KEY_ATTACK});
        ASSERT_EQ(Balloon().GetState(), CBalloonHobun::kChargingBreath);
        // No ball leaves while the key is held; the launch happens on the first frame without it.
        Frames(c.heldFrames, {KEY_ATTACK});
        ASSERT_TRUE(LaunchLog().empty());
        Frame();
        ASSERT_EQ(LaunchLog().size(), c.balls.size()) << c.heldFrames;
        for (size_t i = 0; i < c.balls.size(); ++i) {
            EXPECT_EQ(LaunchLog()[i].x, 144 + c.balls[i].x) << c.heldFrames << " ball " << i;
            EXPECT_EQ(LaunchLog()[i].y, 114 + c.balls[i].y) << c.heldFrames << " ball " << i;
            EXPECT_EQ(LaunchLog()[i].vx, c.balls[i].vx) << c.heldFrames << " ball " << i;
            EXPECT_EQ(LaunchLog()[i].vy, c.balls[i].vy) << c.heldFrames << " ball " << i;
        }
        EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kRecovering);
        EXPECT_EQ(Balloon().GetIcePower(), 16 - static_cast<int>(c.balls.size()));
        // Recovery lasts ten frames after the launch: after nine more it is still recovering, and
        // on the tenth it floats.
        Frames(9);
        EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kRecovering);
        Frame();
        EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kFloating);
    }
}

TEST_F(BalloonTest, TheLastBallsExhaustItAndAttackWithoutIcePowerDoesNothing) {
    // A wide stage: the balloon drifts away from the ice without meeting a
    // wall its balls could bounce back from.
    std::vector<std::string> rows(7, std::string(20, '.'));
    rows[3][12] = 'P';
    // Placing the ice at column 13 puts its centre at x = 13 × 32 + 16 = 432.
    rows[3][13] = 'I'; // 32 pixels away: ice power, not frozen
    rows[6][19] = 'B';
    Play(rows);
    Frame({KEY_ATTACK}, {KEY_ATTACK});
    EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kFloating); // power comes in the first Interact
    EXPECT_EQ(Balloon().GetIcePower(), 4);
    Frames(12, {KEY_LEFT});
    // The press plus 59 held frames is the four-ball charge from the table above, which spends all
    // 4 units of ice power.
    Frame({KEY_ATTACK}, {KEY_ATTACK});
    Frames(59, {KEY_ATTACK});
    // The balloon must be more than 64 pixels left of the ice's centre before the release.
    ASSERT_LT(PosX(Balloon()), 432.0f - 64.0f);
    ASSERT_EQ(Balloon().GetIcePower(), 4);
    Frame();
    EXPECT_EQ(Balloon().GetIcePower(), 0);
    // With no power left, recovery ends in exhaustion instead of floating. Exhaustion holds for
    // 100 frames, after which the balloon floats again.
    Frames(10);
    EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kExhausted);
    Frames(99);
    EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kExhausted);
    Frame();
    EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kFloating);
    // A press with zero ice power does not start a charge.
    Frame({KEY_ATTACK}, {KEY_ATTACK});
    EXPECT_EQ(Balloon().GetState(), CBalloonHobun::kFloating);
}

TEST_F(BalloonTest, WallsStopItAtItsHalfSize) {
    std::vector<std::string> rows(7, "..........");
    rows[3][7] = '#';
    rows[5][4] = '#';
    Open(rows);
    Frames(40, {KEY_RIGHT});
    // Wall column 7 begins at x = 224. The centre stops 14 short of it, at 210.
    EXPECT_EQ(PosX(Balloon()), 7 * 32 - 14.0f);
    EXPECT_EQ(Balloon().GetVx(), 0.0f);
    Build();
    Frames(40, {KEY_DOWN});
    // Row 5 begins at y = 160, and 4 × 32 + 18 = 146 = 160 − 14: the same half size, measured
    // downward.
    EXPECT_EQ(PosY(Balloon()), 4 * 32 + 18.0f);
    EXPECT_EQ(Balloon().GetVy(), 0.0f);
    EXPECT_FALSE(Balloon().IsMissed());
}

TEST_F(BalloonTest, FlyingOffTheTopOrBottomOrIntoSpikesIsAMiss) {
    const struct {
        const char* name;
        int key;
        char below;
    } cases[] = {{"top", KEY_UP, '.'}, {"bottom", KEY_DOWN, '.'}, {"spikes", KEY_DOWN, '^'}};
    for (const auto& c : cases) {
        std::vector<std::string> rows(7, "..........");
        rows[5][4] = c.below;
        // A fresh builder is used for each case, so the rows built here are the stage that is
        // played.
        Builder() = StageCollectionBuilder();
        Open(rows);
        float previousY = PosY(Balloon());
        int frame = 0;
        // The 200-frame cap turns a balloon that never misses into a failed ASSERT instead of an
        // endless loop.
        for (; frame < 200 && !Balloon().IsMissed(); ++frame) {
            previousY = PosY(Balloon());
            Frame({c.key});
        }
        ASSERT_TRUE(Balloon().IsMissed()) << c.name;
        const float y = PosY(Balloon());
        const std::string name = c.name;
        if (name == "top") {
            // The miss at the top comes on the first frame the whole balloon is above y = 0. The
            // frame before, it still touched the map.
            EXPECT_LT(y + 14, 0.0f);
            EXPECT_GE(previousY + 14, 0.0f);
        } else if (name == "bottom") {
            // 224 is the map's height (7 rows × 32). The miss comes once the balloon's top edge
            // passes it.
            EXPECT_GT(y - 14, 224.0f);
            EXPECT_LE(previousY - 14, 224.0f);
        } else {
            EXPECT_EQ(static_cast<int>(y) / 32, 5);
        }
        EXPECT_EQ(Balloon().GetVx(), 0.0f);
        EXPECT_EQ(Balloon().GetVy(), 0.0f);
        // A miss is final.
        Frames(5, {KEY_UP});
        EXPECT_EQ(PosY(Balloon()), y);
    }
}

TEST_F(BalloonTest, IceWithinSixteenFreezesItForAHundredAndTwentyFramesAtATime) {
    Open();
    new CIce(4, 3); // 2 pixels above the balloon
    Frame();
    ASSERT_TRUE(Balloon().IsFrozen());
    // The timer drops by one each frame, so after 119 more frames it reads 1.
    EXPECT_EQ(Balloon().GetTimer(), 120);
    Frames(119, {KEY_RIGHT}); // steering does nothing while frozen
    EXPECT_EQ(Balloon().GetTimer(), 1);
    EXPECT_EQ(Balloon().GetVx(), 0.0f);
    Frame();
    EXPECT_TRUE(Balloon().IsFrozen()); // thawed in Move, frozen again in Interact
    EXPECT_EQ(Balloon().GetTimer(), 120);
}

TEST_F(BalloonTest, FireBurnsWithinSixteenAndBlocksTheKeyTowardItWithinSixtyFour) {
    Open();
    new CFire(4, 3);
    Frame();
    EXPECT_TRUE(Balloon().IsMissed());

    Build();
    new CFire(5, 3); // 32 pixels to the right
    Frame({KEY_RIGHT});
    EXPECT_FLOAT_EQ(Balloon().GetVx(), 0.24f); // the push is felt after the move
    float forceX = 0;
    float forceY = 0;
    Balloon().GetForce(forceX, forceY);
    EXPECT_LT(forceX, 0.0f);
    // While the fire is within 64 pixels, the right key adds no thrust, so only drag acts: 0.24 ×
    // 0.974 = 0.23376.
    Frame({KEY_RIGHT});
    EXPECT_FLOAT_EQ(Balloon().GetVx(), 0.24f * 0.974f);
    // Left, away from the fire, still thrusts: 0.24 × 0.974² − 0.24 ≈ −0.01232.
    Frame({KEY_LEFT});
    EXPECT_NEAR(Balloon().GetVx(), 0.24f * 0.974f * 0.974f - 0.24f, 1e-6);
    EXPECT_FALSE(Balloon().IsMissed());
}

TEST_F(BalloonTest, DrawsItsFrameRotatedFromTheSheetItsIcePowerPicks) {
    CSurface& plain = GetSpriteSheets().Get(CSpriteSheets::kCharacter);
    CSurface& icy = GetSpriteSheets().Get(CSpriteSheets::kIcePower);
    plain.CreateSurface(1024, 128);
    icy.CreateSurface(1024, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 1024; ++x) {
            // Every 32-pixel column of a sheet carries its column number plus one in the red byte.
            // The low byte marks the sheet: 0x11 for the plain sheet and 0x22 for the icy one.
            // This way a drawn pixel shows both the frame and the sheet it came from.
            plain.Row(y)[x] = 0x010000u * static_cast<uint32_t>(x / 32 + 1) + 0x11;
            icy.Row(y)[x] = 0x010000u * static_cast<uint32_t>(x / 32 + 1) + 0x22;
        }
    }
    Open();
    Draw();
    // Frame 10 (floating) with its top-left at (144 - 15, 114 - 15).
    EXPECT_EQ(Pixel(129, 99), 0x0B0011u);
    EXPECT_EQ(Pixel(158, 128), 0x0B0011u);
    EXPECT_EQ(Pixel(128, 99), 0u);
    SetKeys(0, Bits({KEY_SMILE}));
    Draw();
    // With the smile key held, red 0x13 = 19 means frame 18 is drawn instead.
    EXPECT_EQ(Pixel(129, 99), 0x130011u);
    Settings().HYPER = 1;
    SetKeys(0, 0);
    Frame();
    Draw();
    // After one frame with ice power, the same frame 10 is drawn, now from the icy sheet.
    EXPECT_EQ(Pixel(144, 114), 0x0B0022u);
}

TEST_F(BalloonTest, TellsTheMusicHowFarTheBananasAre) {
    CEventLog listener;
    SetBgmEventSink(&listener);
    Open();
    Frame();
    // Banana at cell (9, 6): centre (304, 208); the balloon at (144, 114).
    const std::vector<std::pair<int, double>> expected{{3, 160.0 * 160.0 + 94.0 * 94.0}, {4, 5.0}};
    EXPECT_EQ(listener.events, expected);
}

} // namespace
