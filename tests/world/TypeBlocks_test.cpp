// The block summary against a plain set of occupied cells, through a long
// run of gains and losses: a rectangle is reported empty exactly when no
// block it touches holds the type, so a query never misses an object.
#include "world/TypeBlocks.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using Cell = std::tuple<int, int, int>; // type, cx, cy

bool AnyInBlocks(const std::set<Cell>& cells, int x0, int y0, int x1, int y1, int type)
{
    for (const auto& [t, cx, cy] : cells)
        if (t == type && cx >> 3 >= x0 >> 3 && cx >> 3 <= x1 >> 3 && cy >> 3 >= y0 >> 3 && cy >> 3 <= y1 >> 3)
            return true;
    return false;
}

TEST(TypeBlocks, AnswersEveryRectangleAsThePlainCellSetWould)
{
    TypeBlocks blocks;
    std::set<Cell> occupied;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int step = 0; step < 4000; ++step) {
        // Crowd a few blocks so that counts rise and fall past zero, and
        // reach the map's last block row and column.
        const Cell cell{next(3), next(4) == 0 ? 248 + next(8) : next(24), next(4) == 0 ? 248 + next(8) : next(24)};
        const auto [type, cx, cy] = cell;
        if (occupied.count(cell) != 0) {
            occupied.erase(cell);
            blocks.CellLost(cx, cy, type);
        } else {
            occupied.insert(cell);
            blocks.CellGained(cx, cy, type);
        }
        if (step % 40 != 0) continue;
        for (int probe = 0; probe < 50; ++probe) {
            const int x0 = next(256), y0 = next(256);
            const int x1 = std::min(255, x0 + next(12)), y1 = std::min(255, y0 + next(12));
            const int t = next(3);
            ASSERT_EQ(blocks.MayHold(x0, y0, x1, y1, t), AnyInBlocks(occupied, x0, y0, x1, y1, t))
                << "step " << step << ", type " << t << ", cells " << x0 << "," << y0 << " to " << x1 << "," << y1;
        }
    }
    EXPECT_FALSE(blocks.MayHold(0, 0, 255, 255, 15)) << "a type never added";
}

} // namespace
