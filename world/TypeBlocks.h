#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Which 8 x 8 blocks of cells hold an object of each tracked type. The
// summary is small enough to stay in the processor's nearest cache, so a
// query over blocks without the type is answered without reading the
// registry at all.
class TypeBlocks {
public:
    static constexpr int kTypes = 16;

    // Maps of up to 256 x 256 cells; every block starts empty.
    // A cell gained its first object of the type, or lost its last.
    void CellGained(int cx, int cy, int type);
    void CellLost(int cx, int cy, int type);
    // False when no block the cell rectangle touches holds the type; the
    // rectangle lies inside the map.
    bool MayHold(int x0, int y0, int x1, int y1, int type) const {
        const uint32_t columns = (~uint32_t{0} >> (31 - (x1 >> kShift))) & (~uint32_t{0} << (x0 >> kShift));
        for (int by = y0 >> kShift; by <= y1 >> kShift; ++by)
            if (occupied_[type][by] & columns) return true;
        return false;
    }

private:
    static constexpr int kShift = 3;
    static constexpr int kBlocks = 256 >> kShift;
    // Per type and block row, one bit a block column.
    std::array<std::array<uint32_t, kBlocks>, kTypes> occupied_{};
    // Per type and block, the cells holding the type.
    std::vector<uint8_t> cells_ = std::vector<uint8_t>(kTypes * kBlocks * kBlocks);
};
