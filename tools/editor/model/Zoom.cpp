/*
 * Walks a zoom percent along the sorted kSteps table and turns a percent into a chip's drawn size,
 * truncated, so 75 gives 24 pixels.
 */
#include "tools/editor/model/Zoom.h"

#include <algorithm>
#include <iterator>

#include "tools/editor/model/ChipImage.h"

namespace zoom {

int Step(int percent, int direction) {
    const int* first = std::begin(kSteps);
    const int* last = std::end(kSteps) - 1;
    if (direction > 0) {
        const int* next = std::upper_bound(first, last + 1, percent);
        return next > last ? *last : *next;
    }
    // Between steps, 110 goes down to 100.
    const int* below = std::lower_bound(first, last + 1, percent);
    return below == first ? *first : *(below - 1);
}

int CellSize(int percent) { return kChipSize * percent / 100; }

} // namespace zoom
