#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// A 24-bit picture (0xRRGGBB, rows from the top) for the stage backdrops,
// whose gradients and haze need more colours than the game palette has.
// Columns wrap around, so a picture drawn across its right edge tiles.
class RgbCanvas {
public:
    RgbCanvas(int width, int height, uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t At(int x, int y) const;
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

    void Set(int x, int y, uint32_t rgb);
    // Mixes rgb into the pixel: amount 0 keeps it, 1 replaces it.
    void Mix(int x, int y, uint32_t rgb, double amount);
    void FillRect(int x, int y, int w, int h, uint32_t rgb);
    // Rows y0..y1-1 from `top` to `bottom`.
    void Gradient(int x, int y0, int w, int y1, uint32_t top, uint32_t bottom);
    // Fills every column from the ridge height down to row `bottom`.
    void FillBelow(const std::function<double(int)>& ridge, int bottom, uint32_t rgb);
    void FillDisc(double cx, double cy, double r, uint32_t rgb);
    // A soft halo: full strength in the centre, none at radius r.
    void Glow(double cx, double cy, double r, uint32_t rgb, double strength);
    void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, uint32_t rgb);
    // Copies the w × h block at (sx, sy) of source to (dx, dy).
    void Copy(const RgbCanvas& source, int sx, int sy, int w, int h, int dx, int dy);

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

uint32_t MixRgb(uint32_t from, uint32_t to, double amount);
