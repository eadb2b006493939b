#include "world/TypeBlocks.h"

void TypeBlocks::CellGained(int cx, int cy, int type) {
    const int bx = cx >> kShift, by = cy >> kShift;
    if (cells_[(type * kBlocks + by) * kBlocks + bx]++ == 0) occupied_[type][by] |= uint32_t{1} << bx;
}

void TypeBlocks::CellLost(int cx, int cy, int type) {
    const int bx = cx >> kShift, by = cy >> kShift;
    if (--cells_[(type * kBlocks + by) * kBlocks + bx] == 0) occupied_[type][by] &= ~(uint32_t{1} << bx);
}

bool TypeBlocks::MayHold(int x0, int y0, int x1, int y1, int type) const {
    const int bx0 = x0 >> kShift, bx1 = x1 >> kShift;
    const uint32_t columns = (~uint32_t{0} >> (31 - bx1)) & (~uint32_t{0} << bx0);
    for (int by = y0 >> kShift; by <= y1 >> kShift; ++by)
        if (occupied_[type][by] & columns) return true;
    return false;
}
