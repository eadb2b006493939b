/*
 * Normalises corner pairs into CellRects and clips them to a layer; clipping can leave right <
 * left, which Empty reports.
 */
#include "tools/editor/model/CellBlock.h"

#include <algorithm>

CellRect CellRect::Between(int x0, int y0, int x1, int y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

CellRect CellRect::ClippedTo(int width, int height) const {
    return {std::max(left, 0), std::max(top, 0), std::min(right, width - 1), std::min(bottom, height - 1)};
}
