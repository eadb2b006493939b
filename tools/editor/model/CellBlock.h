#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle of cells, both corners included; empty when right < left or
// bottom < top.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    // The rectangle between two corners, whichever way they were given.
    static CellRect Between(int x0, int y0, int x1, int y1);
    bool Empty() const { return right < left || bottom < top; }
    int Width() const { return Empty() ? 0 : right - left + 1; }
    int Height() const { return Empty() ? 0 : bottom - top + 1; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    // The part that lies inside a layer of the given size.
    CellRect ClippedTo(int width, int height) const;
    bool operator==(const CellRect&) const = default;
};

// Cells copied out of a layer, row by row: what copy and cut put on the
// editor's clipboard and what a paste writes.
struct CellBlock {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cells;

    bool Empty() const { return cells.empty(); }
    uint8_t At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};
