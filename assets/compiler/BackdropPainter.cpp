/*
 * Provides the drawing helpers the backdrop scenes use. An integer hash, and its 0..1 form, take
 * the place of randomness, so every build paints the same pixels. A ridge is a sum of sines that
 * repeats every 256 pixels. Blotches are noise that tiles every 32 pixels. The small shapes
 * (trees, clouds, streaks, birds, stars, spikes, crystals) are built from the canvas's rects,
 * discs, triangles, mixes and glows.
 */
#include "assets/compiler/BackdropPainter.h"

#include <cmath>
#include <vector>

namespace backdrop_paint {
namespace {

constexpr double kTau = 6.283185307179586;

// Value noise on an 8-pixel lattice that repeats every 4 lattice cells.
double PeriodicNoise(int x, int y, int salt) {
    // Lattice indices wrap into 0..3 even when negative: i = -1 gives (-1 % 4 + 4) % 4 = 3, so the
    // noise repeats every 32 pixels in both directions.
    auto lattice = [salt](int i, int j) { return Unit(((i % 4) + 4) % 4, ((j % 4) + 4) % 4, salt); };
    const int i = static_cast<int>(std::floor(x / 8.0)), j = static_cast<int>(std::floor(y / 8.0));
    const double fx = (x - i * 8) / 8.0, fy = (y - j * 8) / 8.0;
    // Smoothstep weights make the bilinear blend ease into each lattice point; for x = 12, i = 1,
    // fx = 0.5 and sx = 0.5.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * sx;
    const double bottom = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * sx;
    return top + (bottom - top) * sy;
}

} // namespace

unsigned Hash(int x, int y, int salt) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the last four decimal digits of the hash, so results are multiples of 0.0001 from 0 up to
// 0.9999, never 1.
double Unit(int x, int y, int salt) { return (Hash(x, y, salt) % 10000u) / 10000.0; }

std::function<double(int)> Ridge(double base, std::initializer_list<Wave> waves) {
    // The waves are copied into a vector the closure owns, because the initializer_list's array
    // does not outlive the call.
    const std::vector<Wave> list(waves);
    return [base, list](int x) {
        double y = base;
        // Each frequency is a whole number of periods across kSceneWidth, so y(x + 256) equals
        // y(x) and the panorama wraps without a step.
        for (const Wave& w : list) y += w.amplitude * std::sin(kTau * w.frequency * x / kSceneWidth + w.phase);
        return y;
    };
}

void Blotches(RgbCanvas& c, int x, int y, int w, int h, uint32_t dark, uint32_t light, int salt) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            // Mixes 80% smooth noise with 20% per-pixel grain; masking with 31 keeps the grain on
            // the same 32-pixel period as the noise.
            const double n = PeriodicNoise(px, py, salt) * 0.8 + 0.2 * Unit(px & 31, py & 31, salt + 1);
            c.Set(px, py, MixRgb(dark, light, n));
        }
}

void RoundTree(RgbCanvas& c, double x, double ground, double r, uint32_t crown, uint32_t light, uint32_t trunk) {
    c.FillRect(static_cast<int>(x - 1), static_cast<int>(ground - r), 3, static_cast<int>(r) + 1, trunk);
    // The crown's centre sits 1.6 r above the ground, so its lowest point at ground − 0.6 r
    // overlaps the trunk's top at ground − r.
    c.FillDisc(x, ground - r * 1.6, r, crown);
    c.FillDisc(x - r * 0.3, ground - r * 1.9, r * 0.45, light);
}

void PineTree(RgbCanvas& c, double x, double ground, double height, uint32_t rgb) {
    for (int tier = 0; tier < 3; ++tier) {
        const double top = ground - height + tier * height * 0.25, bottom = top + height * 0.45;
        const double half = height * (0.16 + tier * 0.07);
        c.FillTriangle(x, top, x - half, bottom, x + half, bottom, rgb);
    }
    c.FillRect(static_cast<int>(x - 1), static_cast<int>(ground - height * 0.2), 2, static_cast<int>(height * 0.2) + 1, rgb);
}

void Cloud(RgbCanvas& c, double x, double y, double width, uint32_t rgb, uint32_t shade) {
    const double r = width / 5;
    // The shade discs go down first and sit lower, so the lit discs drawn over them leave a darker
    // rim along the bottom.
    c.FillDisc(x + r * 1.2, y + r * 0.4, r * 1.1, shade);
    c.FillDisc(x + r * 3.6, y + r * 0.5, r * 1.0, shade);
    c.FillDisc(x + r * 1.3, y, r, rgb);
    c.FillDisc(x + r * 2.5, y - r * 0.5, r * 1.3, rgb);
    c.FillDisc(x + r * 3.7, y + r * 0.1, r * 0.9, rgb);
    c.FillRect(static_cast<int>(x + r * 1.2), static_cast<int>(y), static_cast<int>(r * 2.6), static_cast<int>(r * 0.9), rgb);
}

void Streak(RgbCanvas& c, double x, double y, double width, uint32_t rgb, uint32_t light) {
    for (int px = 0; px < static_cast<int>(width); ++px) {
        // Thickness follows half a sine wave: 1 pixel at the ends and 4 in the middle.
        const double t = px / width, thick = 1.0 + 3.0 * std::sin(t * kTau / 2);
        for (int py = 0; py < static_cast<int>(thick + 0.5); ++py)
            c.Set(static_cast<int>(x) + px, static_cast<int>(y - thick / 2) + py, py + 1 >= thick ? light : rgb);
    }
}

void Bird(RgbCanvas& c, int x, int y, uint32_t rgb) {
    // The wing pixels form a V: those next to the body sit at y, the third one out rises to y − 2,
    // and the tips drop back to y − 1.
    const int wing[] = {2, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        c.Set(x - 1 - i, y + wing[i] - 2, rgb);
        c.Set(x + 1 + i, y + wing[i] - 2, rgb);
    }
    c.Set(x, y - 1, rgb);
}

void Star(RgbCanvas& c, int x, int y, int size, uint32_t rgb) {
    c.FillRect(x, y, size, size, rgb);
    if (size < 2) return;
    for (int d = 1; d <= size; ++d) {
        // Rays fade with distance: 0.6 at one pixel out, 0.3 at two, 0.2 at three.
        const double fade = 0.6 / d;
        c.Mix(x - d, y, rgb, fade), c.Mix(x + size - 1 + d, y, rgb, fade);
        c.Mix(x, y - d, rgb, fade), c.Mix(x, y + size - 1 + d, rgb, fade);
    }
}

void Spike(RgbCanvas& c, double x, double base, double width, double length, uint32_t rgb) {
    // A negative length puts the point above the base, which is how the stalagmites are drawn.
    c.FillTriangle(x - width / 2, base, x + width / 2, base, x, base + length, rgb);
}

void Crystal(RgbCanvas& c, double x, double base, double size, uint32_t rgb, uint32_t light) {
    c.Glow(x, base - size * 0.6, size * 2.2, rgb, 0.35);
    c.FillTriangle(x - size * 0.35, base, x + size * 0.35, base, x, base - size * 1.4, rgb);
    c.FillTriangle(x - size * 0.9, base, x - size * 0.3, base, x - size * 0.7, base - size * 0.9, rgb);
    c.FillTriangle(x + size * 0.3, base, x + size * 0.9, base, x + size * 0.6, base - size, rgb);
    c.FillTriangle(x - size * 0.1, base - size * 0.2, x + size * 0.15, base - size * 0.2, x, base - size * 1.2, light);
}

} // namespace backdrop_paint
