/*
 * For each type, counts the cells per 8 x 8 block that hold it and sets or clears the block's bit
 * when the count leaves or returns to zero.
 */
#include "world/TypeBlocks.h"

void TypeBlocks::CellGained(int cx, int cy, int type) {
    // Cell (19, 42) lies in block (2, 5).
    const int bx = cx >> kShift, by = cy >> kShift;
    if (cells_[(type * kBlocks + by) * kBlocks + bx]++ == 0) occupied_[type][by] |= uint32_t{1} << bx;
}

void TypeBlocks::CellLost(int cx, int cy, int type) {
    const int bx = cx >> kShift, by = cy >> kShift;
    if (--cells_[(type * kBlocks + by) * kBlocks + bx] == 0) occupied_[type][by] &= ~(uint32_t{1} << bx);
}
