// Ice zones and fires: what puts a fire out and for how long, the frames
// they animate through, what they draw and how they count in the heat.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/Interactions_PlayerStage.h"
#include "world/ClassList.h"
#include "world/Fire.h"
#include "world/Ice.h"
#include "world/IceBreath.h"
#include "world/SpriteSheets.h"

using namespace world_test;

namespace {

// A character that is frozen (or not) for as long as the test says.
class CStillCharacter : public CCharacter {
public:
    CStillCharacter(float px, float py, bool frozen) : frozen_(frozen) {
        SetType(kTypeCharacter);
        SetPos(px, py);
    }
    bool IsFrozen() const override { return frozen_; }
    bool IsMissed() const override { return false; }

private:
    bool frozen_;
};

// Sheet 5 with one colour per 64 x 64 frame: column in the red byte, row
// in the green byte.
uint32_t FrameColour(int column, int row) { return static_cast<uint32_t>(0x100000 * (column + 1) + 0x4000 * (row + 1) + 1); }

void MakeIceFireSheet() {
    CSurface& sheet = GetSpriteSheets().Get(CSpriteSheets::kIceFire);
    sheet.CreateSurface(1024, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 1024; ++x) sheet.Row(y)[x] = FrameColour(x / 64, y / 64);
    sheet.SetColorKey(255, 0, 255);
}

class IceFireTest : public ::testing::Test, public PlayerStage {
protected:
    CWorld& Screen() {
        MakeIceFireSheet();
        return Play(std::vector<std::string>(7, ".........."));
    }
};

TEST_F(IceFireTest, FrozenCharactersAndBallsWithinSixteenPixelsPutAFireOut) {
    Screen();
    const struct {
        const char* what;
        float dx, dy;
        bool out;
    } cases[] = {
        {"frozen", 15.0f, 0.0f, true},   {"frozen", 16.0f, 0.0f, false}, {"frozen", -11.0f, 11.0f, true},
        {"awake", 0.0f, 0.0f, false},    {"ball", 0.0f, -15.9f, true},   {"ball", 0.0f, 16.0f, false},
        {"frozen", 40.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        auto* fire = new CFire(4, 3); // centre (144, 112)
        const std::string what = c.what;
        CGameObject* other = what == "ball" ? static_cast<CGameObject*>(new CIceBreath(144 + c.dx, 112 + c.dy, 0, 0))
                                            : new CStillCharacter(144 + c.dx, 112 + c.dy, what == "frozen");
        AllObjects().UpdateCellPass();
        fire->Interact();
        EXPECT_EQ(fire->IsBurning(), !c.out) << c.what << " " << c.dx << "," << c.dy;
        EXPECT_EQ(fire->GetOutTimer(), c.out ? CFire::kOutFrames : 0);
        fire->Kill();
        other->Kill();
    }
}

TEST_F(IceFireTest, AFireStaysOutTwoHundredFramesAndASecondBallDoesNotExtendIt) {
    Screen();
    auto* fire = new CFire(4, 3);
    auto* ball = new CIceBreath(150, 112, 0, 0);
    AllObjects().UpdateCellPass();
    fire->Interact();
    ASSERT_FALSE(fire->IsBurning());
    for (int frame = 1; frame <= 100; ++frame) fire->Move();
    fire->Interact(); // the ball is still there
    EXPECT_EQ(fire->GetOutTimer(), 100);
    ball->Kill();
    for (int frame = 101; frame < 200; ++frame) {
        fire->Move();
        ASSERT_FALSE(fire->IsBurning()) << frame;
    }
    fire->Move();
    EXPECT_TRUE(fire->IsBurning());
}

TEST_F(IceFireTest, OnlyBurningFiresCountInTheHeat) {
    CWorld& world = Screen();
    new CIce(1, 1); // (48, 48)
    auto* fire = new CFire(6, 1); // (208, 48)
    // 40 pixels right of the ice and 120 left of the fire.
    EXPECT_FLOAT_EQ(world.Temperature(88, 48), 1.0f / 1600 - 1.0f / 14400);
    new CIceBreath(208, 48, 0, 0);
    AllObjects().UpdateCellPass();
    fire->Interact();
    EXPECT_FLOAT_EQ(world.Temperature(88, 48), 1.0f / 1600);
}

// Float sums depend on their order: every source is added one at a time,
// ice first, then burning fires, each in creation order, also past the
// blocks the world works the terms out in.
TEST_F(IceFireTest, HeatAddsEverySourceInListOrder) {
    CWorld& world = Screen();
    for (int i = 0; i < 150; ++i) {
        new CIce(i % 10, (i / 10) % 7);
        new CFire((i * 3) % 10, (i * 5) % 7);
    }
    for (int i = 0; i < 150; i += 7) ClassList(kClassIce).At(static_cast<size_t>(i))->Kill();
    const float points[][2] = {{3.25f, 7.5f}, {161.1f, 100.9f}, {300.7f, 20.3f}, {17.0f, 219.6f}};
    for (const auto& p : points) {
        float t = 0.0f, pushX = 0.0f, pushY = 0.0f;
        auto add = [&](const CGameObject& o, float sign) {
            float ox = 0.0f, oy = 0.0f;
            o.GetPos(ox, oy);
            const float dx = ox - p[0];
            const float dy = oy - p[1];
            const float inverse = 1.0f / (dx * dx + dy * dy);
            const float cube = inverse * std::sqrt(inverse);
            t += sign * inverse;
            pushX += sign * dx * cube;
            pushY += sign * dy * cube;
        };
        for (size_t i = 0; i < ClassList(kClassIce).Size(); ++i)
            if (const CGameObject* o = ClassList(kClassIce).At(i); o && o->IsAlive()) add(*o, 1.0f);
        for (size_t i = 0; i < ClassList(kClassFire).Size(); ++i)
            if (const CGameObject* o = ClassList(kClassFire).At(i); o && o->IsAlive()) add(*o, -1.0f);
        float forceX = 0.0f, forceY = 0.0f;
        EXPECT_EQ(world.Temperature(p[0], p[1], &forceX, &forceY), t) << p[0] << "," << p[1];
        EXPECT_EQ(forceX, pushX);
        EXPECT_EQ(forceY, pushY);
    }
}

// The characters of a frame feel the fires as they burn after the fires'
// Move and before their own Interact.
TEST_F(IceFireTest, CharactersFeelTheFiresAsTheyBurnBetweenTheFiresMoveAndInteract) {
    UseHobun();
    Play({"B.........", "..........", "..........", "..........", "....P.....", "##########", "##########"});
    MakeIceFireSheet();
    auto* fire = new CFire(8, 4);
    auto* ball = new CIceBreath(272, 144, 0, 0); // on the fire
    Frame();
    ASSERT_FALSE(fire->IsBurning()) << "put out in its own Interact";
    EXPECT_LT(Hobun().GetTemperature(), 0.0f) << "still burning when the player felt it";
    ball->Kill();
    int warmFrames = 0;
    while (fire->GetOutTimer() > 1) {
        Frame();
        if (Hobun().GetTemperature() != 0.0f) ++warmFrames;
    }
    EXPECT_EQ(warmFrames, 0);
    Frame();
    ASSERT_TRUE(fire->IsBurning());
    EXPECT_LT(Hobun().GetTemperature(), 0.0f) << "relit in its Move, before the player felt it";
}

TEST_F(IceFireTest, FiresAnimateOneFrameAtATimeWhenTheyGoOutAndRelight) {
    Screen();
    auto* fire = new CFire(4, 3);
    for (int frame = 0; frame < 40; ++frame) {
        fire->Animate();
        ASSERT_GE(fire->GetFrame(), 10);
        ASSERT_LE(fire->GetFrame(), 13);
    }
    auto* ball = new CIceBreath(144, 112, 0, 0);
    AllObjects().UpdateCellPass();
    fire->Interact();
    ball->Kill();
    // Down to 0-3 one step per frame, then it follows the flicker there.
    int previous = fire->GetFrame();
    int steps = 0;
    while (fire->GetFrame() > 3) {
        fire->Animate();
        ASSERT_EQ(fire->GetFrame(), previous - 1);
        previous = fire->GetFrame();
        ++steps;
    }
    EXPECT_GE(steps, 7);
    for (int frame = 0; frame < CFire::kOutFrames; ++frame) fire->Move();
    ASSERT_TRUE(fire->IsBurning());
    previous = fire->GetFrame();
    while (fire->GetFrame() < 10) {
        fire->Animate();
        ASSERT_EQ(fire->GetFrame(), previous + 1);
        previous = fire->GetFrame();
    }
}

TEST_F(IceFireTest, IceAndFireDrawTheirFrameCentredOnThemselves) {
    Screen();
    auto* ice = new CIce(2, 2);  // top-left of its picture at (48, 48)
    auto* fire = new CFire(7, 2); // at (208, 48)
    AllObjects().UpdateCellPass();
    for (int frame = 0; frame < 50; ++frame) {
        World().PostStep();
        Draw();
        ASSERT_GE(ice->GetFrame(), 4);
        ASSERT_LE(ice->GetFrame(), 7);
        ASSERT_EQ(Pixel(48, 48), FrameColour(7 - ice->GetFrame(), 0) & kRgb) << frame;
        ASSERT_EQ(Pixel(111, 111), FrameColour(7 - ice->GetFrame(), 0) & kRgb);
        ASSERT_EQ(Pixel(208, 48), FrameColour(15 - fire->GetFrame(), 1) & kRgb);
    }
    EXPECT_EQ(Pixel(47, 47), 0u);
}

} // namespace
