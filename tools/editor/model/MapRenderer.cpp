#include "tools/editor/model/MapRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/editor/model/StageFile.h"

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

void MapRenderer::DrawMasked(const ChipImage& image, int sourceX, int sourceY, int w, int h, int left, int top,
                             uint32_t* pixels, int width, int height, int stride) {
    w = std::min(w, image.Width() - sourceX);
    h = std::min(h, image.Height() - sourceY);
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(w, width - left), y1 = std::min(h, height - top);
    for (int y = y0; y < y1; ++y) {
        const size_t sourceRow = static_cast<size_t>(sourceY + y) * image.Width() + sourceX;
        const uint32_t* source = image.Pixels() + sourceRow;
        const uint32_t* mask = image.MaskPixels() + sourceRow;
        uint32_t* target = pixels + static_cast<size_t>(top + y) * stride + left;
        for (int x = x0; x < x1; ++x) target[x] = (target[x] & (mask[x] | 0xFF000000u)) | source[x];
    }
}

bool MapViewState::InDrag(int layer, int x, int y) const {
    return dragging && layer == dragLayer && x >= std::min(dragX0, dragX1) && x <= std::max(dragX0, dragX1) &&
           y >= std::min(dragY0, dragY1) && y <= std::max(dragY0, dragY1);
}

int MapRenderer::LayerOffset(int scroll, double magnification) {
    return static_cast<int>(std::lround(scroll * magnification));
}

void MapRenderer::CellAt(const clsStage& stage, int layer, int scrollX, int scrollY, int px, int py, int* column, int* row) {
    *column = FloorDiv(px + LayerOffset(scrollX, stage.GetMagnificationX(layer)), kChipSize);
    *row = FloorDiv(py + LayerOffset(scrollY, stage.GetMagnificationY(layer)), kChipSize);
}

void MapRenderer::Draw(const MapViewState& state, uint32_t* pixels, int width, int height, int stride) const {
    for (int y = 0; y < height; ++y) std::fill_n(pixels + static_cast<size_t>(y) * stride, width, kBackground);
    for (int layer = 0; layer < clsStage::kLayers; ++layer)
        if (state.visible[layer]) DrawLayer(layer, state, pixels, width, height, stride);
}

void MapRenderer::DrawLayer(int layer, const MapViewState& state, uint32_t* pixels, int width, int height,
                            int stride) const {
    const ChipImage& chips = *file_.GetMapChipDC(layer);
    const ChipImage& middleChips = *file_.GetMapChipDC(clsStage::kMiddle);
    const int offsetX = LayerOffset(state.scrollX, stage_.GetMagnificationX(layer));
    const int offsetY = LayerOffset(state.scrollY, stage_.GetMagnificationY(layer));
    const int firstColumn = std::max(0, FloorDiv(offsetX, kChipSize));
    const int firstRow = std::max(0, FloorDiv(offsetY, kChipSize));
    const int lastColumn = std::min(stage_.GetWidth(layer) - 1, FloorDiv(offsetX + width - 1, kChipSize));
    const int lastRow = std::min(stage_.GetHeight(layer) - 1, FloorDiv(offsetY + height - 1, kChipSize));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int value = state.InDrag(layer, column, row) ? state.dragChip : stage_.GetMapChip(layer, column, row);
            const int left = column * kChipSize - offsetX, top = row * kChipSize - offsetY;
            if (value < clsMapData::kFirstMarker) {
                DrawMasked(chips, value % 16 * kChipSize, value / 16 * kChipSize, kChipSize, kChipSize, left, top, pixels, width, height, stride);
            } else if (layer == clsStage::kMiddle) {
                DrawMasked(middleChips, 0, 0, kChipSize, kChipSize, left, top, pixels, width, height, stride);
                DrawMasked(file_.Markers(), (value - clsMapData::kFirstMarker) * kChipSize, 0, kChipSize, kChipSize, left, top, pixels, width,
                           height, stride);
            }
        }
    }
}
