// Wind strips as objects: how many dots, where they start, how they drift
// and wrap round, and where they are drawn.
#include <gtest/gtest.h>

#include <map>

#include "common/Random.h"
#include "tests/world/Interactions_PlayerStage.h"
#include "world/ClassList.h"
#include "world/Wind.h"

using namespace world_test;

namespace {

class WindDotsTest : public ::testing::Test, public WorldFixture {
protected:
    // A 10 x 7 stage of empty cells, so no strip objects come from the map and only the CWind
    // objects a test creates are alive.
    CWorld& EmptyScreen() {
        AddStage(std::vector<std::string>(7, ".........."));
        return Build();
    }

    // Live wind strips in class-list order; the list can hold null or dead entries, and these are
    // skipped.
    std::vector<CWind*> Strips() {
        std::vector<CWind*> strips;
        CObjectList& list = ClassList(kClassWind);
        for (size_t i = 0; i < list.Size(); ++i)
            if (list.At(i) != nullptr && list.At(i)->IsAlive()) strips.push_back(static_cast<CWind*>(list.At(i)));
        return strips;
    }
};

TEST_F(WindDotsTest, DotCountFollowsLengthAndStrength) {
    EmptyScreen();
    const struct {
        int length;
        float v;
        size_t dots;
    } cases[] = {{10, 1.0f, 5}, {10, -2.0f, 10}, {3, 1.0f, 1}, {1, 1.0f, 0}, {0, 3.0f, 0}, {4, 0.5f, 0}};
    // The expected counts match half the length, rounded down, times the whole part of |v|. For
    // example, 10 cells at -2 give 5 x 2 = 10 and 3 cells at 1 give 1, while 4 cells at 0.5 give
    // none. A strip with no dots is not alive.
    for (const auto& c : cases) {
        auto* wind = new CWind(2, 3, c.length, c.v);
        EXPECT_EQ(wind->GetDots().size(), c.dots) << c.length << " " << c.v;
        EXPECT_EQ(wind->IsAlive(), c.dots > 0) << c.length << " " << c.v;
        // Strip bounds are in pixels: left is cx * 32 = 64, right is (cx + length) * 32, and the
        // position's y is cy * 32 = 96.
        EXPECT_EQ(wind->GetLeft(), 64.0f);
        EXPECT_EQ(wind->GetRight(), static_cast<float>((2 + c.length) * 32));
        EXPECT_EQ(PosY(*wind), 96.0f);
    }
}

TEST_F(WindDotsTest, DotsDrawTheGeneratorInOrderAndStayInTheirStrip) {
    EmptyScreen();
    // The world's generator and a separate twister share seed 77, so each dot must use exactly
    // four draws, in the order x, row, colour, speed, with no other draw in between.
    SeedRandom(77);
    CMersenneTwister expected(77);
    const CWind& wind = *new CWind(1, 2, 4, -2.0f);
    ASSERT_EQ(wind.GetDots().size(), 4u);
    for (const CWind::Dot& dot : wind.GetDots()) {
        // The strip spans 4 cells, so x lies in 32 + [0, 128) and the row offset lies within one
        // 32-pixel cell.
        EXPECT_EQ(dot.x, 32.0f + static_cast<float>(expected.Next() % 128));
        EXPECT_EQ(dot.rowOffset, static_cast<int>(expected.Next() % 32));
        EXPECT_EQ(dot.colour, static_cast<int>(expected.Next() % 2));
        // The speed factor lies in [0.5, 1.5), so at v = -2 every speed falls between -3 and -1.
        EXPECT_EQ(dot.speed, (static_cast<float>(expected.Next() % 4096) / 4096.0f + 0.5f) * -2.0f);
        EXPECT_LE(dot.speed, -1.0f);
        EXPECT_GE(dot.speed, -3.0f);
    }
}

TEST_F(WindDotsTest, ADotLeavingOneEndComesBackAtTheOtherInANewRow) {
    EmptyScreen();
    for (float v : {2.0f, -2.0f}) {
        CWind& wind = *new CWind(0, 1, 2, v); // two dots on 64 pixels
        int wraps = 0;
        for (int frame = 0; frame < 200; ++frame) {
            const std::vector<CWind::Dot> before = wind.GetDots();
            wind.Animate();
            for (size_t i = 0; i < before.size(); ++i) {
                const CWind::Dot& now = wind.GetDots()[i];
                ASSERT_GE(now.x, 0.0f);
                ASSERT_LE(now.x, 64.0f);
                const float moved = before[i].x + before[i].speed;
                // A dot that did not wrap moved by exactly its old speed and kept its row.
                if (moved == now.x) {
                    EXPECT_EQ(now.rowOffset, before[i].rowOffset);
                    continue;
                }
                ++wraps;
                // A wrap shifts the dot by the full 64-pixel strip width, against the wind's
                // direction, and its speed keeps the wind's sign.
                EXPECT_EQ(now.x, v > 0 ? moved - 64.0f : moved + 64.0f);
                EXPECT_EQ(now.speed > 0, v > 0);
            }
        }
        // 200 frames at 1 to 3 pixels per frame cross 64 pixels often.
        EXPECT_GT(wraps, 6) << v;
    }
}

TEST_F(WindDotsTest, StagesMakeOneStripObjectPerWindyStripEndingBeforeARightWall) {
    std::vector<uint8_t> hits(240, 0);
    // Chip 'a' gets the hit value 8, the right wall alone.
    hits['a'] = 8; // right wall only
    Builder().SetHits(hits);
    std::vector<std::string> rows(7, "..........");
    // Row 1 has two right sources, and its strip is cut at the wall in column 4. Row 3 has a left
    // source before the stopper in column 5, then a left and a right source that cancel.
    rows[1] = ">>..a.....";
    rows[3] = "<....|..<>";
    AddStage(rows);
    CWorld& world = Build();
    const std::vector<CWind*> strips = Strips();
    ASSERT_EQ(strips.size(), 2u);
    // Strips come out in scan order, so row 1's strip comes first.
    EXPECT_EQ(strips[0]->GetLeft(), 0.0f);
    EXPECT_EQ(strips[0]->GetRight(), 128.0f); // the wall cell is not counted
    EXPECT_EQ(strips[0]->GetValue(), 2.0f);
    EXPECT_EQ(world.GetWind(4, 1), 2.0f);
    EXPECT_EQ(world.GetWind(5, 1), 0.0f);
    EXPECT_EQ(strips[1]->GetRight(), 160.0f);
    EXPECT_EQ(strips[1]->GetValue(), -1.0f);
    EXPECT_EQ(PosY(*strips[1]), 96.0f);
    // Left and right sources after the stopper cancel out: no object.
    EXPECT_EQ(world.GetWind(8, 3), 0.0f);
}

TEST_F(WindDotsTest, DotsAreDrawnOpaqueInTheirColourAtTheirPlace) {
    AddChipSheets(); // chip 0 draws magenta under the dots
    AddStage(std::vector<std::string>(7, ".........."));
    Build();
    // A strip on row 2 across all 10 cells at strength 2 gets 5 x 2 = 10 dots, drawn at y = 64 +
    // row offset.
    auto* wind = new CWind(0, 2, 10, 2.0f);
    Draw();
    ASSERT_EQ(wind->GetDots().size(), 10u);
    std::map<std::pair<int, int>, uint32_t> lastDrawn; // a later dot covers an earlier one
    for (const CWind::Dot& dot : wind->GetDots())
        lastDrawn[{static_cast<int>(dot.x), 64 + dot.rowOffset}] = (dot.colour & 1) ? 0xFFFFFFu : 0u;
    // Dots draw white for an odd colour and black for an even one, opaque over the magenta chip 0.
    // Row 0 holds no dots, so (5, 10) still shows layer 1's chip 0.
    for (const auto& [place, colour] : lastDrawn) EXPECT_EQ(Pixel(place.first, place.second), colour) << place.first;
    EXPECT_EQ(Pixel(5, 10), ChipColour(1, 0));
}

// With the camera scrolled half a cell both ways, strips that cross an edge
// of the screen still draw the dots that land on it.
TEST_F(WindDotsTest, StripsAcrossTheScreenEdgesDrawTheirVisibleDots) {
    AddChipSheets();
    std::vector<std::string> rows(20, std::string(30, '.'));
    // The player starts 5 and 7 pixels into its cell, so the settled camera offset is not a
    // multiple of 32 and strips straddle the screen edges.
    rows[10][15] = 'P';
    AddStage(rows);
    CWorld& world = Build();
    Player()->SetPos(15 * 32 + 5, 10 * 32 + 7);
    for (int frame = 0; frame < 40; ++frame) Frame(); // the camera settles
    int camX = 0, camY = 0;
    world.GetCameraOffset(camX, camY);
    ASSERT_NE(camX % 32, 0);
    ASSERT_NE(camY % 32, 0);
    std::vector<CWind*> strips;
    // Each row gets one strip of 4 to 8 cells, starting at column 0, 3, ... up to 18, at strength
    // 4.
    for (int row = 0; row < 20; ++row) strips.push_back(new CWind(row % 7 * 3, row, 4 + row % 5, 4.0f));
    CSurface& screen = Draw();
    std::map<std::pair<int, int>, uint32_t> lastDrawn;
    for (int row = 0; row < 20; ++row)
        for (const CWind::Dot& dot : strips[row]->GetDots()) {
            // A dot's screen position is its x minus the camera offset, truncated to a pixel; dots
            // that land off the 320 x 240 screen are not expected.
            const int sx = static_cast<int>(static_cast<float>(-camX) + dot.x);
            const int sy = row * 32 - camY + dot.rowOffset;
            if (sx >= 0 && sy >= 0 && sx < screen.Width() && sy < screen.Height())
                lastDrawn[{sx, sy}] = (dot.colour & 1) ? 0xFFFFFFu : 0u;
        }
    // Guards against a camera that hides every dot and lets the test pass with nothing checked.
    ASSERT_GT(lastDrawn.size(), 20u);
    for (const auto& [place, colour] : lastDrawn)
        EXPECT_EQ(Pixel(place.first, place.second), colour) << place.first << "," << place.second;
}

} // namespace
