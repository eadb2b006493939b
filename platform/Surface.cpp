/*
 * Implements CSurface by forwarding to the shared CDibSurface. Drawing calls go through Source, so
 * a null source, or one with an empty buffer, draws nothing and returns 0 without reaching the
 * buffer. The alpha-level calls turn a level into a pair of grey per-channel factors, one for the
 * destination and one for the source, and pass them to the matching Mix call. Draw and BlendDraw
 * choose the alpha-channel path or the plain path from the source's alpha flag. Most other methods
 * pass their arguments and results straight through.
 */
#include "platform/Surface.h"

#include "platform/ImageLoader.h"

namespace {

// The pixel buffer to draw from, or nullptr when there is nothing to draw.
const CDibSurface* Source(const CSurface* src)
{
    return src && !src->Dib().IsEmpty() ? &src->Dib() : nullptr;
}

uint32_t Gray(int level)
{
    // All three channels are equal, so the windows.h RGB byte order makes no difference.
    return RGB(level, level, level);
}

} // namespace

// A new surface gets its own empty buffer; only copies of a surface share one.
CSurface::CSurface() : dib_(std::make_shared<CDibSurface>()) {}

CSurface::~CSurface() = default;

int CSurface::Blit(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                   const HzRect* clip)
{
    const CDibSurface* s = Source(src);
    return s ? dib_->Blit(*s, x, y, srcRect, dstSize, clip) : 0;
}

int CSurface::BlitOpaque(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                         const HzRect* clip)
{
    const CDibSurface* s = Source(src);
    return s ? dib_->BlitOpaque(*s, x, y, srcRect, dstSize, clip) : 0;
}

int CSurface::BlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect,
                        const HzSize* dstSize, const HzRect* clip)
{
    // Fully transparent: the mix would still darken the destination by one step.
    if (alpha == 0) return 0;
    // Alpha 64 mixes with destination factor Gray(191) and source factor Gray(64); alpha 255 takes
    // the source alone.
    return BlitMix(src, x, y, Gray(255 - alpha), Gray(alpha), srcRect, dstSize, clip);
}

int CSurface::BlitMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                      const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    const CDibSurface* s = Source(src);
    return s ? dib_->BlitMix(*s, x, y, dstFactor, srcFactor, srcRect, dstSize, clip) : 0;
}

int CSurface::BlendBlitOpaque(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect,
                              const HzSize* dstSize, const HzRect* clip)
{
    // Unlike BlendBlit, alpha 0 is still passed on to the mix.
    return BlitMixOpaque(src, x, y, Gray(255 - alpha), Gray(alpha), srcRect, dstSize, clip);
}

int CSurface::BlitMixOpaque(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                            const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    const CDibSurface* s = Source(src);
    return s ? dib_->BlitMixOpaque(*s, x, y, dstFactor, srcFactor, srcRect, dstSize, clip) : 0;
}

int CSurface::AlphaBlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect,
                             const HzSize* dstSize, const HzRect* clip)
{
    // The same factor pair as BlendBlit, but through the mix that uses the source's alpha channel.
    return BlitAlphaMix(src, x, y, Gray(255 - alpha), Gray(alpha), srcRect, dstSize, clip);
}

int CSurface::BlitAlphaMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                           const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    const CDibSurface* s = Source(src);
    return s ? dib_->BlitAlphaMix(*s, x, y, dstFactor, srcFactor, srcRect, dstSize, clip) : 0;
}

int CSurface::BlitAlpha(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                        const HzRect* clip)
{
    const CDibSurface* s = Source(src);
    return s ? dib_->BlitAlpha(*s, x, y, srcRect, dstSize, clip) : 0;
}

int CSurface::AlphaFade(const CSurface* src, int x, int y, int alpha)
{
    // For alpha 0 to 255, subtracting from 0xFFFFFF borrows in no channel, so the destination
    // factor equals Gray(255 - alpha); the call has no source rectangle, size or clip.
    return BlitAlphaMix(src, x, y, 0xFFFFFF - Gray(alpha), Gray(alpha));
}

int CSurface::Mosaic(int blockSize, const HzRect* rect) { return dib_->Mosaic(blockSize, rect); }

int CSurface::Negate(const HzRect* rect) { return dib_->Negate(rect); }

void CSurface::GetSize(int* width, int* height) const
{
    if (width) *width = dib_->Width();
    if (height) *height = dib_->Height();
}

bool CSurface::IsLoaded() const { return dib_->IsLoaded(); }

bool CSurface::IsAlpha() const { return dib_->IsAlpha(); }

int CSurface::Clear(const HzRect* rect) { return dib_->Clear(rect); }

int CSurface::BlendDraw(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect,
                        const HzSize* dstSize, const HzRect* clip)
{
    // Alpha 0 draws nothing.
    if (alpha == 0 || !Source(src)) return 0;
    // 256 is full strength, so the plain Draw path is used with no mix.
    if (alpha == 256) return Draw(src, x, y, srcRect, dstSize, clip);
    const uint32_t g = Gray(alpha);
    // The destination factor is written as 0xFFFFFF - g, which here equals Gray(255 - alpha).
    if (src->IsAlpha()) return BlitAlphaMix(src, x, y, 0xFFFFFF - g, g, srcRect, dstSize, clip);
    return BlitMix(src, x, y, 0xFFFFFF - g, g, srcRect, dstSize, clip);
}

int CSurface::Draw(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                   const HzRect* clip)
{
    if (!Source(src)) return 0;
    // A source with the alpha flag set is drawn through its alpha channel; any other source
    // through Blit.
    if (src->IsAlpha()) return BlitAlpha(src, x, y, srcRect, dstSize, clip);
    return Blit(src, x, y, srcRect, dstSize, clip);
}

int CSurface::DrawAnchored(const CSurface* src, int x, int y, int anchor, int alpha)
{
    // Only a null source gives -1; an empty one reaches BlendDraw, which returns 0.
    if (!src) return -1;
    const int w = src->Width(), h = src->Height();
    // Anchor 0 centres the image on (x, y), 1 puts its top-left corner there, 2 its top-right, 3
    // its bottom-left and 4 its bottom-right. This numbering differs from RotateBlit's, where 0 is
    // the top-left and 4 the centre.
    switch (anchor) {
    // The halving rounds down, so a width of 5 moves x left by 2.
    case 0: x -= w >> 1, y -= h >> 1; break;
    case 1: break;
    case 2: x -= w; break;
    case 3: y -= h; break;
    case 4: x -= w, y -= h; break;
    default: return -2;
    }
    // An alpha of 256 here means a plain, unmixed draw.
    return BlendDraw(src, x, y, alpha);
}

int CSurface::Load(const std::string& name) { return LoadImage(*this, name); }

int CSurface::Save(const std::string&, const std::string&) { return 1; }

int CSurface::Release()
{
    dib_->Release();
    // Returns 0 whatever the buffer held.
    return 0;
}

int CSurface::SetColorKey(int r, int g, int b)
{
    dib_->SetColorKey(RGB(r, g, b));
    return 0;
}

int CSurface::SetColorKeyFromPixel(int x, int y)
{
    // Checked here because Row requires y to be inside the surface; out of range gives 1 and
    // leaves the key unchanged.
    if (x < 0 || y < 0 || x >= dib_->Width() || y >= dib_->Height()) return 1;
    dib_->SetColorKey(dib_->Row(y)[x]);
    return 0;
}

int CSurface::CreateSurface(int width, int height) { return dib_->Create(width, height); }

int CSurface::GetPixelAlpha(int x, int y) const { return dib_->GetPixelAlpha(x, y); }

int CSurface::MakeAlphaFromBlue(const CSurface* src, int low, int high, int alphaLow, int alphaHigh,
                                const HzRect* rect)
{
    if (!src) return 1;
    // Size and rectangle checks happen in the buffer's MakeAlphaFromBlue.
    return dib_->MakeAlphaFromBlue(src->Dib(), low, high, alphaLow, alphaHigh, rect);
}

int CSurface::ScaleAlpha(int factor, const HzRect* rect) { return dib_->ScaleAlpha(factor, rect); }

int CSurface::CopyScaledAlpha(const CSurface* src, int factor, const HzRect* rect)
{
    if (!src) return 1;
    // A null source gives 1, as in MakeAlphaFromBlue.
    return dib_->CopyScaledAlpha(src->Dib(), factor, rect);
}

int CSurface::Brightness(int factor, const HzRect* rect) { return dib_->Brightness(factor, rect); }

int CSurface::InvertAlpha(const HzRect* rect) { return dib_->InvertAlpha(rect); }

int CSurface::RotateBlit(const CSurface* src, const HzRect* srcRect, int x, int y, int angle, int scale,
                         int anchor, const HzRect* clip)
{
    const CDibSurface* s = Source(src);
    // Null or empty sources return 0 before the buffer's own checks.
    return s ? dib_->RotateBlit(*s, srcRect, x, y, angle, scale, anchor, clip) : 0;
}

int CSurface::AddColor(uint32_t color, const HzRect* rect) { return dib_->AddColor(color, rect); }

int CSurface::SubColor(uint32_t color, const HzRect* rect) { return dib_->SubColor(color, rect); }

// The accessors below expose the shared buffer, so writes through them are seen by every copy of
// this surface.
uint32_t* CSurface::Pixels() { return dib_->Pixels(); }

const uint32_t* CSurface::Pixels() const { return dib_->Pixels(); }

int CSurface::Pitch() const { return dib_->Pitch(); }

uint32_t* CSurface::Row(int y) { return dib_->Row(y); }

const uint32_t* CSurface::Row(int y) const { return dib_->Row(y); }

int CSurface::Width() const { return dib_->Width(); }

int CSurface::Height() const { return dib_->Height(); }

uint32_t CSurface::ColorKey() const { return dib_->ColorKey(); }

void CSurface::MarkLoaded(bool alpha)
{
    dib_->SetLoaded(true);
    // Only sets the alpha flag; ClearAlphaFlag is what clears it.
    if (alpha) dib_->SetAlpha(true);
    // On an empty surface this returns 1 and the colour key stays as it was.
    SetColorKeyFromPixel(0, 0);
}

void CSurface::ClearAlphaFlag() { dib_->SetAlpha(false); }

void CSurface::SetDibSection(bool on) { dib_->SetDibSection(on); }

bool CSurface::IsDibSection() const { return dib_->IsDibSection(); }
