// What is seen of the player character: where the camera looks, which
// frame is drawn from which sheet, and the heat mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/HobunFixture.h"
#include "world/WorldMath.h"

using namespace hobun_test;

namespace {

// Every test here uses the 30-cell-wide field, live unless a test passes false.
class HobunViewTest : public HobunFixture {
protected:
    // A field 30 cells wide, so that the camera can follow a run.
    CHobun& OnTheFloor(bool live = true) { return HobunFixture::OnTheFloor(30, live); }
    // GetLook fills both axes; only the vertical one is returned.
    int LookY() {
        int lx = 0;
        int ly = 0;
        Hobun().GetLook(lx, ly);
        return ly;
    }
    // The colour drawn at (dx, dy) from the character's sprite corner.
    uint32_t DrawnAt(int dx, int dy) {
        // Draw runs before the pixel is read, so the colour comes from the current frame's sprite.
        Draw();
        return Pixel(Hobun().GetScreenX() + dx, Hobun().GetScreenY() + dy);
    }
};

TEST_F(HobunViewTest, LookEasesTowardTheLastDirectionChosen) {
    OnTheFloor();
    // The look moves 1 per frame, so 10 frames of UP give -10.
    Frames(10, {KEY_UP});
    EXPECT_EQ(LookY(), -10);
    int tx = 0;
    int ty = 0;
    World().GetCameraTarget(tx, ty);
    // With the look at -10, the camera target sits 10 above the body's y of 210, at 200.
    EXPECT_EQ(tx, 336);
    EXPECT_EQ(ty, 200);
    Frames(5);
    EXPECT_EQ(LookY(), -15) << "the look keeps going where it was sent";
    Frames(5, {KEY_DOWN});
    EXPECT_EQ(LookY(), -5) << "twice as fast while coming back across the centre";
    Frames(3, {KEY_UP, KEY_DOWN});
    // With both keys held the look moves 1 per frame toward down, from -5 to -2.
    EXPECT_EQ(LookY(), -2);
    Frames(60, {KEY_UP});
    // The look stops at -50 however long UP is held.
    EXPECT_EQ(LookY(), -50);
}

TEST_F(HobunViewTest, LookingAgainstTheRunMovesTheLookFaster) {
    CHobun& hobun = OnTheFloor();
    Frames(30, {KEY_RIGHT});
    int lookX = 0;
    int lookY = 0;
    hobun.GetLook(lookX, lookY);
    EXPECT_EQ(lookX, 30);
    // Still moving right: against the speed and across the centre.
    Frame({KEY_LEFT});
    ASSERT_GT(hobun.GetVx(), 0.0f);
    hobun.GetLook(lookX, lookY);
    // One frame of LEFT while still moving right takes the look from 30 to 27, 3 in one frame.
    EXPECT_EQ(lookX, 27);
}

TEST_F(HobunViewTest, PreviewCameraFollowsTheBodyWithoutLooking) {
    OnTheFloor(false);
    Frames(10, {KEY_UP, KEY_RIGHT});
    int tx = 0;
    int ty = 0;
    World().GetCameraTarget(tx, ty);
    EXPECT_EQ(tx, 336);
    // In preview the target is the body's own centre, and UP leaves the look at 0.
    EXPECT_EQ(ty, 210);
    EXPECT_EQ(LookY(), 0);
}

TEST_F(HobunViewTest, SpriteIsDrawnCentredOnTheBodyOneRowHigh) {
    OnTheFloor();
    Frame();
    Draw();
    int camX = 0;
    int camY = 0;
    World().GetCameraOffset(camX, camY);
    EXPECT_EQ(Hobun().GetScreenX(), 336 - 16 - camX);
    // The sprite's corner is 16 left of and 15 above the body centre, less the camera offset.
    EXPECT_EQ(Hobun().GetScreenY(), 210 - 15 - camY);
    EXPECT_EQ(DrawnAt(0, 0), FrameColour(false, 0, 0));
    // (0, 0) and (31, 31) both show frame 0, so the sprite is 32 by 32.
    EXPECT_EQ(DrawnAt(31, 31), FrameColour(false, 0, 0));
}

TEST_F(HobunViewTest, SmileKeyShowsTheSmileWhileStanding) {
    OnTheFloor();
    Frame({KEY_SMILE});
    EXPECT_EQ(DrawnAt(16, 16), FrameColour(false, 18, 0));
    Frame();
    EXPECT_EQ(DrawnAt(16, 16), FrameColour(false, 0, 0));
}

TEST_F(HobunViewTest, RunningCyclesThroughItsFramesFacingTheWayItRuns) {
    OnTheFloor();
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 12; ++i) {
        Frame({KEY_RIGHT});
        drawn.push_back(DrawnAt(16, 16));
    }
    std::vector<uint32_t> expected;
    // Frames run 3 up to 8 and back down, mirrored for facing right.
    for (const int f : {3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2}) expected.push_back(FrameColour(false, f, CHobun::kRight));
    EXPECT_EQ(drawn, expected);
}

TEST_F(HobunViewTest, ChargeFramesShowTheJumpToCome) {
    OnTheFloor();
    const struct {
        int frames;
        int frame;
    } steps[] = {{1, 24}, {6, 24}, {1, 11}, {13, 11}, {1, 25}, {39, 25}, {1, 12}};
    for (const auto& s : steps) {
        Frames(s.frames, {KEY_JUMP});
        EXPECT_EQ(DrawnAt(16, 16), FrameColour(false, s.frame, 0)) << s.frame;
    }
}

TEST_F(HobunViewTest, IcePowerDrawsFromTheIceSheet) {
    Settings().HYPER = 1;
    OnTheFloor();
    Frame();
    EXPECT_EQ(DrawnAt(16, 16), FrameColour(true, 0, 0));
}

TEST_F(HobunViewTest, HeatMarkFollowsNearAFireAndFlickersEveryTwentyFrames) {
    OnTheFloor();
    MakeFire(X() - 40, Y());
    Frame();
    ASSERT_LT(Hobun().GetTemperature(), -1.0f / 4096);
    // The mark is 64 pixels wide and starts 16 left of the sprite.
    EXPECT_EQ(DrawnAt(-10, 5), FrameColour(false, 0, 3));
    EXPECT_EQ(DrawnAt(40, 5), FrameColour(false, 1, 3));
    Frames(19);
    EXPECT_EQ(Hobun().GetHeatCounter(), 20);
    // At a heat counter of 20 the left half switches to frame 2; 20 frames later it is back to
    // frame 0.
    EXPECT_EQ(DrawnAt(-10, 5), FrameColour(false, 2, 3));
    Frames(20);
    EXPECT_EQ(DrawnAt(-10, 5), FrameColour(false, 0, 3));
}

TEST_F(HobunViewTest, NoHeatMarkAwayFromFire) {
    OnTheFloor();
    Frame();
    EXPECT_NE(DrawnAt(-10, 5), FrameColour(false, 0, 3));
}

} // namespace
