/*
 * Draws the small effect sheets: an indexed sheet of tiny stars, and a soft RGBA sheet of ice-ball
 * and fire animation frames. The soft frames are computed per pixel from distance and angle.
 * SmoothStep and Mix shape the colour and alpha, and Blend composites each result onto the
 * AlphaCanvas. Helpers overlap freely, so the order of the Blend passes sets what ends up on top.
 */
#include "assets/compiler/EffectSheets.h"

#include <algorithm>
#include <cmath>

#include "assets/compiler/GamePalette.h"

namespace {

// Clamps the normalised position to 0..1, then applies the Hermite curve 3t² − 2t³. Example: edge0
// = 0, edge1 = 1 and v = 0.5 give 0.5.
double SmoothStep(double edge0, double edge1, double v) {
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Linear interpolation of all four channels, alpha included. t = 0 gives a, t = 1 gives b.
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void DrawStar(IndexedCanvas& c, int x, int y, int shape, uint8_t colour) {
    // Each shape fits a 5 × 5 box with a white pixel at or near its centre.
    switch (shape) {
    case 0:  // plus
        c.FillRect(x + 2, y, 1, 5, colour), c.FillRect(x, y + 2, 5, 1, colour), c.Set(x + 2, y + 2, kWhite);
        break;
    case 1:  // diamond
        c.FillRect(x + 1, y + 1, 3, 3, colour), c.Set(x + 2, y, colour), c.Set(x + 2, y + 4, colour);
        c.Set(x, y + 2, colour), c.Set(x + 4, y + 2, colour), c.Set(x + 2, y + 2, kWhite);
        break;
    case 2:  // sparkle
        c.Line(x, y, x + 4, y + 4, colour), c.Line(x, y + 4, x + 4, y, colour), c.Set(x + 2, y + 2, kWhite);
        break;
    default:  // round dot
        c.FillRect(x + 1, y + 1, 3, 3, colour), c.Set(x + 1, y + 1, kWhite);
        break;
    }
}

// Ice ball of size 0..15 centred in the frame at (x, y); `glint` moves the
// sparkles so the ice zone shimmers as it cycles through its frames.
void DrawIceBall(AlphaCanvas& c, int x, int y, int size, int glint) {
    // Size 0 gives a radius of 5 pixels and size 15 gives 29.75, so the largest ball and its
    // 1.35-radius halo nearly fill the 64 × 64 frame.
    const double radius = 5 + size * 1.65;
    const Rgba core{0.95, 0.98, 1.0, 1.0}, rim{0.45, 0.72, 0.95, 0.95}, halo{0.6, 0.85, 1.0, 0.0};
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px) {
            const double dx = px + 0.5 - 32, dy = py + 0.5 - 32, d = std::sqrt(dx * dx + dy * dy) / radius;
            // Pixels beyond 1.35 radii are left untouched. The halo band runs from 1.0 to 1.35.
            if (d > 1.35) continue;
            Rgba colour = d < 1.0 ? Mix(core, rim, SmoothStep(0.1, 1.0, d)) : Mix(rim, halo, SmoothStep(1.0, 1.35, d));
            // faceted shine: brighter where a hexagon's edges would catch the light
            const double angle = std::atan2(dy, dx);
            // cos(3θ) in absolute value peaks six times around the circle, which gives the
            // hexagonal facets. `glint` rotates them by 0.4 rad per step.
            const double facet = std::fabs(std::cos(3 * angle + glint * 0.4));
            if (d < 1.0) colour = Mix(colour, core, 0.25 * facet * d);
            // Outside the rim, alpha fades from 0.55 at d = 1 to 0 at d = 1.35, whatever alpha Mix
            // produced.
            if (d >= 1.0) colour.a = 0.55 * (1 - SmoothStep(1.0, 1.35, d));
            c.Blend(x + px, y + py, colour);
        }
    // a highlight toward the upper left and a few glints
    const double hr = std::max(1.5, radius * 0.28);
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px) {
            const double dx = px + 0.5 - (32 - radius * 0.4), dy = py + 0.5 - (32 - radius * 0.4);
            const double d = std::sqrt(dx * dx + dy * dy) / hr;
            if (d < 1) c.Blend(x + px, y + py, {1, 1, 1, 0.7 * (1 - d)});
        }
    // Balls of size 3 or less get no glints. Each glint is a five-pixel plus with arm alpha 1,
    // 0.65 and 0.3. Its centre is blended twice because both loops hit k = 0.
    for (int g = 0; g < 3 && size > 3; ++g) {
        const double a = (glint * 1.3 + g * 2.1);
        const int gx = x + 32 + static_cast<int>(std::cos(a) * radius * 0.6);
        const int gy = y + 32 + static_cast<int>(std::sin(a) * radius * 0.6);
        for (int k = -2; k <= 2; ++k) {
            const double alpha = 1.0 - std::abs(k) * 0.35;
            c.Blend(gx + k, gy, {1, 1, 1, alpha});
            c.Blend(gx, gy + k, {1, 1, 1, alpha});
        }
    }
}

double FlameHeight(int frame) {
    // Frames 0..3 are out (height 0). Frames 4..9 grow by 5.5 pixels per frame, from 6 to 33.5.
    // From frame 10 the height alternates between 40 and 44 to flicker.
    if (frame <= 3) return 0;
    if (frame >= 10) return 40 + (frame % 2) * 4;
    return 6 + (frame - 4) * 5.5;
}

// A fire standing on the cell floor of the frame at (x, y).
void DrawFire(AlphaCanvas& c, int x, int y, int frame) {
    const double baseY = 47.5, height = FlameHeight(frame);
    // embers glow in every frame; the flame grows out of them
    const double emberGlow = frame <= 3 ? 0.55 + 0.1 * frame : 0.9;
    for (int e = 0; e < 5; ++e) {
        const double ex = 32 + (e - 2) * 5.0, ey = baseY - 2 - (e % 2);
        for (int py = 36; py < 52; ++py)
            for (int px = 16; px < 48; ++px) {
                const double d = std::hypot(px + 0.5 - ex, py + 0.5 - ey);
                if (d < 4.5) c.Blend(x + px, y + py, {0.9, 0.25 + 0.3 * (e % 2), 0.1, emberGlow * (1 - SmoothStep(2.0, 4.5, d))});
            }
    }
    if (frame <= 3) {
        // a thin thread of smoke while it is out
        for (int s = 0; s < 18; ++s) {
            // The smoke wavers sideways by sin, with the frame shifting its phase. It rises 18
            // pixels from 6 above the base while its alpha fades from 0.5 to 0.
            const double sx = 32 + std::sin(s * 0.45 + frame) * 2.5, sy = baseY - 6 - s;
            c.Blend(x + static_cast<int>(sx), y + static_cast<int>(sy), {0.6, 0.6, 0.65, 0.5 * (1 - s / 18.0)});
        }
        return;
    }
    const double maxHalfWidth = 6 + height / 5;
    const Rgba hot{1.0, 0.97, 0.7, 1.0}, warm{1.0, 0.62, 0.12, 1.0}, edge{0.85, 0.18, 0.08, 1.0};
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px) {
            // Rows down to t = −0.08 are kept, so the flame's foot overlaps the embers at 0.6
            // alpha.
            const double t = (baseY - (py + 0.5)) / height;  // 0 at the base, 1 at the tip
            if (t < -0.08 || t > 1.0) continue;
            const double tt = std::max(t, 0.0);
            const double sway = std::sin(tt * 3.2 + frame * 1.7) * 3.0 * tt;
            // The width narrows toward the tip through (1 − t)^0.75 and is held back near the base
            // by min(1, 3t + 0.55). Example: height 40 gives maxHalfWidth 14, so the half-width is
            // 7.7 at t = 0 and about 12.4 at t = 0.15.
            const double halfWidth = maxHalfWidth * std::pow(1 - tt, 0.75) * std::min(1.0, tt * 3 + 0.55);
            if (halfWidth <= 0.3) continue;
            const double d = std::fabs(px + 0.5 - 32 - sway) / halfWidth;
            if (d > 1.0) continue;
            // Colour moves from hot to warm as either the distance from the centre line or the
            // height rises toward 0.55, then blends into the red edge from 0.55 to 1.
            Rgba colour = Mix(hot, warm, SmoothStep(0.0, 0.55, std::max(d, tt)));
            colour = Mix(colour, edge, SmoothStep(0.55, 1.0, std::max(d, tt * 0.9)));
            // Alpha fades out over the last 30% of the half-width and the last 25% of the height.
            colour.a = (1 - SmoothStep(0.7, 1.0, d)) * (1 - SmoothStep(0.75, 1.0, tt)) * (t < 0 ? 0.6 : 1.0);
            c.Blend(x + px, y + py, colour);
        }
}

}  // namespace

IndexedCanvas DrawStarSheet() {
    IndexedCanvas c(80, 20, GamePalette());
    const uint8_t colours[8] = {kYellow, kWhite, kPink, kCyan, kLightGreen, kOrange, kCrystal, kIceLight};
    for (int s = 0; s < 64; ++s) DrawStar(c, (s >> 2) * 5, (s & 3) * 5, s & 3, colours[(s >> 2) % 8]);
    c.Set(0, 0, kKey);
    return c;
}

AlphaCanvas DrawIceFireSheet() {
    AlphaCanvas c(1024, 128);
    for (int k = 0; k < 16; ++k) {
        // Column k holds ice size 15 − k and fire frame 15 − k. The largest ball and the tallest
        // flame come first, and columns 12..15 show the unlit fire frames.
        DrawIceBall(c, k * 64, 0, 15 - k, k);
        DrawFire(c, k * 64, 64, 15 - k);
    }
    return c;
}
