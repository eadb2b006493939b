/*
 * Draws into a width × height grid of palette indices, one byte each, rows from the top, all
 * starting at 0. At and Set are the only bounds checks: reads outside the grid return 0 and writes
 * outside are dropped. Every shape method draws through them, so every shape clips to the canvas.
 * Ellipses and triangles test each pixel of their bounding box, while Line steps with integer
 * errors.
 */
#include "assets/compiler/IndexedCanvas.h"

#include <algorithm>
#include <cstdlib>

IndexedCanvas::IndexedCanvas(int width, int height, std::vector<PaletteColor> palette)
    : width_(width), height_(height), palette_(std::move(palette)),
      pixels_(static_cast<size_t>(width) * height, 0) {}

uint8_t IndexedCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void IndexedCanvas::Set(int x, int y, uint8_t index) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = index;
}

void IndexedCanvas::FillRect(int x, int y, int w, int h, uint8_t index) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) Set(px, py, index);
}

bool IndexedCanvas::InsideEllipse(int px, int py, int x, int y, int w, int h) const {
    // Pixel centres against the ellipse inscribed in the box, in doubled units
    // so that even sizes stay symmetric.
    long dx = 2L * (px - x) + 1 - w;
    long dy = 2L * (py - y) + 1 - h;
    // This is (dx / w)² + (dy / h)² ≤ 1 cross-multiplied so it stays in integers. dx is twice the
    // offset of the pixel centre from the box centre: for w = 4, pixels x to x + 3 give −3, −1, 1
    // and 3, so the shape is symmetric.
    return dx * dx * h * h + dy * dy * w * w <= static_cast<long>(w) * w * h * h;
}

void IndexedCanvas::FillEllipse(int x, int y, int w, int h, uint8_t index) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (InsideEllipse(px, py, x, y, w, h)) Set(px, py, index);
}

void IndexedCanvas::StrokeEllipse(int x, int y, int w, int h, uint8_t index) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            if (!InsideEllipse(px, py, x, y, w, h)) continue;
            // An inside pixel lies on the outline when any of its four neighbours is outside the
            // ellipse. The neighbours are tested against the ellipse, not the canvas.
            bool edge = !InsideEllipse(px - 1, py, x, y, w, h) || !InsideEllipse(px + 1, py, x, y, w, h) ||
                        !InsideEllipse(px, py - 1, x, y, w, h) || !InsideEllipse(px, py + 1, x, y, w, h);
            if (edge) Set(px, py, index);
        }
}

void IndexedCanvas::Line(int x0, int y0, int x1, int y1, uint8_t index) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Integer Bresenham for every octant, endpoints included: (0,0) to (3,1) sets (0,0), (1,0),
    // (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, index);
        if (x0 == x1 && y0 == y1) return;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void IndexedCanvas::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t index) {
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
    };
    const int left = std::min({x0, x1, x2}), right = std::max({x0, x1, x2});
    const int top = std::min({y0, y1, y2}), bottom = std::max({y0, y1, y2});
    // This is twice the signed area. Zero means the corners are collinear, and two lines are drawn
    // instead so the shape still shows.
    const long area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return Line(x0, y0, x1, y1, index), Line(x1, y1, x2, y2, index);
    // Pixels whose corner lies inside (or on) the triangle, whatever its winding.
    for (int py = top; py <= bottom; ++py)
        for (int px = left; px <= right; ++px) {
            const long a = edge(x0, y0, x1, y1, px, py), b = edge(x1, y1, x2, y2, px, py),
                       c = edge(x2, y2, x0, y0, px, py);
            // All three edge values of one sign mean inside, whichever the winding; a zero value
            // puts the pixel on an edge, and it still counts.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) Set(px, py, index);
        }
}

void IndexedCanvas::CopyMirrored(int sx, int sy, int w, int h, int dx, int dy) {
    // Source column x goes to column dx + w − 1 − x, and reads off the canvas give 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Set(dx + w - 1 - x, dy + y, At(sx + x, sy + y));
}

void IndexedCanvas::Recolor(int x, int y, int w, int h, uint8_t from, uint8_t to) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (At(px, py) == from) Set(px, py, to);
}

void IndexedCanvas::Stamp(int x, int y, const std::vector<std::string>& rows, const std::string& legend) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch == ' ' || ch == '.') continue;
            // The first matching legend position is the index; characters not in the legend are
            // skipped.
            size_t index = legend.find(ch);
            if (index != std::string::npos) Set(x + static_cast<int>(c), y + static_cast<int>(r), static_cast<uint8_t>(index));
        }
}
