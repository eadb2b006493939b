// One frame of the world: pass order, camera, drawing and screen effects.
#include <gtest/gtest.h>

#include "common/GameFlags.h"
#include "tests/world/WorldFixture.h"
#include "world/ClassList.h"

using namespace world_test;

namespace {

// Each test gets fresh generated chip sheets from WorldFixture, together with a reset random
// generator, reset draw flags and reset keys, so pixels and logs start from a known state.
class WorldFrameTest : public ::testing::Test, public WorldFixture {
protected:
    // A 30 x 20 play layer, all chip 0, with the player start at (px, py).
    CWorld& BigWorld(int px, int py) {
        // The rows are indexed [y][x]. At 32 pixels per cell, 30 x 20 cells make a 960 x 640 map,
        // larger than the 320 x 224 view, so the camera has room to move.
        std::vector<std::string> rows(20, std::string(30, '.'));
        // 'P' is the builder legend's player start. The fixture turns it into a CTestCharacter
        // named "player".
        rows[py][px] = 'P';
        // The chip sheets and the stage both go into the collection before Build reads it.
        AddChipSheets();
        AddStage(rows);
        return Build();
    }
};

// The expected logs show which classes take part in which pass. Banana only interacts. Ice, stars
// and wind only animate. The player comes first in every pass.
TEST_F(WorldFrameTest, StepAndPostStepVisitClassesInTheirFixedOrder) {
    BigWorld(1, 1);
    const struct {
        int objectClass;
        int type;
        const char* name;
    } probes[] = {
        {kClassFire, CGameObject::kTypeFire, "fire"},          {kClassIceBreath, CGameObject::kTypeIceBreath, "breath"},
        {kClassNeedle, CGameObject::kTypeNeedle, "needle"},    {kClassMrFrame, CGameObject::kTypeCharacter, "frame"},
        {kClassGearSpring, CGameObject::kTypeGearSpring, "gear"}, {kClassEelPitcher, CGameObject::kTypeEelPitcher, "eel"},
        {kClassBanana, CGameObject::kTypeBanana, "banana"},    {kClassIce, CGameObject::kTypeIce, "ice"},
        {kClassStarBurst, CGameObject::kTypeStarBurst, "stars"}, {kClassWind, CGameObject::kTypeWind, "wind"},
    };
    // The probes are neither kept nor deleted by the test. The logs show the world's lists
    // visiting them.
    for (const auto& p : probes) new CProbe(p.objectClass, p.type, 100, 100, p.name);
    auto* dead = new CProbe(kClassNeedle, CGameObject::kTypeNeedle, 100, 100, "dead");
    // "dead" appears in no expected log, so Step and PostStep both skip an object once it is
    // killed.
    dead->Kill();
    // The log is cleared before each pass so that it holds that pass's entries only.
    CallLog().clear();
    World().Step();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{
                             "Move:player", "Move:eel", "Move:gear", "Move:frame", "Move:needle", "Move:breath",
                             "Move:fire", "Interact:player", "Interact:banana", "Interact:eel", "Interact:gear",
                             "Interact:frame", "Interact:needle", "Interact:breath", "Interact:fire"}));
    CallLog().clear();
    World().PostStep();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Animate:player", "Animate:eel", "Animate:gear", "Animate:frame",
                                                   "Animate:needle", "Animate:breath", "Animate:ice", "Animate:fire",
                                                   "Animate:stars", "Animate:wind"}));
}

// The draw order differs from the step order. With the view at cells 0..10 x 0..7, each list is
// queried with its own margin. Stars at cell 13 are drawn (10 + 3) but those at 14 are not. Ice at
// row 8 is drawn (7 + 1) but not at row 9. A needle at (10, 7) is drawn but not at (11, 7). Banana
// behaves the same way at rows 3 and 8. Wind, eel and frame sit in the far corner (29, 19) and are
// still drawn.
TEST_F(WorldFrameTest, DrawOrderAndQueryMarginsDecideWhatIsDrawn) {
    BigWorld(1, 1); // camera rests at (0, 0): cells 0..10 x 0..7 are visible
    struct Placed {
        int objectClass, type;
        float cx, cy;
        const char* name;
    };
    const Placed placed[] = {
        {kClassWind, CGameObject::kTypeWind, 29, 19, "wind"},            // whole list
        {kClassStarBurst, CGameObject::kTypeStarBurst, 13, 2, "stars"}, // margin 3
        {kClassStarBurst, CGameObject::kTypeStarBurst, 14, 2, "far-stars"},
        {kClassIceBreath, CGameObject::kTypeIceBreath, 11, 8, "breath"}, // margin 1
        {kClassFire, CGameObject::kTypeFire, 11, 0, "fire"},
        {kClassIce, CGameObject::kTypeIce, 0, 8, "ice"},
        {kClassIce, CGameObject::kTypeIce, 0, 9, "far-ice"},
        {kClassEelPitcher, CGameObject::kTypeEelPitcher, 29, 19, "eel"}, // whole list
        {kClassNeedle, CGameObject::kTypeNeedle, 10, 7, "needle"},      // margin 0
        {kClassNeedle, CGameObject::kTypeNeedle, 11, 7, "far-needle"},
        {kClassGearSpring, CGameObject::kTypeGearSpring, 11, 8, "gear"},
        {kClassMrFrame, CGameObject::kTypeCharacter, 29, 19, "frame"},   // whole list
        {kClassBanana, CGameObject::kTypeBanana, 3, 3, "banana"},
        {kClassBanana, CGameObject::kTypeBanana, 3, 8, "far-banana"},
    };
    // Multiplying by 32 and adding 16 puts each probe at the centre of its cell.
    for (const Placed& p : placed) new CProbe(p.objectClass, p.type, p.cx * 32 + 16, p.cy * 32 + 16, p.name);
    // This runs so that the cell-based queries of Draw find the newly placed probes.
    AllObjects().UpdateCellPass();
    CallLog().clear();
    Draw();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Draw:banana", "Draw:frame", "Draw:player", "Draw:gear",
                                                   "Draw:needle", "Draw:eel", "Draw:ice", "Draw:fire", "Draw:breath",
                                                   "Draw:stars", "Draw:wind"}));
}

// The focus starts at 336, the centre of cell 10, and halves its distance to the target each
// PostStep. Toward 400 it goes 336 → 368 → 384 → 392 → 396 → 398.
TEST_F(WorldFrameTest, FocusMovesHalfwayToTheTargetEachFrame) {
    CWorld& world = BigWorld(10, 10);
    CTestCharacter* player = Player();
    player->overrideTarget = true;
    player->targetX = 336 + 64;
    player->targetY = 338;
    const float expected[] = {368, 384, 392, 396, 398};
    for (float x : expected) {
        world.PostStep();
        float fx = 0;
        float fy = 0;
        world.GetCameraFocus(fx, fy);
        EXPECT_EQ(fx, x);
        EXPECT_EQ(fy, 338.0f);
    }
    int tx = 0;
    int ty = 0;
    // The target is reported as given, even though the focus has not reached it yet.
    world.GetCameraTarget(tx, ty);
    EXPECT_EQ(tx, 400);
}

// After the focus settles, the offset keeps the view inside the map. For x it is 400 − 160 = 240
// in the first case. It is clamped to 0 at the left and to 960 − 320 = 640 at the right. For y the
// clamp is 0..416, so 700 gives 416.
TEST_F(WorldFrameTest, CameraOffsetIsLimitedToTheMap) {
    CWorld& world = BigWorld(10, 10);
    CTestCharacter* player = Player();
    player->overrideTarget = true;
    const struct {
        int tx, ty, camX, camY;
    } cases[] = {
        {400, 300, 240, 186}, {0, 0, 0, 0}, {5000, 5000, 30 * 32 - 320, 20 * 32 - 224}, {-500, 700, 0, 416},
    };
    for (const auto& c : cases) {
        player->targetX = c.tx;
        player->targetY = c.ty;
        // Forty halvings are enough for the focus to settle on the target before the offset is
        // read.
        for (int i = 0; i < 40; ++i) world.PostStep();
        int camX = -1;
        int camY = -1;
        world.GetCameraOffset(camX, camY);
        EXPECT_EQ(camX, c.camX) << c.tx;
        EXPECT_EQ(camY, c.camY) << c.ty;
        int sx = 100;
        int sy = 100;
        // ToScreen subtracts the camera offset scaled per axis and truncated. For example, camX
        // 240 at 0.5 gives 100 − 120 = −20.
        world.ToScreen(sx, sy, 0.5f, 0.25f);
        EXPECT_EQ(sx, 100 - static_cast<int>(c.camX * 0.5f));
        EXPECT_EQ(sy, 100 - static_cast<int>(c.camY * 0.25f));
    }
}

// A 10 x 7 map is exactly 320 x 224, so the offset stays (0, 0) even after the player moves 500
// pixels right. The 240-row screen keeps its lower 16 rows empty.
TEST_F(WorldFrameTest, ScreenFitsATenBySevenMapExactly) {
    AddChipSheets();
    AddStage({"##.....P..", "..........", "..........", "..........", "..........", "..........", ".........#"});
    // Layer 0 (second argument) is filled with chip 5, so it shows through wherever layer 1 has
    // the keyed chip 0.
    Builder().SetLayerCells(0, 0, 10, 7, std::vector<uint8_t>(70, 5));
    // Layer 2 is all chip 0, the colour key, so the front layer covers nothing.
    Builder().SetLayerCells(0, 2, 10, 7, std::vector<uint8_t>(70, 0));
    CWorld& world = Build();
    Player()->vx = 50;
    for (int i = 0; i < 10; ++i) Frame();
    int camX = -1;
    int camY = -1;
    world.GetCameraOffset(camX, camY);
    EXPECT_EQ(camX, 0);
    EXPECT_EQ(camY, 0);
    Draw();
    EXPECT_EQ(Pixel(0, 0), ChipColour(1, 1));
    EXPECT_EQ(Pixel(319, 223), ChipColour(1, 1));
    EXPECT_EQ(Pixel(100, 100), ChipColour(0, 5)) << "layer 0 behind the keyed chip 0";
    EXPECT_EQ(Pixel(100, 230), 0u) << "below the map's 224 rows";
}

TEST_F(WorldFrameTest, BackLayerScrollsByItsParallaxFactor) {
    // Layer 1 is 30 wide, layer 0 20 wide: factor (20 - 10) / (30 - 10) = 0.5.
    std::vector<std::string> rows(7, std::string(30, '.'));
    // Starting at the right edge forces the camera to its right limit before the first draw.
    rows[3][29] = 'P';
    AddChipSheets();
    AddStage(rows);
    std::vector<uint8_t> back(20 * 7);
    for (int cx = 0; cx < 20; ++cx)
        for (int cy = 0; cy < 7; ++cy) back[cx + cy * 20] = static_cast<uint8_t>(16 + cx);
    Builder().SetLayerCells(0, 0, 20, 7, back);
    CWorld& world = Build();
    int camX = -1;
    int camY = -1;
    world.GetCameraOffset(camX, camY);
    // This is an ASSERT so that the pixel checks below never run with the camera somewhere else.
    ASSERT_EQ(camX, 30 * 32 - 320);
    Draw();
    // The back layer moved by 320 pixels: column 10 at the left edge.
    EXPECT_EQ(Pixel(0, 10), ChipColour(0, 16 + 10));
    // The right screen edge is 9 columns further on: back column 10 + 9 = 19.
    EXPECT_EQ(Pixel(319, 10), ChipColour(0, 16 + 19));
}

TEST_F(WorldFrameTest, FrontLayerScalesCellPositionsAndSmallLayersStayInside) {
    std::vector<std::string> rows(7, std::string(30, '.'));
    rows[3][29] = 'P';
    AddChipSheets();
    AddStage(rows);
    // A 2 x 2 front layer: its factor is negative; nothing outside it is read.
    Builder().SetLayerCells(0, 2, 2, 2, {7, 7, 7, 7});
    Builder().SetLayerCells(0, 0, 3, 1, {9, 9, 9});
    Build();
    Draw();
    // fx = (2 - 10) / 20 = -0.4: cell (1, 0) sits at trunc(32 * -0.4) + trunc(640 * 0.4) = 243.
    // Front factor (2 - 10) / 20 = -0.4: cell 1 at trunc(32 * -0.4) + 256 = 244,
    // cell 0 at 256. Back factor (3 - 10) / 20 = -0.35: cells at 224, 256, 288.
    EXPECT_EQ(Pixel(243, 5), ChipColour(0, 9));
    EXPECT_EQ(Pixel(244, 5), ChipColour(2, 7));
    EXPECT_EQ(Pixel(287, 5), ChipColour(2, 7));
    EXPECT_EQ(Pixel(288, 5), ChipColour(0, 9));
    // Pixel 220 lies left of the back layer's first cell at 224 and left of the front layer, so
    // nothing is drawn and it stays 0.
    EXPECT_EQ(Pixel(220, 5), 0u);
}

// In drawMethod, bit 1 mirrors left to right, bit 2 turns the picture upside down, and bit 4
// inverts RGB. The cases combine the bits (5 = mirror + invert, 3 = mirror + flip). The flipped
// 224-row map lands 16 rows up, so top row 0 ends at 239 − 16 = 223.
TEST_F(WorldFrameTest, DrawMethodFlagsMirrorFlipAndNegate) {
    AddChipSheets();
    AddStage({"#.....P...", "..........", "..........", "..........", "..........", "..........", ".........."});
    Build();
    const uint32_t chip = ChipColour(1, 1);
    const struct {
        int flags;
        int x, y;
        uint32_t colour;
    } cases[] = {
        {0, 0, 0, chip},
        {1, 319, 0, chip},                       // mirrored to the right edge
        {1, 0, 0, ChipColour(1, 0)},
        {2, 0, 239 - 16, chip},                  // upside down, raised by 16 rows
        {2, 0, 0, ChipColour(1, 0)},
        {4, 0, 0, ~chip & kRgb},                 // inverted
        {4, 100, 100, ~ChipColour(1, 0) & kRgb},
        {5, 319, 0, ~chip & kRgb},
        {3, 319, 239 - 16, chip},
    };
    for (const auto& c : cases) {
        // The flags are process-wide. The fixture resets them for the next test.
        g_gameFlags.drawMethod = c.flags;
        Draw();
        EXPECT_EQ(Pixel(c.x, c.y), c.colour) << "flags " << c.flags << " at " << c.x << "," << c.y;
    }
}

// Only cells whose chip has hit bits get markers. Pixel 50 lies in cell 1, a '.' chip 0, so it
// keeps its plain colour.
TEST_F(WorldFrameTest, HitOverlayMixesOverCellsWithHitBits) {
    AddChipSheets();
    AddStage({"#.....P...", "..........", "..........", "..........", "..........", "..........", ".........."});
    Build();
    Draw(false);
    const uint32_t plain = Pixel(5, 5);
    Draw(true);
    EXPECT_NE(Pixel(5, 5), plain) << "the solid chip gets markers";
    EXPECT_EQ(Pixel(50, 5), ChipColour(1, 0)) << "chip 0 has no hit bits";
}

TEST_F(WorldFrameTest, TemperatureViewShowsIceAndBurningFires) {
    // With the offsets at (0, 0), screen pixels and world pixels coincide, so source positions can
    // be used as screen positions.
    CWorld& world = BigWorld(4, 3); // the view's offsets are (0, 0)
    auto* ice = new CProbe(kClassIce, CGameObject::kTypeIce, 50, 50, "ice");
    auto* fire = new CProbe(kClassFire, CGameObject::kTypeFire, 250, 50, "fire");
    CSurface& screen = Draw();
    world.DrawTemperature(screen);
    // At 10 pixels from the ice the temperature is about 1/100, above 1/256 (16²), which gives
    // dark cyan. At 40 pixels it is 1/1600, between 1/256 and 1/4096 (64²), which gives plain
    // cyan.
    EXPECT_EQ(Pixel(50 + 10, 50), 0x008080u) << "within 16 of ice";
    EXPECT_EQ(Pixel(50 + 40, 50), 0x00FFFFu) << "within 64 of ice";
    EXPECT_EQ(Pixel(150, 150), 0u);
    EXPECT_EQ(Pixel(250 + 10, 50), 0x800000u) << "within 16 of fire";
    EXPECT_EQ(Pixel(250 + 40, 50), 0xFF0000u) << "within 64 of fire";
    fire->burning = false;
    world.DrawTemperature(screen);
    EXPECT_EQ(Pixel(250 + 10, 50), 0u) << "a fire that is out does not count";
    float forceX = 0;
    float forceY = 0;
    const float t = world.Temperature(60, 50, &forceX, &forceY);
    // With the fire out, only the ice counts: distance 10 gives 1/10² = 1/100.
    EXPECT_FLOAT_EQ(t, 1.0f / 100);
    // The force equals −dx/d³. With dx = 10 and d = 10 that is −10/1000.
    EXPECT_FLOAT_EQ(forceX, -10.0f / 1000) << "pulled toward the ice";
    EXPECT_EQ(forceY, 0.0f);
    (void)ice;
}

// The view sums a row at a time; every pixel must still land in the band
// that the per-point sum gives, also between sources and at odd offsets.
TEST_F(WorldFrameTest, TemperatureViewMatchesThePointSumEverywhere) {
    CWorld& world = BigWorld(4, 3);
    new CProbe(kClassIce, CGameObject::kTypeIce, 37.5f, 61.25f, "ice");
    new CProbe(kClassIce, CGameObject::kTypeIce, 140, 90, "ice");
    new CProbe(kClassFire, CGameObject::kTypeFire, 121.75f, 77, "fire");
    new CProbe(kClassFire, CGameObject::kTypeFire, 300, 200, "fire");
    CSurface& screen = Draw();
    world.DrawTemperature(screen);
    int mismatches = 0;
    for (int y = 0; y < 224; ++y)
        for (int x = 0; x < 320; ++x) {
            const float t = world.Temperature(float(x), float(y));
            // These are the same bands as in the previous test. Ice gives positive sums and
            // burning fire negative ones. Within ±1/4096 the pixel stays black.
            const uint32_t expected = t > 1.0f / 256     ? 0x008080u
                                      : t > 1.0f / 4096  ? 0x00FFFFu
                                      : t >= -1.0f / 4096 ? 0u
                                      : t >= -1.0f / 256  ? 0xFF0000u
                                                          : 0x800000u;
            // Every mismatch is counted, but only the first four are reported, so one wrong band
            // does not flood the output.
            if (Pixel(x, y) != expected && ++mismatches < 5) ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(mismatches, 0);
}

// Once the killed player is purged, GetPlayer is null and IsPlayerMissed is false. A frame and a
// draw must then still run without a player.
TEST_F(WorldFrameTest, PurgeForgetsADeadPlayer) {
    CWorld& world = BigWorld(2, 2);
    EXPECT_FALSE(world.IsPlayerMissed());
    Player()->Miss();
    EXPECT_TRUE(world.IsPlayerMissed());
    world.GetPlayer()->Kill();
    world.PurgeDead();
    EXPECT_EQ(world.GetPlayer(), nullptr);
    EXPECT_FALSE(world.IsPlayerMissed());
    Frame();
    Draw();
}

// Building a second time replaces the world. GetWorld follows the newest one and is null again
// once it is destroyed.
TEST_F(WorldFrameTest, PreviewWorldIsNotLive) {
    std::vector<std::string> rows(7, std::string(10, '.'));
    AddStage(rows);
    EXPECT_FALSE(Build(0, false).IsLive());
    EXPECT_TRUE(Build(0, true).IsLive());
    EXPECT_EQ(GetWorld(), &World());
    DestroyWorld();
    EXPECT_EQ(GetWorld(), nullptr);
}

} // namespace
