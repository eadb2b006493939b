#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A picture the editor draws chips from, with its mask: a chip is drawn by
// AND-ing the mask into the target and OR-ing the image. Like the game, a
// loaded picture is keyed on the colour of its pixel (0, 0): pixels of that
// colour are transparent. Pixels are 0x00RRGGBB, rows top-down.
class ChipImage {
public:
    ChipImage() = default;
    ChipImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0; }
    const uint32_t* Pixels() const { return pixels_.data(); }
    const uint32_t* MaskPixels() const { return mask_.data(); }
    uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    uint32_t MaskPixel(int x, int y) const { return mask_[static_cast<size_t>(y) * width_ + x]; }

    void SetPixel(int x, int y, uint32_t rgb) {
        scaled_.clear();
        pixels_[static_cast<size_t>(y) * width_ + x] = rgb & 0xFFFFFF;
    }
    void SetMaskPixel(int x, int y, uint32_t rgb) {
        scaled_.clear();
        mask_[static_cast<size_t>(y) * width_ + x] = rgb & 0xFFFFFF;
    }
    // The mask from the colour key: white where the image has the colour of
    // its pixel (0, 0), black elsewhere, so that every other pixel covers
    // what is under it.
    void DeriveMask();

    // The picture with every 32 x 32 square scaled to cellSize x cellSize
    // (nearest pixel, mask alike). The last two sizes are kept; a reference
    // holds until another size is asked for.
    const ChipImage& Scaled(int cellSize) const;

    // An image file drawn into a canvas of the given size (cut or padded
    // with black); false when the file cannot be read as an image.
    bool LoadInto(const std::string& path, int width, int height);
    // The same from the bytes of an image file.
    bool LoadFromBytes(const std::vector<uint8_t>& file, int width, int height);
    // Splits a picture sheet whose lower half holds the masks of its upper half.
    bool LoadWithMaskRow(const std::string& path, int width, int height);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> mask_;
    mutable std::map<int, std::shared_ptr<const ChipImage>> scaled_;
};

// The chip image of a layer: 16 columns and 15 rows of 32 x 32 chips.
constexpr int kChipSize = 32;
constexpr int kChipImageWidth = 512;
constexpr int kChipImageHeight = 480;
constexpr int kMarkerCount = 16;
