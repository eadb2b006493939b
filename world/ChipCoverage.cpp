/*
 * Sorts each of a sheet's 256 chips by counting key-coloured and other pixels inside the chip's
 * cell, clipped to the sheet's edges.
 */
#include "world/ChipCoverage.h"

#include <algorithm>

#include "platform/Surface.h"

void ChipCoverage::Measure(const CSurface& sheet, int cellSize) {
    const uint32_t key = sheet.ColorKey();
    for (int chip = 0; chip < 256; ++chip) {
        const int left = (chip & 15) * cellSize, top = (chip >> 4) * cellSize;
        const int right = std::min(left + cellSize, sheet.Width());
        const int bottom = std::min(top + cellSize, sheet.Height());
        int keyed = 0, drawn = 0;
        for (int y = top; y < bottom; ++y) {
            const uint32_t* row = sheet.Row(y);
            for (int x = left; x < right; ++x) ++(row[x] == key ? keyed : drawn);
        }
        // A chip wholly off the sheet counts no pixels, so it reads as empty.
        kinds_[chip] = drawn == 0 ? kEmpty : keyed == 0 ? kSolid : kPartial;
    }
}
