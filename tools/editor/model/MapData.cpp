/*
 * Keeps one layer's grid of chip bytes row by row. For a layer built with charaExist_, which is
 * the only kind that accepts markers, it also keeps the single player start and its position.
 * SetMapChip is the edit that enforces the layer's rules; paste, fill, resize and shift all go
 * through it and record old and new values in the optional edits list. Load, Restore and
 * RestoreCell write cells without those rules, and Load then repairs the start with
 * KeepFirstStartOnly.
 */
#include "tools/editor/model/MapData.h"

#include <algorithm>

clsMapData::clsMapData(bool charaExist) : charaExist_(charaExist) {
    ResizeMap(kDefaultWidth, kDefaultHeight, false);
}

uint8_t clsMapData::GetMapChip(int x, int y) const {
    // Cells outside the map read as 0.
    return Inside(x, y) ? cells_[static_cast<size_t>(y) * width_ + x] : 0;
}

bool clsMapData::SetMapChip(int x, int y, uint8_t value, std::vector<CellEdit>* edits) {
    // Refusals in order: outside the map, the start's own cell (it moves only when a new start is
    // placed), a marker on a layer without them, an unchanged value, and a start on the bottom
    // row. A false return records no edit.
    if (!Inside(x, y)) return false;
    if (x == startX_ && y == startY_) return false;
    if (!charaExist_ && value >= kFirstMarker) return false;
    if (At(x, y) == value) return false;
    if (value == kPlayerStart && y == height_ - 1) return false;
    // Placing a new start clears the old one first, and that clearing is recorded as its own edit
    // ahead of the new cell's edit.
    if (value == kPlayerStart && HasStart()) {
        if (edits) edits->push_back({startX_, startY_, At(startX_, startY_), 0});
        At(startX_, startY_) = 0;
    }
    if (edits) edits->push_back({x, y, At(x, y), value});
    At(x, y) = value;
    if (value == kPlayerStart) {
        startX_ = x;
        startY_ = y;
    }
    return true;
}

CellBlock clsMapData::CopyBlock(const CellRect& rect) const {
    const CellRect inside = rect.ClippedTo(width_, height_);
    CellBlock block{inside.Width(), inside.Height(), {}};
    block.cells.reserve(static_cast<size_t>(block.width) * block.height);
    for (int y = inside.top; y <= inside.bottom; ++y)
        for (int x = inside.left; x <= inside.right; ++x) block.cells.push_back(GetMapChip(x, y));
    return block;
}

void clsMapData::PasteBlock(const CellBlock& block, int left, int top, std::vector<CellEdit>* edits) {
    // Parts of the block outside the map are cut off. For a block pasted at (-1, 0), block column
    // 0 is skipped and x - left picks block column 1 for map column 0.
    const CellRect target = CellRect{left, top, left + block.width - 1, top + block.height - 1}.ClippedTo(width_, height_);
    for (int y = target.top; y <= target.bottom; ++y) {
        for (int x = target.left; x <= target.right; ++x) {
            const uint8_t value = block.At(x - left, y - top);
            // Starts in the block are never pasted, so the map keeps its one start.
            if (value != kPlayerStart) SetMapChip(x, y, value, edits);
        }
    }
}

void clsMapData::Fill(int x, int y, uint8_t value, std::vector<CellEdit>* edits) {
    if (!Inside(x, y) || value == kPlayerStart) return;
    const uint8_t area = At(x, y);
    if (area == value) return;
    // Iterative four-way flood fill over the cells equal to the clicked value, where seen keeps
    // each cell from being queued twice. A cell that SetMapChip refuses keeps its value, while the
    // fill still spreads past it.
    std::vector<bool> seen(cells_.size(), false);
    std::vector<std::pair<int, int>> pending = {{x, y}};
    seen[static_cast<size_t>(y) * width_ + x] = true;
    while (!pending.empty()) {
        const auto [cx, cy] = pending.back();
        pending.pop_back();
        SetMapChip(cx, cy, value, edits);
        const std::pair<int, int> next[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& [nx, ny] : next) {
            if (!Inside(nx, ny)) continue;
            const size_t index = static_cast<size_t>(ny) * width_ + nx;
            if (seen[index] || cells_[index] != area) continue;
            seen[index] = true;
            pending.push_back({nx, ny});
        }
    }
}

void clsMapData::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    // Every cell becomes 0 and the start is forgotten; callers place it again.
    cells_.assign(static_cast<size_t>(width) * height, 0);
    startX_ = startY_ = -1;
}

void clsMapData::PlaceStartAt(int x, int y) {
    if (HasStart()) At(startX_, startY_) = 0;
    At(x, y) = kPlayerStart;
    startX_ = x;
    startY_ = y;
}

void clsMapData::ResizeMap(int width, int height, bool keep) {
    // A copy of the old map is read from while this one is rebuilt.
    const clsMapData old = *this;
    Reset(width, height);
    if (!keep) {
        if (charaExist_) PlaceStartAt(0, 0);
        return;
    }
    for (int y = 0; y < std::min(height, old.height_); ++y)
        for (int x = 0; x < std::min(width, old.width_); ++x) SetMapChip(x, y, old.GetMapChip(x, y));
    if (charaExist_ && height >= 2)
        PlaceStartAt(std::min(std::max(old.startX_, 0), width - 1), std::min(std::max(old.startY_, 0), height - 2));
}

void clsMapData::ShiftMove(int dx, int dy) {
    const clsMapData old = *this;
    auto source = [&](int x, int y) {
        // The shift wraps around; adding width_ and height_ keeps the modulo non-negative only
        // while dx and dy are within one map size.
        return old.GetMapChip((x - dx + width_) % width_, (y - dy + height_) % height_);
    };
    // The start moves first, so that its old cell takes its shifted value.
    if (HasStart()) SetMapChip((startX_ + dx + width_) % width_, (startY_ + dy + height_) % height_, kPlayerStart);
    // The new start cell refuses its write in this loop, so every other cell takes the value from
    // dx, dy back: with width 20 and dx 1, column 0 takes column 19.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetMapChip(x, y, source(x, y));
}

void clsMapData::PlaceStartAtFirstAllowedCell() {
    // Any cell off the bottom row is allowed; the first in row order is (0, 0).
    if (height_ >= 2) PlaceStartAt(0, 0);
}

void clsMapData::Load(const uint8_t* chunk, uint32_t size) {
    // A missing chunk, one shorter than two bytes, or one with zero width or height gives the
    // default empty map instead.
    if (!chunk || size < 2 || chunk[0] == 0 || chunk[1] == 0) {
        ResizeMap(kDefaultWidth, kDefaultHeight, false);
        return;
    }
    Reset(chunk[0], chunk[1]);
    // Data past width * height is ignored, and missing data leaves zeros.
    const size_t stored = std::min<size_t>(cells_.size(), size - 2);
    std::copy(chunk + 2, chunk + 2 + stored, cells_.begin());
    if (!charaExist_) {
        // Markers are never shown or written outside the middle layer.
        for (uint8_t& cell : cells_)
            if (cell >= kFirstMarker) cell = 0;
        return;
    }
    KeepFirstStartOnly();
}

// The game makes Hobun at the first start in row order and ignores the
// others, so the editor keeps that one and clears the rest.
void clsMapData::KeepFirstStartOnly() {
    const auto first = std::find(cells_.begin(), cells_.end(), kPlayerStart);
    if (first == cells_.end()) {
        PlaceStartAtFirstAllowedCell();
        return;
    }
    std::replace(first + 1, cells_.end(), kPlayerStart, uint8_t{0});
    // The flat index becomes a position: with width 20, index 45 is (5, 2).
    const auto index = static_cast<int>(first - cells_.begin());
    startX_ = index % width_;
    startY_ = index / width_;
}

std::vector<uint8_t> clsMapData::Chunk() const {
    std::vector<uint8_t> chunk(2 + cells_.size());
    // Width and height are stored in one byte each, as Load reads them.
    chunk[0] = static_cast<uint8_t>(width_);
    chunk[1] = static_cast<uint8_t>(height_);
    std::copy(cells_.begin(), cells_.end(), chunk.begin() + 2);
    return chunk;
}

clsMapData::Snapshot clsMapData::TakeSnapshot() const { return {width_, height_, startX_, startY_, cells_}; }

void clsMapData::Restore(const Snapshot& snapshot) {
    width_ = snapshot.width;
    height_ = snapshot.height;
    startX_ = snapshot.startX;
    startY_ = snapshot.startY;
    // The snapshot's cells are copied in, so one snapshot can be restored more than once.
    cells_ = snapshot.cells;
}

void clsMapData::RestoreCell(int x, int y, uint8_t value) {
    if (!Inside(x, y)) return;
    // Writes without SetMapChip's rules. A start written here takes over the position, and the old
    // start cell is left as it is.
    At(x, y) = value;
    if (charaExist_ && value == kPlayerStart) {
        startX_ = x;
        startY_ = y;
    }
}
