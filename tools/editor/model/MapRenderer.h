#pragma once
#include <cstdint>

class ChipImage;
class clsStage;
class clsStageFile;

// What one map view shows: where it is scrolled (in middle-layer pixels),
// which layers are visible, and the rectangle being dragged, if any.
struct MapViewState {
    int scrollX = 0;
    int scrollY = 0;
    bool visible[3] = {true, true, true};
    bool dragging = false;
    int dragLayer = 1;
    int dragX0 = 0, dragY0 = 0, dragX1 = 0, dragY1 = 0;
    uint8_t dragChip = 0;

    bool InDrag(int layer, int x, int y) const;
};

// Draws a stage's three layers into a 0xAARRGGBB pixel buffer.
class MapRenderer {
public:
    static constexpr uint32_t kBackground = 0xFFFF80FF; // RGB 255, 128, 255

    MapRenderer(const clsStageFile& file, const clsStage& stage) : file_(file), stage_(stage) {}

    void Draw(const MapViewState& state, uint32_t* pixels, int width, int height, int stridePixels) const;

    // The layer's scroll offset for a middle-layer scroll value.
    static int LayerOffset(int scroll, double magnification);
    // Draws a w x h piece of a picture through its mask, clipped to the target.
    static void DrawMasked(const ChipImage& image, int sourceX, int sourceY, int w, int h, int left, int top,
                           uint32_t* pixels, int width, int height, int stride);
    // The cell of layer under a view pixel.
    static void CellAt(const clsStage& stage, int layer, int scrollX, int scrollY, int px, int py, int* column, int* row);

private:
    void DrawLayer(int layer, const MapViewState& state, uint32_t* pixels, int width, int height, int stride) const;

    const clsStageFile& file_;
    const clsStage& stage_;
};
