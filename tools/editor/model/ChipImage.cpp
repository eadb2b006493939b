/*
 * Holds a chip picture as two parallel 0x00RRGGBB arrays, one for the image and one for its mask,
 * plus a cache of scaled copies. Each setter and DeriveMask clears that cache, and the loaders
 * rebuild the whole object, so a change to the pixels also drops the scaled copies made from them.
 */
#include "tools/editor/model/ChipImage.h"

#include <algorithm>

#include "data/DataFile.h"
#include "platform/Surface.h"
#include "platform/ImageLoader.h"

// A new image is black with a white mask, so until pixels and a mask are set it leaves whatever it
// is drawn over unchanged.
ChipImage::ChipImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0),
      mask_(static_cast<size_t>(width) * height, 0xFFFFFF) {}

void ChipImage::DeriveMask() {
    scaled_.clear();
    if (pixels_.empty()) return;
    const uint32_t key = pixels_[0];
    for (size_t i = 0; i < pixels_.size(); ++i) mask_[i] = pixels_[i] == key ? 0xFFFFFF : 0;
}

const ChipImage& ChipImage::Scaled(int cellSize) const {
    if (cellSize == kChipSize) return *this;
    // Two sizes at most (the map's and the palette's): a 400 % copy is 30 MB.
    if (scaled_.size() >= 2 && scaled_.find(cellSize) == scaled_.end()) scaled_.clear();
    std::shared_ptr<const ChipImage>& cached = scaled_[cellSize];
    if (cached) return *cached;
    // Each 32-pixel square becomes cellSize pixels. For cellSize 16, a 512 x 480 image gives 256 x
    // 240, and target column 5 reads source column 5 * 32 / 16 = 10.
    const int width = width_ * cellSize / kChipSize, height = height_ * cellSize / kChipSize;
    auto scaled = std::make_shared<ChipImage>(width, height);
    std::vector<int> sourceX(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) sourceX[x] = x * kChipSize / cellSize;
    for (int y = 0; y < height; ++y) {
        const size_t from = static_cast<size_t>(y * kChipSize / cellSize) * width_;
        const size_t to = static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            scaled->pixels_[to + x] = pixels_[from + sourceX[x]];
            scaled->mask_[to + x] = mask_[from + sourceX[x]];
        }
    }
    cached = std::move(scaled);
    return *cached;
}

namespace {

bool LoadSurface(CSurface& surface, const std::string& path) {
    return !path.empty() && LoadImage(surface, path) == 0 && surface.Width() > 0;
}

} // namespace

bool ChipImage::LoadInto(const std::string& path, int width, int height) {
    CSurface surface;
    if (!LoadSurface(surface, path)) return false;
    *this = ChipImage(width, height);
    for (int y = 0; y < std::min(height, surface.Height()); ++y) {
        const uint32_t* row = surface.Row(y);
        for (int x = 0; x < std::min(width, surface.Width()); ++x) SetPixel(x, y, row[x]);
    }
    DeriveMask();
    return true;
}

bool ChipImage::LoadFromBytes(const std::vector<uint8_t>& file, int width, int height) {
    if (file.empty()) return false;
    // The bytes are registered under a name that is then passed as the path, and they are
    // unregistered after the load whichever way it went.
    const std::string name = RegisterMemoryBlock(file.data(), static_cast<uint32_t>(file.size()));
    const bool loaded = LoadInto(name, width, height);
    UnregisterMemoryBlock(file.data());
    return loaded;
}

bool ChipImage::LoadWithMaskRow(const std::string& path, int width, int height) {
    CSurface surface;
    // The sheet must be at least width wide and twice height tall. Row y's mask is read from row y
    // + height, and DeriveMask is not called, so no colour key applies.
    if (!LoadSurface(surface, path) || surface.Width() < width || surface.Height() < 2 * height) return false;
    *this = ChipImage(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SetPixel(x, y, surface.Row(y)[x]);
            SetMaskPixel(x, y, surface.Row(y + height)[x]);
        }
    }
    return true;
}
