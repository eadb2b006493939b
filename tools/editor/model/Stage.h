#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/editor/model/ChunkIndex.h"
#include "tools/editor/model/MapData.h"

// One stage: its title (UTF-8, a line break kept as backslash and n) and its
// three layers, 0 lower, 1 middle (the play layer), 2 upper.
class clsStage {
public:
    static constexpr int kLayers = 3;
    static constexpr int kMiddle = 1;
    // The layers' names in the windows: 下層, 中層, 上層.
    static constexpr const char* kLayerNames[kLayers] = {"下層", "中層", "上層"};

    clsStage();

    const std::string& GetTitle() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    clsMapData& Layer(int layer) { return layers_[layer]; }
    const clsMapData& Layer(int layer) const { return layers_[layer]; }
    int GetWidth(int layer) const { return layers_[layer].GetWidth(); }
    int GetHeight(int layer) const { return layers_[layer].GetHeight(); }
    uint8_t GetMapChip(int layer, int x, int y) const { return layers_[layer].GetMapChip(x, y); }
    bool SetMapChip(int layer, int x, int y, uint8_t value, std::vector<CellEdit>* edits = nullptr) {
        return layers_[layer].SetMapChip(x, y, value, edits);
    }
    void ResizeMap(int layer, int width, int height, bool keep) { layers_[layer].ResizeMap(width, height, keep); }
    void ShiftMove(int layer, int dx, int dy) { layers_[layer].ShiftMove(dx, dy); }

    // How far layer k scrolls for each pixel the middle layer scrolls, so
    // that all three layers reach their ends together.
    double GetMagnificationX(int layer) const;
    double GetMagnificationY(int layer) const;

    // Title and layers from the stage's chunks (a missing chunk gives the default).
    void Load(const ChunkIndex& chunks, int index);
    // The stage's chunks; the lower and upper layers only when they have an image.
    void Write(std::vector<uint8_t>& stream, int index, bool lowerHasImage, bool upperHasImage) const;

    // A per-stage chunk key: the two-letter prefix and the index as two
    // upper-case hexadecimal digits, first character in the lowest byte.
    static uint32_t GetChunkType(const std::string& prefix, int index);

private:
    std::string title_;
    std::array<clsMapData, kLayers> layers_;
};
