/*
 * Checks the map layer model's write rules, resizing, wrapping shifts and loading, and the stage's
 * chunk keys and parallax ratios. A layer is made either fresh or through Loaded, which hands Load
 * a chunk of a width byte, a height byte and row-major cells; each test then reads cells and the
 * start position back. On the middle layer the value 240 is the start, and every test here expects
 * exactly one of it to remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/editor/model/MapData.h"
#include "tools/editor/model/Stage.h"

namespace {

// Cells are (row-major index, value) pairs with index = y * w + x; for example 9 * 20 + 19 is
// column 19 of row 9 in a 20-wide layer. w and h are cast to a byte, so they must stay below 256.
clsMapData Loaded(bool middle, int w, int h, std::vector<std::pair<int, uint8_t>> cells) {
    std::vector<uint8_t> chunk(2 + w * h, 0);
    chunk[0] = static_cast<uint8_t>(w);
    chunk[1] = static_cast<uint8_t>(h);
    for (auto [index, value] : cells) chunk[2 + index] = value;
    clsMapData layer(middle);
    layer.Load(chunk.data(), static_cast<uint32_t>(chunk.size()));
    return layer;
}

TEST(MapDataTest, WriteRuleRefusesWhatItMust) {
    struct Case {
        const char* what;
        bool middle;
        int x, y;
        uint8_t value;
        bool changes;
    };
    // A fresh layer is 10 x 7 with its start at (0, 0), so y = 7 is outside and (0, 0) holds 240.
    // The start can be neither overwritten nor erased, and it cannot go on the bottom row, while a
    // 241 marker can.
    const Case cases[] = {
        {"outside left", true, -1, 0, 5, false},
        {"outside bottom", true, 0, 7, 5, false},
        {"onto the start", true, 0, 0, 5, false},
        {"erase the start", true, 0, 0, 0, false},
        {"marker into the lower layer", false, 3, 3, 241, false},
        {"start into the lower layer", false, 3, 3, 240, false},
        {"same value", true, 3, 3, 0, false},
        {"start on the bottom row", true, 3, 6, 240, false},
        {"marker on the bottom row", true, 3, 6, 241, true},
        {"chip", false, 9, 6, 239, true},
    };
    for (const Case& c : cases) {
        clsMapData layer(c.middle);
        EXPECT_EQ(layer.SetMapChip(c.x, c.y, c.value), c.changes) << c.what;
        if (!c.changes) {
            // A refused write must leave the cell as it was: 240 at the origin of a middle layer,
            // and 0 everywhere else.
            EXPECT_EQ(layer.GetMapChip(c.x, c.y), c.middle && c.x == 0 && c.y == 0 ? 240 : 0) << c.what;
        }
    }
}

TEST(MapDataTest, PuttingTheStartMovesItAndReportsBothCells) {
    clsMapData layer(true);
    std::vector<CellEdit> edits;
    ASSERT_TRUE(layer.SetMapChip(4, 5, 240, &edits));
    EXPECT_EQ(layer.GetMapChip(0, 0), 0);
    EXPECT_EQ(layer.GetMapChip(4, 5), 240);
    EXPECT_EQ(layer.StartX(), 4);
    EXPECT_EQ(layer.StartY(), 5);
    // The old start cell comes first, cleared from 240 to 0 at (0, 0), and the new one at (4, 5)
    // second.
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].x, 0);
    EXPECT_EQ(edits[0].before, 240);
    EXPECT_EQ(edits[0].after, 0);
    EXPECT_EQ(edits[1].x, 4);
    EXPECT_EQ(edits[1].after, 240);
}

TEST(MapDataTest, ResizeWithKeepLimitsTheStart) {
    clsMapData layer = Loaded(true, 20, 10, {{9 * 20 + 19, 240}, {0, 7}, {6 * 20 + 9, 3}});
    ASSERT_EQ(layer.StartX(), 19);
    ASSERT_EQ(layer.StartY(), 9);
    // Keeping the cells cuts the 20 x 10 layer to 10 x 7. The start at (19, 9) is pulled in to (9,
    // 5), one row above the new bottom row 6, while the 3 at (9, 6) is kept where it was.
    layer.ResizeMap(10, 7, true);
    EXPECT_EQ(layer.GetWidth(), 10);
    EXPECT_EQ(layer.GetHeight(), 7);
    EXPECT_EQ(layer.StartX(), 9);
    EXPECT_EQ(layer.StartY(), 5);
    EXPECT_EQ(layer.GetMapChip(9, 5), 240);
    EXPECT_EQ(layer.GetMapChip(0, 0), 7);
    EXPECT_EQ(layer.GetMapChip(9, 6), 3);
    EXPECT_EQ(std::count(layer.Cells().begin(), layer.Cells().end(), 240), 1);
}

TEST(MapDataTest, ResizeWithoutKeepClearsAndStartsAtTheCorner) {
    clsMapData layer = Loaded(true, 20, 10, {{5, 240}, {6, 9}});
    // Without keep, every cell is cleared and the middle layer gets a new start at (0, 0), so
    // exactly one of the 30 * 8 cells is non-zero. The lower layer has no start and stays all
    // zero.
    layer.ResizeMap(30, 8, false);
    EXPECT_EQ(layer.GetWidth(), 30);
    EXPECT_EQ(layer.GetMapChip(0, 0), 240);
    EXPECT_EQ(std::count(layer.Cells().begin(), layer.Cells().end(), 0), 30 * 8 - 1);
    clsMapData lower(false);
    lower.ResizeMap(12, 9, false);
    EXPECT_EQ(std::count(lower.Cells().begin(), lower.Cells().end(), 0), 12 * 9);
}

TEST(MapDataTest, ShiftRotatesTheLayer) {
    clsMapData lower = Loaded(false, 10, 7, {{9, 5}, {0, 6}, {6 * 10 + 3, 8}});
    // Shifts wrap around. Right by one takes column 9 to column 0 and the 6 to column 1. Then up
    // by one takes row 0 to row 6, and the 8 from (4, 6) to (4, 5).
    lower.ShiftMove(1, 0);
    EXPECT_EQ(lower.GetMapChip(0, 0), 5);
    EXPECT_EQ(lower.GetMapChip(1, 0), 6);
    lower.ShiftMove(0, -1);
    EXPECT_EQ(lower.GetMapChip(4, 5), 8);
    EXPECT_EQ(lower.GetMapChip(0, 6), 5);
}

TEST(MapDataTest, ShiftCarriesTheStartButNeverOntoTheBottomRow) {
    clsMapData layer = Loaded(true, 10, 7, {{5 * 10 + 2, 240}, {5 * 10 + 1, 9}});
    // The start is carried from (2, 5) to (3, 5) along with the 9 beside it. Shifting down would
    // then put the start on bottom row 6, so the expected start stays at (3, 5), still the only
    // 240.
    layer.ShiftMove(1, 0);
    EXPECT_EQ(layer.StartX(), 3);
    EXPECT_EQ(layer.GetMapChip(3, 5), 240);
    EXPECT_EQ(layer.GetMapChip(2, 5), 9);
    layer.ShiftMove(0, 1);
    EXPECT_EQ(layer.StartX(), 3);
    EXPECT_EQ(layer.StartY(), 5);
    EXPECT_EQ(std::count(layer.Cells().begin(), layer.Cells().end(), 240), 1);
}

TEST(MapDataTest, LoadSettlesStartsMarkersAndShortChunks) {
    // A middle layer loaded with no 240 gets one at (0, 0), and its other cells keep their values.
    clsMapData noStart = Loaded(true, 12, 8, {{3, 17}});
    EXPECT_EQ(noStart.StartX(), 0);
    EXPECT_EQ(noStart.StartY(), 0);
    EXPECT_EQ(noStart.GetMapChip(0, 0), 240);
    EXPECT_EQ(noStart.GetMapChip(3, 0), 17);

    // Several starts: the first in row order stays, as the game makes Hobun there.
    clsMapData several = Loaded(true, 10, 7, {{4 * 10 + 8, 240}, {1 * 10 + 6, 240}, {1 * 10 + 2, 241}, {5 * 10 + 1, 240}});
    // In row order, (6, 1) comes before (8, 4) and (1, 5), so it is kept. The other starts become
    // 0, while the 241 at (2, 1) stays.
    EXPECT_EQ(several.StartX(), 6);
    EXPECT_EQ(several.StartY(), 1);
    EXPECT_EQ(std::count(several.Cells().begin(), several.Cells().end(), 240), 1);
    EXPECT_EQ(several.GetMapChip(8, 4), 0);
    EXPECT_EQ(several.GetMapChip(2, 1), 241);

    // The lower layer clears the 245 on load, but keeps the 7.
    clsMapData lower = Loaded(false, 10, 7, {{4, 245}, {5, 7}});
    EXPECT_EQ(lower.GetMapChip(4, 0), 0);
    EXPECT_EQ(lower.GetMapChip(5, 0), 7);

    // The chunk declares 12 x 9 but holds only three cells. They fill row 0 from the left, the 240
    // at (2, 0) becomes the start, and every missing cell reads 0.
    const uint8_t shortChunk[] = {12, 9, 1, 2, 240};
    clsMapData cut(true);
    cut.Load(shortChunk, sizeof shortChunk);
    EXPECT_EQ(cut.GetWidth(), 12);
    EXPECT_EQ(cut.GetHeight(), 9);
    EXPECT_EQ(cut.StartX(), 2);
    EXPECT_EQ(cut.GetMapChip(11, 8), 0);

    // A zero width makes Load use the 10 x 7 size of a fresh layer.
    const uint8_t noSize[] = {0, 9};
    cut.Load(noSize, sizeof noSize);
    EXPECT_EQ(cut.GetWidth(), 10);
    EXPECT_EQ(cut.GetHeight(), 7);
}

TEST(StageTest, ChunkKeysSpellTheStageInUpperCaseHex) {
    const auto text = [](uint32_t key) {
        return std::string{static_cast<char>(key), static_cast<char>(key >> 8), static_cast<char>(key >> 16),
                           static_cast<char>(key >> 24)};
    };
    // The key bytes are read from the lowest one: first the prefix, then the stage number as two
    // upper-case hex digits (10 gives 0A, 99 gives 63). A one-letter prefix is padded with a
    // space.
    EXPECT_EQ(text(clsStage::GetChunkType("TL", 0)), "TL00");
    EXPECT_EQ(text(clsStage::GetChunkType("TL", 10)), "TL0A");
    EXPECT_EQ(text(clsStage::GetChunkType("M1", 99)), "M163");
    EXPECT_EQ(text(clsStage::GetChunkType("M", 5)), "M 05");
}

TEST(StageTest, ParallaxMagnification) {
    clsStage stage;
    stage.ResizeMap(1, 40, 7, false);
    stage.ResizeMap(0, 20, 7, false);
    EXPECT_DOUBLE_EQ(stage.GetMagnificationX(1), 1.0);
    // The expected ratios agree with (layer size - 10) / (middle size - 10) across and (layer size
    // - 7) / (middle size - 7) down. This gives (20 - 10) / (40 - 10) = 1/3 here and (17 - 7) /
    // (27 - 7) = 0.5 below. Where the middle layer is only 10 wide or 7 high, the ratio is 1.
    EXPECT_EQ(static_cast<int>(std::lround(300 * stage.GetMagnificationX(0))), 100);
    EXPECT_DOUBLE_EQ(stage.GetMagnificationY(0), 1.0);  // middle 7 high
    stage.ResizeMap(1, 10, 27, false);
    stage.ResizeMap(2, 30, 17, false);
    EXPECT_DOUBLE_EQ(stage.GetMagnificationX(2), 1.0);  // middle 10 wide
    EXPECT_DOUBLE_EQ(stage.GetMagnificationY(2), 0.5);
}

} // namespace
