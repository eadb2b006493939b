#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A palette-indexed picture that asset code draws with simple shapes; the
// writers turn it into GIF or BMP files. Index 0 is the transparent key.
struct PaletteColor {
    uint8_t r, g, b;
};

class IndexedCanvas {
public:
    IndexedCanvas(int width, int height, std::vector<PaletteColor> palette);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<PaletteColor>& Palette() const { return palette_; }
    const uint8_t* Row(int y) const { return &pixels_[static_cast<size_t>(y) * width_]; }
    uint8_t At(int x, int y) const;

    void Set(int x, int y, uint8_t index);
    void FillRect(int x, int y, int w, int h, uint8_t index);
    // Filled ellipse inside the box (x, y, w, h).
    void FillEllipse(int x, int y, int w, int h, uint8_t index);
    // Outline of the same ellipse, one pixel thick.
    void StrokeEllipse(int x, int y, int w, int h, uint8_t index);
    void Line(int x0, int y0, int x1, int y1, uint8_t index);
    void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t index);
    // Copies the w × h block at (sx, sy) to (dx, dy), flipped left to right.
    void CopyMirrored(int sx, int sy, int w, int h, int dx, int dy);
    // Every index `from` inside the box becomes `to`.
    void Recolor(int x, int y, int w, int h, uint8_t from, uint8_t to);
    // Character-grid pixel art: each character of a row is looked up in the
    // legend (character i of the legend is palette index i); ' ' and '.' are skipped.
    void Stamp(int x, int y, const std::vector<std::string>& rows, const std::string& legend);

private:
    bool InsideEllipse(int px, int py, int x, int y, int w, int h) const;

    int width_;
    int height_;
    std::vector<PaletteColor> palette_;
    std::vector<uint8_t> pixels_;
};
