#pragma once
#include <cstdint>

#include "tools/editor/model/CellBlock.h"

class ChipImage;
class clsStage;
class clsStageFile;

// What one map view shows: where it is scrolled (in view pixels of the
// middle layer at the view's zoom), the size of a cell on screen, which
// layers are visible, and what is being edited on the current layer.
struct MapViewState {
    int scrollX = 0;
    int scrollY = 0;
    int cellSize = 32;
    bool visible[3] = {true, true, true};
    bool grid = false;
    int currentLayer = 1;
    bool dragging = false;
    int dragLayer = 1;
    int dragX0 = 0, dragY0 = 0, dragX1 = 0, dragY1 = 0;
    uint8_t dragChip = 0;
    // The selection on the current layer (empty: none).
    CellRect selection;
    // A block being placed by a paste, with its top left cell at pasteX, pasteY.
    const CellBlock* paste = nullptr;
    int pasteX = 0, pasteY = 0;

    bool InDrag(int layer, int x, int y) const;
};

// Draws a stage's three layers into a 0xAARRGGBB pixel buffer the way the
// game draws them: the lower layer opaque, the middle layer keyed when a
// lower layer goes into the game (else opaque), the upper layer keyed. The
// area outside the current layer is shaded and its extent outlined.
class MapRenderer {
public:
    static constexpr uint32_t kBackground = 0xFFFF80FF; // RGB 255, 128, 255
    static constexpr uint32_t kExtentBorder = 0xFFFFD800;

    MapRenderer(const clsStageFile& file, const clsStage& stage) : file_(file), stage_(stage) {}

    void Draw(const MapViewState& state, uint32_t* pixels, int width, int height, int stridePixels) const;

    // The layer's scroll offset for a middle-layer scroll value.
    static int LayerOffset(int scroll, double magnification);
    // Draws a w x h piece of a picture through its mask, clipped to the target.
    static void DrawMasked(const ChipImage& image, int sourceX, int sourceY, int w, int h, int left, int top,
                           uint32_t* pixels, int width, int height, int stride);
    // The same, covering what is under it.
    static void DrawOpaque(const ChipImage& image, int sourceX, int sourceY, int w, int h, int left, int top,
                           uint32_t* pixels, int width, int height, int stride);
    // The cell of layer under a view pixel.
    static void CellAt(const clsStage& stage, int layer, const MapViewState& state, int px, int py, int* column, int* row);
    // Where a cell of layer lies in the view (left, top).
    static void CellOrigin(const clsStage& stage, int layer, const MapViewState& state, int column, int row, int* left, int* top);

private:
    struct Target {
        uint32_t* pixels;
        int width, height, stride;
    };
    void DrawLayer(int layer, const MapViewState& state, const Target& target) const;
    void DrawChip(int layer, int value, bool keyed, int left, int top, int cell, const Target& target) const;
    void DrawPaste(const MapViewState& state, const Target& target) const;
    void DrawExtent(const MapViewState& state, const Target& target) const;
    void DrawGrid(const MapViewState& state, const Target& target) const;
    void DrawSelection(const MapViewState& state, const Target& target) const;
    bool Keyed(int layer) const;

    const clsStageFile& file_;
    const clsStage& stage_;
};
