// Selection, copy, paste and fill on a layer, under the write rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/editor/model/MapData.h"

namespace {

int Count(const clsMapData& layer, uint8_t value) {
    return static_cast<int>(std::count(layer.Cells().begin(), layer.Cells().end(), value));
}

// A middle layer w x h of zeros with the start at (sx, sy).
clsMapData Middle(int w, int h, int sx, int sy) {
    clsMapData layer(true);
    layer.ResizeMap(w, h, false);
    layer.SetMapChip(sx, sy, clsMapData::kPlayerStart);
    return layer;
}

TEST(CellRectTest, SameRectangleWhicheverWayDraggedAndClippedToTheLayer) {
    EXPECT_EQ(CellRect::Between(4, 3, 1, 1), CellRect::Between(1, 1, 4, 3));
    EXPECT_EQ(CellRect::Between(4, 1, 1, 3), (CellRect{1, 1, 4, 3}));
    EXPECT_EQ(CellRect::Between(-3, 5, 12, 9).ClippedTo(10, 7), (CellRect{0, 5, 9, 6}));
    EXPECT_TRUE(CellRect::Between(11, 0, 14, 2).ClippedTo(10, 7).Empty());
    EXPECT_EQ((CellRect{2, 2, 4, 3}).Width(), 3);
    EXPECT_EQ((CellRect{2, 2, 4, 3}).Height(), 2);
}

TEST(CellEditTest, CopyTakesOnlyTheCellsInsideTheLayer) {
    clsMapData layer = Middle(10, 7, 0, 0);
    layer.SetMapChip(9, 6, 17);
    layer.SetMapChip(8, 6, 16);
    const CellBlock block = layer.CopyBlock({8, 5, 12, 9});
    EXPECT_EQ(block.width, 2);
    EXPECT_EQ(block.height, 2);
    EXPECT_EQ(block.cells, (std::vector<uint8_t>{0, 0, 16, 17}));
    EXPECT_TRUE(layer.CopyBlock({10, 0, 12, 3}).Empty());
}

TEST(CellEditTest, PasteKeepsTheWriteRule) {
    // A 3 x 2 block holding the start, a banana and chips.
    clsMapData source = Middle(10, 7, 1, 1);
    source.SetMapChip(0, 1, 5);
    source.SetMapChip(2, 1, 241);
    source.SetMapChip(0, 2, 7);
    source.SetMapChip(1, 2, 8);
    source.SetMapChip(2, 2, 9);
    const CellBlock block = source.CopyBlock({0, 1, 2, 2});

    struct Case {
        const char* what;
        bool middle;
        int left, top;
        std::vector<std::pair<std::pair<int, int>, int>> expected;  // cell, value after
        int changed;
    };
    const Case cases[] = {
        {"plain place: the block's start is left out", true, 4, 2, {{{4, 2}, 5}, {{5, 2}, 0}, {{6, 2}, 241}, {{5, 3}, 8}}, 5},
        {"over the start: its cell stays", true, 2, 3, {{{2, 3}, 5}, {{3, 3}, 240}, {{4, 3}, 241}, {{3, 4}, 8}}, 5},
        {"at the map edge: cut off", true, 8, 6, {{{8, 6}, 5}, {{9, 6}, 0}}, 1},
        {"before the map's start: cut off", true, -1, -1, {{{0, 0}, 8}, {{1, 0}, 9}}, 2},
        {"lower layer: markers are refused", false, 0, 0, {{{0, 0}, 5}, {{2, 0}, 0}, {{1, 1}, 8}}, 4},
    };
    for (const Case& c : cases) {
        clsMapData target = c.middle ? Middle(10, 7, 3, 3) : clsMapData(false);
        const clsMapData::Snapshot before = target.TakeSnapshot();
        std::vector<CellEdit> edits;
        target.PasteBlock(block, c.left, c.top, &edits);
        for (const auto& [cell, value] : c.expected)
            EXPECT_EQ(target.GetMapChip(cell.first, cell.second), value) << c.what << " at " << cell.first << "," << cell.second;
        EXPECT_EQ(static_cast<int>(edits.size()), c.changed) << c.what;
        if (c.middle) {
            EXPECT_EQ(Count(target, clsMapData::kPlayerStart), 1) << c.what;
            EXPECT_EQ(target.StartX(), 3) << c.what;
            EXPECT_EQ(target.GetMapChip(3, 3), clsMapData::kPlayerStart) << c.what;
        }
        // The edits are exactly what changed: undoing them gives the layer back.
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) target.RestoreCell(edit->x, edit->y, edit->before);
        EXPECT_EQ(target.TakeSnapshot(), before) << c.what;
    }
}

TEST(CellEditTest, FillIsFourConnectedAndLeavesTheStart) {
    // A diagonal wall of chip 9 splits the layer; the start sits in the left part.
    clsMapData layer = Middle(10, 7, 1, 3);
    for (int i = 0; i < 7; ++i) layer.SetMapChip(2 + i, i, 9);
    std::vector<CellEdit> edits;
    layer.Fill(0, 0, 4, &edits);
    EXPECT_EQ(layer.GetMapChip(1, 3), clsMapData::kPlayerStart);  // reached, not overwritten
    EXPECT_EQ(layer.GetMapChip(0, 6), 4);
    EXPECT_EQ(layer.GetMapChip(7, 6), 4);  // left of the wall's foot
    EXPECT_EQ(layer.GetMapChip(9, 0), 0);  // right of the wall: not reached through the diagonal
    EXPECT_EQ(layer.GetMapChip(3, 0), 0);
    EXPECT_EQ(Count(layer, 4), static_cast<int>(edits.size()));
    EXPECT_EQ(Count(layer, 4) + Count(layer, 9) + Count(layer, 0) + 1, 70);

    clsMapData again = layer;
    again.Fill(0, 0, 4);  // the same value: nothing
    again.Fill(1, 3, 5);  // from the start: it is not filled
    again.Fill(9, 0, clsMapData::kPlayerStart);  // a fill never places the start
    EXPECT_EQ(again.Cells(), layer.Cells());
    again.Fill(-1, 0, 5);
    again.Fill(10, 7, 5);
    EXPECT_EQ(again.Cells(), layer.Cells());

    clsMapData lower(false);
    lower.Fill(3, 3, 241);  // markers stay out of the lower layer
    EXPECT_EQ(Count(lower, 0), 70);
}

TEST(CellEditTest, FillOfAWhole255x255Layer) {
    clsMapData layer = Middle(255, 255, 254, 253);
    std::vector<CellEdit> edits;
    layer.Fill(0, 0, 12, &edits);
    EXPECT_EQ(edits.size(), size_t{255 * 255 - 1});
    EXPECT_EQ(Count(layer, 12), 255 * 255 - 1);
    EXPECT_EQ(layer.GetMapChip(254, 253), clsMapData::kPlayerStart);
    EXPECT_EQ(layer.GetMapChip(254, 254), 12);
}

} // namespace
