#pragma once
#include <cstdint>
#include <vector>

// A 32-bit picture with real alpha (0xAARRGGBB), for the alpha image format.
struct Rgba {
    double r, g, b, a;  // 0..1
};

class AlphaCanvas {
public:
    AlphaCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    uint32_t At(int x, int y) const;

    // Lays `colour` over the pixel with the usual "over" rule.
    void Blend(int x, int y, Rgba colour);

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};
