/*
 * Paints six plant chips, each on its own chip-sized RgbCanvas, and copies them into a sheet of 16
 * × 15 chips filled with the key colour. Each painter takes the shared ForegroundColours and
 * builds its plants from Leaf, FillTriangle, FillRect and FillDisc calls. The shades come from the
 * leaf colour through Lighter and Darker, and Flowers reuses Grass as its ground. Sizes, tips and
 * angles vary through Hash calls, each painter passing its own third argument.
 */
#include "assets/compiler/ForegroundSheet.h"

#include <cmath>

#include "assets/compiler/BackdropPainter.h"

namespace {

using backdrop_paint::Hash;
using backdrop_paint::kChip;

// Both move every channel toward white or black by the amount: Lighter(0x808080, 0.25) gives 128 +
// 127 · 0.25 = 159.75, rounded to 0xA0A0A0.
uint32_t Lighter(uint32_t rgb, double amount) { return MixRgb(rgb, 0xFFFFFF, amount); }
uint32_t Darker(uint32_t rgb, double amount) { return MixRgb(rgb, 0x000000, amount); }

// A pointed leaf from (x, y) along the angle.
void Leaf(RgbCanvas& c, double x, double y, double angle, double length, uint32_t rgb) {
    // Two triangles share the base (x, y) and the tip; their side points sit at half length,
    // pushed w = 0.3 · length either way perpendicular to the angle, so together they make a
    // kite-shaped leaf.
    const double dx = std::cos(angle), dy = std::sin(angle), w = length * 0.3;
    c.FillTriangle(x, y, x + dx * length * 0.5 - dy * w, y + dy * length * 0.5 + dx * w, x + dx * length, y + dy * length, rgb);
    c.FillTriangle(x, y, x + dx * length * 0.5 + dy * w, y + dy * length * 0.5 - dx * w, x + dx * length, y + dy * length, rgb);
}

void Leaves(RgbCanvas& c, const ForegroundColours& k) {
    for (int i = 0; i < 7; ++i) {
        // Seven leaves hang from the top edge, 4.5 apart and 12 to 20 long. Their angles of 1.2 to
        // 1.79 radians point mostly down, since y grows downward, and the shade cycles lighter,
        // base, darker.
        const double x = 2 + i * 4.5, length = 12 + Hash(i, 0, 31) % 9;
        const uint32_t shade = i % 3 == 0 ? Lighter(k.leaf, 0.25) : i % 3 == 1 ? k.leaf : Darker(k.leaf, 0.25);
        Leaf(c, x, 0, 1.2 + (Hash(i, 1, 31) % 60) / 100.0, length, shade);
    }
}

void Grass(RgbCanvas& c, const ForegroundColours& k) {
    for (int i = 0; i < 9; ++i) {
        // Nine blades stand on the bottom row on a 3-wide base, with tips at rows 10 to 23. The
        // Hash value is cast to int before 3 is subtracted, so the lean can be negative, −3 to 3.
        const double x = 1 + i * 3.6, tip = 10 + Hash(i, 0, 32) % 14, lean = (static_cast<int>(Hash(i, 1, 32) % 7) - 3);
        c.FillTriangle(x - 1.5, kChip, x + 1.5, kChip, x + lean, tip, i % 2 ? Lighter(k.leaf, 0.3) : k.leaf);
    }
}

void Branch(RgbCanvas& c, const ForegroundColours& k) {
    // A five-row bar from row 2 in the darkest shade with its top row lighter; five leaves hang
    // from row 6, alternating between angles 1.0 and 1.9.
    c.FillRect(0, 2, kChip, 5, Darker(k.leaf, 0.55));
    c.FillRect(0, 2, kChip, 1, Darker(k.leaf, 0.35));
    for (int i = 0; i < 5; ++i) Leaf(c, 3 + i * 7, 6, 1.0 + (i % 2) * 0.9, 11, i % 2 ? k.leaf : Lighter(k.leaf, 0.2));
}

void Bush(RgbCanvas& c, const ForegroundColours& k) {
    const uint32_t dark = Darker(k.leaf, 0.35);
    c.FillDisc(0, 22, 13, dark), c.FillDisc(kChip, 22, 13, dark); // the same at both edges: it tiles
    c.FillDisc(16, 17, 12, k.leaf);
    c.FillRect(0, 26, kChip, 6, dark);
    c.FillDisc(12, 12, 4, Lighter(k.leaf, 0.3));
}

void Fern(RgbCanvas& c, const ForegroundColours& k) {
    for (int frond = 0; frond < 3; ++frond) {
        const double lean = (frond - 1) * 0.55;
        for (int step = 0; step < 8; ++step) {
            // The fronds lean −0.55, 0 and 0.55. At t = step / 8 the stem point rises 26 · t from
            // the bottom. It also drifts sideways by sin(lean) · 26 · t plus a quadratic curl.
            const double t = step / 8.0, x = 16 + std::sin(lean) * 26 * t + lean * 18 * t * t, y = kChip - 26 * t;
            c.FillRect(static_cast<int>(x), static_cast<int>(y), 2, 4, Darker(k.leaf, 0.2));
            // Leaflets shrink along the frond, from 9 at t = 0 to 2.875 at t = 7/8, and each step
            // gets one up-right and one up-left leaflet.
            const double size = 7 * (1 - t) + 2;
            Leaf(c, x, y, -0.5, size, k.leaf), Leaf(c, x + 1, y, 3.6, size, Lighter(k.leaf, 0.15));
        }
    }
}

void Flowers(RgbCanvas& c, const ForegroundColours& k) {
    Grass(c, k);
    for (int i = 0; i < 3; ++i) {
        const double x = 5 + i * 11, y = 12 + Hash(i, 0, 33) % 10;
        c.FillRect(static_cast<int>(x), static_cast<int>(y), 1, kChip - static_cast<int>(y), Darker(k.leaf, 0.2));
        // Five petals at 1.2566-radian steps, a fifth of a turn, sit 3 from the head's centre; the
        // centre disc drawn after them covers their inner edges.
        for (int petal = 0; petal < 5; ++petal)
            c.FillDisc(x + 3 * std::cos(petal * 1.2566), y + 3 * std::sin(petal * 1.2566), 2, k.flower);
        c.FillDisc(x + 0.5, y + 0.5, 1.5, 0xF8E060);
    }
}

} // namespace

RgbCanvas DrawForegroundSheet(const ForegroundColours& colours) {
    using Painter = void (*)(RgbCanvas&, const ForegroundColours&);
    const struct {
        ForegroundChip chip;
        Painter paint;
    } chips[] = {{kFgLeaves, Leaves}, {kFgGrass, Grass},  {kFgBranch, Branch},
                 {kFgBush, Bush},     {kFgFern, Fern},    {kFgFlowers, Flowers}};
    // Chip ids start at 1, so cell 0 and every unused cell keep the key colour.
    RgbCanvas sheet(16 * kChip, 15 * kChip, colours.key);
    for (const auto& entry : chips) {
        RgbCanvas chip(kChip, kChip, colours.key); // wraps at its own width, so it tiles
        entry.paint(chip, colours);
        // The chip id picks the cell, column id % 16 and row id / 16, so kFgBush = 4 lands in
        // column 4 of row 0.
        sheet.Copy(chip, 0, 0, kChip, kChip, entry.chip % 16 * kChip, entry.chip / 16 * kChip);
    }
    return sheet;
}
