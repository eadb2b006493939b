/*
 * Helpers that read and write a CSurface pixel by pixel for tests. Ink and PixelsEqualTo collect
 * coordinates into sorted sets, so whole drawings can be compared with ==. InkBounds folds Ink
 * into a box, and Fill paints every pixel.
 */
#pragma once
#include "platform/Surface.h"

#include <cstdint>
#include <set>
#include <utility>

// Pixel inspection shared by the text and markup tests.
namespace textpixels {

using Point = std::pair<int, int>;

// There is no bounds check, so x and y must lie inside the surface.
inline uint32_t At(const CSurface& s, int x, int y) { return s.Row(y)[x]; }

// Points whose pixel differs from the colour key (black).
inline std::set<Point> Ink(const CSurface& s) {
    std::set<Point> points;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (At(s, x, y) != 0) points.insert({x, y});
    return points;
}

// The match is on all 32 bits, so a pixel with a nonzero top byte never equals a plain 0xRRGGBB
// value.
inline std::set<Point> PixelsEqualTo(const CSurface& s, uint32_t value) {
    std::set<Point> points;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (At(s, x, y) == value) points.insert({x, y});
    return points;
}

struct Bounds {
    // With these start values, the first ink point sets both ends of each axis. right stays -1
    // only when there was no ink, and that is what Empty tests.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool Empty() const { return right < 0; }
};

inline Bounds InkBounds(const CSurface& s) {
    Bounds b;
    for (const auto& [x, y] : Ink(s)) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

inline void Fill(CSurface& s, uint32_t value) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = value;
}

}  // namespace textpixels
