#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Result codes shared by the image readers.
enum ImageResult {
    kImageOk = 0,
    kImageNotDecoded = 1,  // unknown, truncated or corrupt data
    kImageBadSize = 2,     // no usable size, or more pixels than the data can hold
    kImageNoTarget = 3,    // the pixel storage could not be made
};

// Larger images are refused before anything is allocated for them.
constexpr int kMaxImageSide = 16384;

inline bool IsAcceptableImageSize(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Where a reader puts its pixels: Create gives width x height zeroed
// 0xAARRGGBB words, rows top-down and packed, or null. The loader hands out
// a surface's own pixels so that a large image is never held twice.
class IImageTarget {
public:
    virtual ~IImageTarget() = default;
    virtual uint32_t* Create(int width, int height) = 0;
};

// An image decoded into storage of its own.
class DecodedImage final : public IImageTarget {
public:
    uint32_t* Create(int w, int h) override {
        if (!IsAcceptableImageSize(w, h)) return nullptr;
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        return pixels.data();
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
