/*
 * Draws a surface with a phase-controlled effect. MirrorDraw reverses it left to right, FlipDraw
 * top to bottom, and NegativeDraw draws it and then negates the covered area of the target. Each
 * one returns -2 for a mode outside 0 to 3, then reads phase: 0 or below draws nothing, above 255
 * draws the source unchanged, and 1 to 255 applies the effect at full strength. DrawPiece turns
 * the mode into one of the target's four blit calls, and only the blend mode uses alpha.
 */
#include "platform/PhasedDraw.h"

#include <algorithm>

#include "platform/Surface.h"

namespace {

int DrawPiece(ISurface& dst, const CSurface& src, int x, int y, int mode, int alpha, const HzRect* srcRect,
              const HzRect* clip)
{
    switch (mode) {
    case 0: return dst.BlitOpaque(&src, x, y, srcRect, nullptr, clip);
    case 1: return dst.Blit(&src, x, y, srcRect, nullptr, clip);
    case 2: return dst.AlphaBlendBlit(&src, x, y, alpha, srcRect, nullptr, clip);
    case 3: return dst.Draw(&src, x, y, srcRect, nullptr, clip);
    default: return -2;
    }
}

enum class Phase { Nothing, Plain, Effect };

Phase PhaseOf(int phase)
{
    if (phase <= 0) return Phase::Nothing;
    return phase > 255 ? Phase::Plain : Phase::Effect;
}

bool KnownMode(int mode)
{
    return mode >= 0 && mode <= 3;
}

} // namespace

// Draws one-pixel columns one at a time, column i landing at x + width - 1 - i. With width 3,
// column 0 lands at x+2. Per-column results are not checked, so the effect returns 0.
int MirrorDraw(ISurface& dst, const CSurface& src, int x, int y, int phase, int mode, int alpha,
               const HzRect* clip)
{
    if (!KnownMode(mode)) return -2;
    switch (PhaseOf(phase)) {
    case Phase::Nothing: return 0;
    case Phase::Plain: return DrawPiece(dst, src, x, y, mode, alpha, nullptr, clip);
    case Phase::Effect: break;
    }
    const int width = src.Width(), height = src.Height();
    for (int i = 0; i < width; ++i) {
        const HzRect column{i, 0, i + 1, height};
        DrawPiece(dst, src, x + width - 1 - i, y, mode, alpha, &column, clip);
    }
    return 0;
}

// Draws one-pixel rows one at a time, row i landing at y + height - 1 - i. Per-row results are not
// checked.
int FlipDraw(ISurface& dst, const CSurface& src, int x, int y, int phase, int mode, int alpha,
             const HzRect* clip)
{
    if (!KnownMode(mode)) return -2;
    switch (PhaseOf(phase)) {
    case Phase::Nothing: return 0;
    case Phase::Plain: return DrawPiece(dst, src, x, y, mode, alpha, nullptr, clip);
    case Phase::Effect: break;
    }
    const int width = src.Width(), height = src.Height();
    for (int i = 0; i < height; ++i) {
        const HzRect row{0, i, width, i + 1};
        DrawPiece(dst, src, x, y + height - 1 - i, mode, alpha, &row, clip);
    }
    return 0;
}

int NegativeDraw(ISurface& dst, const CSurface& src, int x, int y, int phase, int mode, int alpha,
                 const HzRect* clip)
{
    if (!KnownMode(mode)) return -2;
    const Phase kind = PhaseOf(phase);
    if (kind == Phase::Nothing) return 0;
    DrawPiece(dst, src, x, y, mode, alpha, nullptr, clip);
    if (kind == Phase::Plain) return 0;
    // Only the drawn area inside clip is negated, and an empty intersection skips Negate.
    HzRect covered{x, y, x + src.Width(), y + src.Height()};
    if (clip) {
        covered = {std::max(covered.left, clip->left), std::max(covered.top, clip->top),
                   std::min(covered.right, clip->right), std::min(covered.bottom, clip->bottom)};
    }
    if (!covered.IsEmpty()) dst.Negate(&covered);
    return 0;
}
