/*
 * Turns a stage's layers into pixels. Draw clears the buffer to kBackground and paints each
 * visible, in-game layer from bottom to top. It then overlays the paste preview, the grid, the
 * shading outside the current layer and the selection outline, in that order, so each one sits
 * over the ones before it. Each layer scrolls by its own magnification through LayerOffset, and
 * CellAt and CellOrigin convert between view pixels and cells with that same offset, so hit
 * testing matches what is drawn. Chips come from the file's per-layer sheet scaled to the cell
 * size and are drawn masked or opaque as Keyed decides.
 */
#include "tools/editor/model/MapRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/editor/model/StageFile.h"

namespace {

// Division rounded toward negative infinity for a positive b, unlike C++ truncation: FloorDiv(-5,
// 32) is -1 where -5 / 32 is 0, so a pixel just left of or above a layer maps to cell -1 and not
// cell 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Half as bright: the area outside the current layer, grid lines.
uint32_t Dimmed(uint32_t pixel) { return 0xFF000000u | ((pixel >> 1) & 0x7F7F7F); }

} // namespace

// Clips twice. w and h shrink so the piece never reads past the image's right or bottom edge, and
// x0..x1 and y0..y1 keep only the columns and rows that land inside the width x height target, so
// a chip with a negative left still draws its visible part. Per bit, a set mask bit keeps the
// target's bit and a clear one takes the source's; the target's alpha bits are always kept.
void MapRenderer::DrawMasked(const ChipImage& image, int sourceX, int sourceY, int w, int h, int left, int top,
                             uint32_t* pixels, int width, int height, int stride) {
    w = std::min(w, image.Width() - sourceX);
    h = std::min(h, image.Height() - sourceY);
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(w, width - left), y1 = std::min(h, height - top);
    for (int y = y0; y < y1; ++y) {
        // Picture and mask share one layout, so a single row offset serves both.
        const size_t sourceRow = static_cast<size_t>(sourceY + y) * image.Width() + sourceX;
        const uint32_t* source = image.Pixels() + sourceRow;
        const uint32_t* mask = image.MaskPixels() + sourceRow;
        uint32_t* target = pixels + static_cast<size_t>(top + y) * stride + left;
        for (int x = x0; x < x1; ++x) target[x] = (target[x] & (mask[x] | 0xFF000000u)) | (source[x] & ~mask[x]);
    }
}

// Same clipping as DrawMasked; every drawn pixel is the source pixel with alpha forced to opaque.
void MapRenderer::DrawOpaque(const ChipImage& image, int sourceX, int sourceY, int w, int h, int left, int top,
                             uint32_t* pixels, int width, int height, int stride) {
    w = std::min(w, image.Width() - sourceX);
    h = std::min(h, image.Height() - sourceY);
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(w, width - left), y1 = std::min(h, height - top);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* source = image.Pixels() + static_cast<size_t>(sourceY + y) * image.Width() + sourceX;
        uint32_t* target = pixels + static_cast<size_t>(top + y) * stride + left;
        for (int x = x0; x < x1; ++x) target[x] = source[x] | 0xFF000000u;
    }
}

// True for a cell inside the rectangle spanned by the two drag corners, on the layer being dragged
// only; DrawLayer shows dragChip there instead of the stored value.
bool MapViewState::InDrag(int layer, int x, int y) const {
    return dragging && layer == dragLayer && CellRect::Between(dragX0, dragY0, dragX1, dragY1).Contains(x, y);
}

// Rounded to the nearest pixel: a scroll of 75 at magnification 0.5 gives 38, because 37.5 rounds
// away from zero.
int MapRenderer::LayerOffset(int scroll, double magnification) {
    return static_cast<int>(std::lround(scroll * magnification));
}

// Adds the layer's offset to the view pixel and floor-divides by the cell size. For example, px 10
// with offset 50 and 32-pixel cells gives 60 / 32 = column 1. This is the inverse of CellOrigin.
void MapRenderer::CellAt(const clsStage& stage, int layer, const MapViewState& state, int px, int py, int* column, int* row) {
    *column = FloorDiv(px + LayerOffset(state.scrollX, stage.GetMagnificationX(layer)), state.cellSize);
    *row = FloorDiv(py + LayerOffset(state.scrollY, stage.GetMagnificationY(layer)), state.cellSize);
}

// column * cellSize minus the layer's offset: column 1 with offset 50 and 32-pixel cells starts at
// left -18, partly off the view.
void MapRenderer::CellOrigin(const clsStage& stage, int layer, const MapViewState& state, int column, int row, int* left,
                             int* top) {
    *left = column * state.cellSize - LayerOffset(state.scrollX, stage.GetMagnificationX(layer));
    *top = row * state.cellSize - LayerOffset(state.scrollY, stage.GetMagnificationY(layer));
}

// The lower layer is always opaque and the upper layer always keyed. The middle layer is keyed
// only when the lower layer goes into the game, since only then is there something under it to
// show through.
bool MapRenderer::Keyed(int layer) const {
    if (layer == 0) return false;
    return layer == 2 || file_.LayerInGame(0);
}

// All passes draw into one buffer, so later passes cover earlier ones; the selection outline comes
// last and stays visible over the extent shading.
void MapRenderer::Draw(const MapViewState& state, uint32_t* pixels, int width, int height, int stride) const {
    const Target target{pixels, width, height, stride};
    // Filled row by row because stride may exceed width; pixels past width in each row are left
    // untouched.
    for (int y = 0; y < height; ++y) std::fill_n(pixels + static_cast<size_t>(y) * stride, width, kBackground);
    // A hidden layer, or one not in the game, is skipped and leaves what lies under it.
    for (int layer = 0; layer < clsStage::kLayers; ++layer)
        if (state.visible[layer] && file_.LayerInGame(layer)) DrawLayer(layer, state, target);
    if (state.paste) DrawPaste(state, target);
    if (state.grid) DrawGrid(state, target);
    DrawExtent(state, target);
    DrawSelection(state, target);
}

// Chips are taken from a sheet scaled to the cell size, 16 to a row: value 37 reads column 37 % 16
// = 5, row 37 / 16 = 2, at (5 * cell, 2 * cell). Values at or above kFirstMarker draw nothing on
// layers other than the middle one.
void MapRenderer::DrawChip(int layer, int value, bool keyed, int left, int top, int cell, const Target& target) const {
    const auto draw = keyed ? &MapRenderer::DrawMasked : &MapRenderer::DrawOpaque;
    const ChipImage& chips = file_.GetMapChipDC(layer)->Scaled(cell);
    if (value < clsMapData::kFirstMarker) {
        draw(chips, value % 16 * cell, value / 16 * cell, cell, cell, left, top, target.pixels, target.width,
             target.height, target.stride);
        return;
    }
    if (layer != clsStage::kMiddle) return;
    // The game shows chip 0 where a marker was; the marker is the editor's own.
    draw(chips, 0, 0, cell, cell, left, top, target.pixels, target.width, target.height, target.stride);
    // Markers sit side by side in one row of the markers picture, starting at x 0. They are always
    // masked, so chip 0 shows around them.
    DrawMasked(file_.Markers().Scaled(cell), (value - clsMapData::kFirstMarker) * cell, 0, cell, cell, left, top,
               target.pixels, target.width, target.height, target.stride);
}

// Only cells that can touch the view are visited. The first and last columns and rows come from
// the view's edges plus the layer offset, clamped to the layer. A layer scrolled past its end, or
// one of size 0, therefore draws nothing.
void MapRenderer::DrawLayer(int layer, const MapViewState& state, const Target& target) const {
    const int cell = state.cellSize;
    const int offsetX = LayerOffset(state.scrollX, stage_.GetMagnificationX(layer));
    const int offsetY = LayerOffset(state.scrollY, stage_.GetMagnificationY(layer));
    const int firstColumn = std::max(0, FloorDiv(offsetX, cell));
    const int firstRow = std::max(0, FloorDiv(offsetY, cell));
    // With offset 50, a 320-pixel view and 32-pixel cells, columns 1 through 369 / 32 = 11 are
    // drawn, capped at the layer's last column.
    const int lastColumn = std::min(stage_.GetWidth(layer) - 1, FloorDiv(offsetX + target.width - 1, cell));
    const int lastRow = std::min(stage_.GetHeight(layer) - 1, FloorDiv(offsetY + target.height - 1, cell));
    const bool keyed = Keyed(layer);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int value = state.InDrag(layer, column, row) ? state.dragChip : stage_.GetMapChip(layer, column, row);
            DrawChip(layer, value, keyed, column * cell - offsetX, row * cell - offsetY, cell, target);
        }
    }
}

// The block as the paste will leave the layer: cells the write rule keeps
// (the start's cell, markers off the middle layer, the block's own start)
// show what is there.
void MapRenderer::DrawPaste(const MapViewState& state, const Target& target) const {
    const int layer = state.currentLayer;
    const clsMapData& data = stage_.Layer(layer);
    const CellBlock& block = *state.paste;
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            const int column = state.pasteX + x, row = state.pasteY + y;
            const uint8_t value = block.At(x, y);
            // Block cells that fall outside the current layer are not drawn.
            if (column < 0 || row < 0 || column >= data.GetWidth() || row >= data.GetHeight()) continue;
            if (value == clsMapData::kPlayerStart || (column == data.StartX() && row == data.StartY())) continue;
            if (value >= clsMapData::kFirstMarker && !data.CharaExist()) continue;
            int left = 0, top = 0;
            // Placed with the current layer's own offset, so the preview lines up with that layer
            // even when it scrolls at a different rate from the middle layer.
            CellOrigin(stage_, layer, state, column, row, &left, &top);
            DrawChip(layer, value, Keyed(layer), left, top, state.cellSize, target);
        }
    }
}

// Dims pixels instead of painting a colour, so lines show on any chip. Lines stay within the
// layer's extent inside the view: a row on a cell edge is dimmed all the way across, and every
// other row gets one dimmed pixel at each column edge.
void MapRenderer::DrawGrid(const MapViewState& state, const Target& target) const {
    const int layer = state.currentLayer;
    int left = 0, top = 0;
    CellOrigin(stage_, layer, state, 0, 0, &left, &top);
    const int right = std::min(target.width, left + stage_.GetWidth(layer) * state.cellSize);
    const int bottom = std::min(target.height, top + stage_.GetHeight(layer) * state.cellSize);
    for (int y = std::max(0, top); y < bottom; ++y) {
        uint32_t* line = target.pixels + static_cast<size_t>(y) * target.stride;
        // y - top is never negative here, since y starts at max(0, top).
        if ((y - top) % state.cellSize == 0) {
            for (int x = std::max(0, left); x < right; ++x) line[x] = Dimmed(line[x]);
            continue;
        }
        // The first column edge at or right of x 0. With left -40 and 32-pixel cells the edges lie
        // at -40, -8 and 24, and this gives -40 + 2 * 32 = 24. When left is 0 or more, it gives
        // left itself.
        const int first = left + std::max(0, FloorDiv(-left + state.cellSize - 1, state.cellSize)) * state.cellSize;
        for (int x = first; x < right; x += state.cellSize) line[x] = Dimmed(line[x]);
    }
}

// Outside the current layer: dimmed with a diagonal hatch, so that it never
// looks like chip 0; a border marks the layer's extent.
void MapRenderer::DrawExtent(const MapViewState& state, const Target& target) const {
    const int layer = state.currentLayer;
    int left = 0, top = 0;
    CellOrigin(stage_, layer, state, 0, 0, &left, &top);
    const int right = left + stage_.GetWidth(layer) * state.cellSize;
    const int bottom = top + stage_.GetHeight(layer) * state.cellSize;
    for (int y = 0; y < target.height; ++y) {
        uint32_t* line = target.pixels + static_cast<size_t>(y) * target.stride;
        const bool rowInside = y >= top && y < bottom;
        for (int x = 0; x < target.width; ++x) {
            // Inside the layer, x jumps to right - 1, so the layer's whole span in this row is
            // skipped in one step and keeps its pixels.
            if (rowInside && x >= left && x < right) {
                x = right - 1;
                continue;
            }
            // The border is a 2-pixel band just outside the layer on every side. Further out,
            // pixels where (x + y) % 8 is 0 or 1 form the dark diagonal hatch, and the rest are
            // dimmed twice, to about a quarter of their brightness.
            const bool border = x >= left - 2 && x < right + 2 && y >= top - 2 && y < bottom + 2;
            line[x] = border ? kExtentBorder : ((x + y) % 8 < 2 ? 0xFF202020u : Dimmed(Dimmed(line[x])));
        }
    }
}

void MapRenderer::DrawSelection(const MapViewState& state, const Target& target) const {
    CellRect outline = state.selection;
    // A pending paste replaces the selection: the outline then follows the block, so the user sees
    // where the paste will land.
    if (state.paste) outline = {state.pasteX, state.pasteY, state.pasteX + state.paste->width - 1, state.pasteY + state.paste->height - 1};
    if (outline.Empty()) return;
    int left = 0, top = 0;
    CellOrigin(stage_, state.currentLayer, state, outline.left, outline.top, &left, &top);
    // right and bottom are the last pixels of the outlined cells, inclusive.
    const int right = left + outline.Width() * state.cellSize - 1;
    const int bottom = top + outline.Height() * state.cellSize - 1;
    // Dashes of white and black, two pixels wide, seen on any chip.
    const auto put = [&](int x, int y, int along) {
        if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
        // The colour changes every 4 pixels along an edge, with positions 0 to 3 white and 4 to 7
        // black; because it uses view coordinates, the pattern stays fixed to the view.
        target.pixels[static_cast<size_t>(y) * target.stride + x] = (along / 4) % 2 ? 0xFF000000u : 0xFFFFFFFFu;
    };
    // Two rings, the second one pixel inside the first, give the outline its 2-pixel width.
    for (int ring = 0; ring < 2; ++ring) {
        for (int x = left + ring; x <= right - ring; ++x) {
            put(x, top + ring, x);
            put(x, bottom - ring, x);
        }
        for (int y = top + ring; y <= bottom - ring; ++y) {
            put(left + ring, y, y);
            put(right - ring, y, y);
        }
    }
}
