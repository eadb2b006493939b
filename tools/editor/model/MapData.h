#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/editor/model/CellBlock.h"

// One cell a put actually changed, in the order the layer changed them.
struct CellEdit {
    int x = 0;
    int y = 0;
    uint8_t before = 0;
    uint8_t after = 0;
};

// One map layer of a stage. The middle layer (CharaExist) also holds the
// object markers and exactly one player start, whose place it remembers.
class clsMapData {
public:
    static constexpr int kDefaultWidth = 10;
    static constexpr int kDefaultHeight = 7;
    static constexpr uint8_t kFirstMarker = 240;
    static constexpr uint8_t kPlayerStart = 240;

    explicit clsMapData(bool charaExist = false);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool CharaExist() const { return charaExist_; }
    int StartX() const { return startX_; }
    int StartY() const { return startY_; }
    bool HasStart() const { return startX_ >= 0; }

    // 0 outside the layer.
    uint8_t GetMapChip(int x, int y) const;
    // The write rule; every cell it changed is appended to edits.
    bool SetMapChip(int x, int y, uint8_t value, std::vector<CellEdit>* edits = nullptr);

    // The cells of the rectangle's part inside the layer.
    CellBlock CopyBlock(const CellRect& rect) const;
    // Writes a block with its top left cell at (left, top) through the write
    // rule. The block's player start is left out: a paste never moves the
    // start or makes a second one.
    void PasteBlock(const CellBlock& block, int left, int top, std::vector<CellEdit>* edits = nullptr);
    // Puts value into the 4-connected area of cells equal to the one at
    // (x, y), through the write rule. A fill never places the player start.
    void Fill(int x, int y, uint8_t value, std::vector<CellEdit>* edits = nullptr);

    void ResizeMap(int width, int height, bool keep);
    // Rotates the layer by one cell (dx, dy in -1..1).
    void ShiftMove(int dx, int dy);

    // A layer chunk: width, height, cells. Cells the chunk does not hold
    // read as 0; a chunk without a usable size gives the new-layer default.
    void Load(const uint8_t* chunk, uint32_t size);
    std::vector<uint8_t> Chunk() const;

    // The whole layer as it is, for undo and redo only: restoring goes
    // around the write rule.
    struct Snapshot {
        int width = 0;
        int height = 0;
        int startX = -1;
        int startY = -1;
        std::vector<uint8_t> cells;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot TakeSnapshot() const;
    void Restore(const Snapshot& snapshot);
    // Sets one cell as recorded; a player start value also moves the start there.
    void RestoreCell(int x, int y, uint8_t value);

    const std::vector<uint8_t>& Cells() const { return cells_; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    uint8_t& At(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
    void Reset(int width, int height);
    void PlaceStartAt(int x, int y);
    void PlaceStartAtFirstAllowedCell();
    void KeepFirstStartOnly();

    bool charaExist_;
    int width_ = 0;
    int height_ = 0;
    int startX_ = -1;
    int startY_ = -1;
    std::vector<uint8_t> cells_;
};
