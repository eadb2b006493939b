// What the player character does with what it touches: needles, ice and
// fire, ice balls, gear springs, eel pitchers, bananas, and the music
// events it sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/world/HobunFixture.h"

using namespace hobun_test;

namespace {

class HobunInteractTest : public HobunFixture {
protected:
    // Falling from cell (10, 2) of a 20 x 30 field with a floor far below.
    CHobun& InTheAir() {
        std::vector<std::string> rows(30, std::string(20, '.'));
        rows[0][0] = 'B';
        rows[2][10] = 'P';
        rows[29] = std::string(20, '#');
        return Start(rows);
    }
};

struct Placement {
    float dx, dy;
    bool touches;
};

TEST_F(HobunInteractTest, NeedleCloserThanSixteenPixelsIsAMiss) {
    // Touching means a distance under 16: (15.9, 0) and (11, 11), about 15.56, touch; 16 straight
    // out and (-12, 12), about 16.97, do not.
    const Placement cases[] = {
        {16.0f, 0.0f, false}, {15.9f, 0.0f, true}, {0.0f, -16.0f, false}, {11.0f, 11.0f, true}, {-12.0f, 12.0f, false},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        CHobun& hobun = OnTheFloor();
        MakeNeedle(X() + c.dx, Y() + c.dy);
        Frame();
        EXPECT_EQ(hobun.IsMissed(), c.touches);
        DestroyWorld();
    }
}

TEST_F(HobunInteractTest, NeedleMissEndsTheFrameBeforeIceCounts) {
    CHobun& hobun = OnTheFloor();
    MakeNeedle(X() + 10, Y());
    MakeIce(X() - 30, Y());
    // The needle touches and the ice sits in its 16 to 64 band, yet power stays 0, so the miss is
    // handled before the ice.
    Frame();
    EXPECT_TRUE(hobun.IsMissed());
    EXPECT_EQ(hobun.GetIcePower(), 0);
}

struct HeatCase {
    bool fire;
    float distance;
    int state;
    int icePower;
    bool forceKept;
};

TEST_F(HobunInteractTest, IceAndFireActByDistance) {
    // Ice freezes under 16 pixels and gives power 4 from 16 up to but not including 64; burning
    // fire kills under 16 and pushes away from 16 to 40; at 64 neither acts.
    const HeatCase cases[] = {
        {false, 10.0f, CHobun::kFrozen, 0, false},   {false, 16.0f, CHobun::kStanding, 4, false},
        {false, 30.0f, CHobun::kStanding, 4, false}, {false, 63.0f, CHobun::kStanding, 4, false},
        {false, 64.0f, CHobun::kStanding, 0, false}, {true, 10.0f, CHobun::kMissed, 0, true},
        {true, 16.0f, CHobun::kStanding, 0, true},   {true, 40.0f, CHobun::kStanding, 0, true},
        {true, 64.0f, CHobun::kStanding, 0, false},
    };
    for (const HeatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fire ? "fire " : "ice ") << c.distance);
        CHobun& hobun = OnTheFloor();
        if (c.fire) MakeFire(X() + c.distance, Y());
        else MakeIce(X() + c.distance, Y());
        Frame();
        EXPECT_EQ(Posture(hobun), c.state);
        EXPECT_EQ(hobun.GetIcePower(), c.icePower);
        float fx = 0.0f;
        float fy = 0.0f;
        hobun.GetForce(fx, fy);
        EXPECT_EQ(fx < 0.0f, c.forceKept) << "a fire to the right pushes left";
        if (c.state == CHobun::kFrozen) {
            // A freeze from ice starts the timer at 120 frames.
            EXPECT_EQ(hobun.GetTimer(), 120);
        }
        DestroyWorld();
    }
}

TEST_F(HobunInteractTest, TemperatureSumsEveryIceAndEveryBurningFire) {
    CHobun& hobun = OnTheFloor();
    // Each alone only gives ice power; together they freeze.
    MakeIce(X() - 20, Y());
    MakeIce(X() + 20, Y());
    MakeFire(X(), Y() - 10, false);
    Frame();
    EXPECT_EQ(hobun.GetState(), CHobun::kFrozen);
    // 2/400 matches a 1/20² share from each ice at 20 pixels, with the unlit fire adding nothing.
    EXPECT_FLOAT_EQ(hobun.GetTemperature(), 2.0f / 400.0f);
}

TEST_F(HobunInteractTest, FrozenCharacterIgnoresHeatUntilItThaws) {
    CHobun& hobun = OnTheFloor();
    world_test::CProbe* ice = MakeIce(X() + 10, Y());
    Frame();
    ASSERT_EQ(hobun.GetState(), CHobun::kFrozen);
    ice->Kill();
    // Frozen, the character does not feel the heat.
    MakeFire(X() - 10, Y());
    Frames(60);
    EXPECT_EQ(hobun.GetState(), CHobun::kFrozen);
    // The freeze timer drops by one each frame: 120 less 60 frames leaves 60, and the thaw comes
    // on frame 120.
    EXPECT_EQ(hobun.GetTimer(), 60);
    Frames(59);
    EXPECT_EQ(hobun.GetState(), CHobun::kFrozen);
    Frame();
    EXPECT_EQ(hobun.GetState(), CHobun::kMissed) << "thawed next to the fire";
}

TEST_F(HobunInteractTest, HeatPushBlocksTheKeyTowardTheFire) {
    struct Case {
        float dx, dy;
        int key;
        int state; // after one frame with the key held
    } cases[] = {
        {40.0f, 0.0f, KEY_RIGHT, CHobun::kStanding}, {40.0f, 0.0f, KEY_LEFT, CHobun::kRunning},
        {-40.0f, 0.0f, KEY_LEFT, CHobun::kStanding}, {-40.0f, 0.0f, KEY_RIGHT, CHobun::kRunning},
        {0.0f, -40.0f, KEY_JUMP, CHobun::kStanding}, {0.0f, 40.0f, KEY_JUMP, CHobun::kChargingJump},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " key " << c.key);
        CHobun& hobun = OnTheFloor();
        MakeFire(X() + c.dx, Y() + c.dy);
        Frame();
        Frame({c.key});
        EXPECT_EQ(Posture(hobun), c.state);
        DestroyWorld();
    }
}

TEST_F(HobunInteractTest, FireThatIsOutDoesNothing) {
    CHobun& hobun = OnTheFloor();
    MakeFire(X() + 10, Y(), false);
    // An unlit fire at 10 pixels neither kills nor blocks RIGHT, so three frames of RIGHT end in
    // running.
    Frames(3, {KEY_RIGHT});
    EXPECT_EQ(hobun.GetState(), CHobun::kRunning);
}

TEST_F(HobunInteractTest, LargeIceBallFreezesForEightFramesPerSize) {
    const struct {
        int size;
        float distance;
        bool freezes;
    } cases[] = {{11, 10.0f, true}, {16, 15.0f, true}, {10, 5.0f, false}, {16, 16.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " at " << c.distance);
        CHobun& hobun = OnTheFloor();
        new CBallDouble(X() + c.distance, Y(), c.size);
        Frame();
        EXPECT_EQ(hobun.IsFrozen(), c.freezes);
        if (c.freezes) {
            EXPECT_EQ(hobun.GetTimer(), c.size * 8);
        }
        DestroyWorld();
    }
}

TEST_F(HobunInteractTest, LiveGearSpringThrowsTheCharacterUpOrSideways) {
    struct Case {
        float dx, dy;
        int state;
        float vx, vy, lift;
    } cases[] = {
        {0.0f, 20.0f, CHobun::kInAir, 0.0f, -6.35f, 1.0f},   // under the feet
        {-20.0f, 0.0f, CHobun::kStanding, 10.0f, 0.0f, 0.0f}, // at the left
        {20.0f, 0.0f, CHobun::kStanding, -10.0f, 0.0f, 0.0f}, // at the right
        {40.0f, 0.0f, CHobun::kStanding, 0.0f, 0.0f, 0.0f},   // out of reach
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        CHobun& hobun = OnTheFloor();
        const float y = Y();
        new CSpringDouble(X() + c.dx, y + c.dy, false);
        // Clearing after the stage is built keeps only this frame's events, so one spring event is
        // expected within reach and none at 40.
        bgm.events.clear();
        Frame();
        EXPECT_EQ(Posture(hobun), c.state);
        EXPECT_EQ(hobun.GetVx(), c.vx);
        EXPECT_EQ(hobun.GetVy(), c.vy);
        // Thrown from below, the character also rises 1 pixel in that frame; from the sides only
        // vx changes, 10 away from the spring.
        EXPECT_EQ(Y(), y - c.lift);
        EXPECT_EQ(bgm.Of(CHobun::kEventGearSpring).size(), c.dx == 40.0f ? 0u : 1u);
        DestroyWorld();
    }
}

TEST_F(HobunInteractTest, FrozenGearSpringIsABlockToStandOnAndPushAgainst) {
    CHobun& hobun = InTheAir();
    const float x = X();
    new CSpringDouble(x, 200.0f, true);
    Frames(200);
    // Landing on the frozen spring leaves the centre 30 pixels above the spring's y of 200, with
    // no spring event.
    EXPECT_EQ(Y(), 170.0f);
    EXPECT_EQ(Posture(hobun), CHobun::kStanding);
    EXPECT_TRUE(hobun.IsOnGround());
    EXPECT_TRUE(bgm.Of(CHobun::kEventGearSpring).empty());
    DestroyWorld();

    for (const float side : {-20.0f, 20.0f}) {
        SCOPED_TRACE(side);
        CHobun& standing = OnTheFloor();
        const float start = X();
        new CSpringDouble(start + side, Y(), true);
        Frame();
        // A frozen spring at either side moves the position 10 pixels away in one frame while vx
        // stays 0: a spring at -20 gives start + 10.
        EXPECT_EQ(X(), start - side / 20.0f * 10.0f);
        EXPECT_EQ(standing.GetVx(), 0.0f);
        DestroyWorld();
    }
}

TEST_F(HobunInteractTest, OnlyASolidEelPitcherCarriesTheCharacter) {
    for (const bool solid : {true, false}) {
        SCOPED_TRACE(solid);
        CHobun& hobun = InTheAir();
        new CPitcherDouble(X(), 200.0f, solid);
        Frames(200);
        if (solid) {
            // A solid pitcher at y 200 holds the centre at 186, 14 above it; a non-solid one lets
            // the character fall past 220.
            EXPECT_EQ(Y(), 186.0f);
            EXPECT_EQ(Posture(hobun), CHobun::kStanding);
        } else {
            EXPECT_GT(Y(), 220.0f);
        }
        DestroyWorld();
    }
}

TEST_F(HobunInteractTest, JumpingUpThroughASolidEelPitcherIsNotCaught) {
    CHobun& hobun = OnTheFloor();
    const float ground = Y();
    new CPitcherDouble(X(), ground - 60, true);
    Frame({KEY_JUMP});
    float top = ground;
    for (int i = 0; i < 150; ++i) {
        Frame();
        top = std::min(top, Y());
    }
    EXPECT_LT(top, ground - 80) << "rising, the head is passed through";
    // ground - 74 is 14 above the pitcher at ground - 60, the same 14 as on the pitcher at 200.
    EXPECT_EQ(Y(), ground - 74) << "falling, it is stood on";
    EXPECT_EQ(Posture(hobun), CHobun::kStanding);
}

TEST_F(HobunInteractTest, PlayerReportsTheNearestBananaAndTheirMeanColumnOffset) {
    std::vector<std::string> rows(8, std::string(20, '.'));
    rows[0][0] = 'B';
    rows[6][13] = 'B';
    rows[6][10] = 'P';
    rows[7] = std::string(20, '#');
    CHobun& hobun = Start(rows);
    Frame();
    // (13, 6) has its centre at (432, 208), 96 and 2 pixels away.
    ASSERT_EQ(bgm.Of(CHobun::kEventNearestBanana).size(), 1u);
    // 9220 is 96² + 2², the squared distance from the player centre (336, 210).
    EXPECT_EQ(bgm.Of(CHobun::kEventNearestBanana)[0].value, 9220.0);
    ASSERT_EQ(bgm.Of(CHobun::kEventBananaOffset).size(), 1u);
    // Bananas sit at columns 0 and 13 and the player at column 10: (-10 + 3) / 2 gives -3.5.
    EXPECT_EQ(bgm.Of(CHobun::kEventBananaOffset)[0].value, -3.5);
    EXPECT_EQ(hobun.GetNearestBanana(), 9220.0f);
}

TEST_F(HobunInteractTest, BodyOfAnotherCharacterSendsNoEventsAndSeeksNoBananas) {
    OnTheFloor();
    // A second character built outside the stage and made a body; UpdateCell and Interact are then
    // called on it by hand.
    auto body = std::make_unique<CHobun>(5, 6);
    body->BecomeBody();
    float bx = 0.0f;
    float by = 0.0f;
    body->GetPos(bx, by);
    new CSpringDouble(bx, by + 20, false);
    Frame();
    // Events from the world frame are dropped, so only what the body's own Interact sends could
    // remain.
    bgm.events.clear();
    body->UpdateCell();
    body->Interact();
    EXPECT_EQ(body->GetState(), CHobun::kInAir);
    // The live spring under the body throws it just as it throws the player, with the same -6.35.
    EXPECT_EQ(body->GetVy(), -6.35f);
    EXPECT_TRUE(bgm.events.empty());
    EXPECT_EQ(body->GetNearestBanana(), 0.0f);
}

} // namespace
