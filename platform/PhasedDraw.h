#pragma once

class ISurface;
class CSurface;

// Whole-picture effects drawn in pieces. mode picks the piece operation:
// 0 BlitOpaque, 1 Blit, 2 AlphaBlendBlit with alpha, 3 Draw (-2 for another
// mode). A phase of 0 or less draws nothing, above 255 draws the source
// plainly, 1-255 draws the effect.
struct HzRect;

// Left-right mirror: source column i lands on destination column x + width - 1 - i.
int MirrorDraw(ISurface& dst, const CSurface& src, int x, int y, int phase, int mode, int alpha,
               const HzRect* clip = nullptr);
// Upside down: source row i lands on destination row y + height - 1 - i.
int FlipDraw(ISurface& dst, const CSurface& src, int x, int y, int phase, int mode, int alpha,
             const HzRect* clip = nullptr);
// Plain draw, then the covered rectangle (within clip) negated.
int NegativeDraw(ISurface& dst, const CSurface& src, int x, int y, int phase, int mode, int alpha,
                 const HzRect* clip = nullptr);
