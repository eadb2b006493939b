/*
 * Holds a width × height grid of 0xAARRGGBB pixels, all starting at 0, and composites colours into
 * it one pixel at a time with source-over alpha.
 */
#include "assets/compiler/AlphaCanvas.h"

#include <algorithm>
#include <cmath>

AlphaCanvas::AlphaCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

uint32_t AlphaCanvas::At(int x, int y) const {
    // Reads outside the grid return 0 rather than failing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void AlphaCanvas::Blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
    // The lambda copies the pixel when it is created, so every channel read below sees the old
    // destination even though p is only assigned at the end.
    auto channel = [p](int shift) { return ((p >> shift) & 0xFF) / 255.0; };
    const double da = channel(24);
    const double sa = std::clamp(c.a, 0.0, 1.0);
    const double oa = sa + da * (1 - sa);
    // When source and destination alpha are both 0 the division below would be by zero, so the
    // pixel is left as it is.
    if (oa <= 0) return;
    auto mix = [&](double s, int shift) {
        const double v = (std::clamp(s, 0.0, 1.0) * sa + channel(shift) * da * (1 - sa)) / oa;
        return static_cast<uint32_t>(std::lround(v * 255));
    };
    p = static_cast<uint32_t>(std::lround(oa * 255)) << 24 | mix(c.r, 16) << 16 | mix(c.g, 8) << 8 | mix(c.b, 0);
}
