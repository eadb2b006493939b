/*
 * Draws into a grid of 0xRRGGBB values through At and Set: columns wrap and rows clip. Mix and
 * MixRgb blend a colour in by a fraction. FillBelow, FillDisc and Glow use them for soft edges,
 * while the other shapes set whole pixels.
 */
#include "assets/compiler/RgbCanvas.h"

#include <algorithm>
#include <cmath>

uint32_t MixRgb(uint32_t from, uint32_t to, double amount) {
    // amount is clamped to 0..1, and each channel is interpolated and rounded. From 0x000000 to
    // 0xFFFFFF at 0.25, each channel is 63.75, rounded to 0x40, giving 0x404040. The top byte is
    // always 0.
    const double t = std::clamp(amount, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

RgbCanvas::RgbCanvas(int width, int height, uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

uint32_t RgbCanvas::At(int x, int y) const {
    if (y < 0 || y >= height_) return 0;
    // Negative columns wrap too: with width 32, x = −1 becomes 31 and 33 becomes 1. Rows outside
    // read as 0.
    x = ((x % width_) + width_) % width_;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void RgbCanvas::Set(int x, int y, uint32_t rgb) {
    if (y < 0 || y >= height_) return;
    x = ((x % width_) + width_) % width_;
    pixels_[static_cast<size_t>(y) * width_ + x] = rgb;
}

void RgbCanvas::Mix(int x, int y, uint32_t rgb, double amount) { Set(x, y, MixRgb(At(x, y), rgb, amount)); }

void RgbCanvas::FillRect(int x, int y, int w, int h, uint32_t rgb) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) Set(px, py, rgb);
}

void RgbCanvas::Gradient(int x, int y0, int w, int y1, uint32_t top, uint32_t bottom) {
    // t divides by the row count minus 1, so the last row reaches `bottom` exactly; a single row
    // gets `top`.
    for (int y = y0; y < y1; ++y) FillRect(x, y, w, 1, MixRgb(top, bottom, (y - y0) / std::max(1.0, y1 - y0 - 1.0)));
}

void RgbCanvas::FillBelow(const std::function<double(int)>& ridge, int bottom, uint32_t rgb) {
    for (int x = 0; x < width_; ++x) {
        const double top = ridge(x);
        // For a ridge height of 10.3, row 10 gets 70% of rgb and rows 11 to bottom − 1 are set. An
        // integer height leaves the row above it unchanged.
        const int first = static_cast<int>(std::ceil(top));
        // The edge pixel is mixed by how much of it lies under the ridge.
        if (first - 1 >= 0) Mix(x, first - 1, rgb, first - top);
        for (int y = std::max(first, 0); y < bottom; ++y) Set(x, y, rgb);
    }
}

void RgbCanvas::FillDisc(double cx, double cy, double r, uint32_t rgb) {
    // The box reaches one pixel past the radius to cover the truncation in the casts.
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Pixel centres within r − 0.5 are set. In the one-pixel band beyond, the coverage r +
            // 0.5 − d fades from 1 to 0.
            if (d <= r - 0.5) Set(x, y, rgb);
            else if (d < r + 0.5) Mix(x, y, rgb, r + 0.5 - d);
        }
}

void RgbCanvas::Glow(double cx, double cy, double r, uint32_t rgb, double strength) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            // Strength falls off with the square of 1 − d, where d is the centre distance over r:
            // half way out it is a quarter.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d < 1.0) Mix(x, y, rgb, strength * (1.0 - d) * (1.0 - d));
        }
}

void RgbCanvas::FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, uint32_t rgb) {
    const int top = static_cast<int>(std::floor(std::min({y0, y1, y2})));
    const int bottom = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    const int left = static_cast<int>(std::floor(std::min({x0, x1, x2})));
    const int right = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
                         c = side(x2, y2, x0, y0, px, py);
            // Pixel centres, not corners, are tested, and either winding counts as inside.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) Set(x, y, rgb);
        }
}

void RgbCanvas::Copy(const RgbCanvas& source, int sx, int sy, int w, int h, int dx, int dy) {
    // Reads go through source.At, so source columns wrap and rows outside copy 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Set(dx + x, dy + y, source.At(sx + x, sy + y));
}
