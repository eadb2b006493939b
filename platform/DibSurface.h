#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ISurface.h"
#include "platform/PixelRowOps.h"

// The pixel buffer behind a CSurface and the routines that draw with it.
// Pixels are 0xAARRGGBB words, rows top-down, pitch = width * 4. The source of
// a copy or blend is another CDibSurface; all routines clip against both
// buffers, so no rectangle a caller passes can make them touch memory outside.
class CDibSurface {
public:
    CDibSurface() = default;
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;

    int Create(int width, int height); // 0, or 1 for a size below 1 x 1 or too large
    void Release();

    bool IsEmpty() const { return pixels_ == nullptr; }
    int Width() const { return rect_.right; }
    int Height() const { return rect_.bottom; }
    const HzRect& Rect() const { return rect_; }
    int Pitch() const { return rect_.right * 4; }
    uint32_t* Pixels() { return pixels_; }
    const uint32_t* Pixels() const { return pixels_; }
    uint32_t* Row(int y) { return rows_[y]; }
    const uint32_t* Row(int y) const { return rows_[y]; }

    uint32_t ColorKey() const { return colorKey_; }
    void SetColorKey(uint32_t key) { colorKey_ = key & 0xFFFFFF; }
    uint32_t FillColor() const { return fillColor_; }

    // Text planes set this before creation; here it only marks the surface as
    // one the text renderer draws into.
    bool IsDibSection() const { return dibSection_; }
    void SetDibSection(bool on) { dibSection_ = on; }
    bool IsLoaded() const { return loaded_; }
    bool IsAlpha() const { return alpha_; }
    void SetLoaded(bool on) { loaded_ = on; }
    void SetAlpha(bool on) { alpha_ = on; }

    int GetPixelAlpha(int x, int y) const;

    // The pixel loops this surface draws with: the vector set unless a test
    // or benchmark asks for the reference.
    void UseRowOps(const PixelRowOps& rows) { rowOps_ = &rows; }

    // Copies and blends (clipping and zoom shared by all of them).
    int Blit(const CDibSurface& src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
             const HzRect* clip);
    int BlitOpaque(const CDibSurface& src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                   const HzRect* clip);
    int BlitMix(const CDibSurface& src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip);
    int BlitMixOpaque(const CDibSurface& src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                      const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip);
    int BlitAlpha(const CDibSurface& src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                  const HzRect* clip);
    int BlitAlphaMix(const CDibSurface& src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                     const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip);

    // Rotated, scaled, colour-keyed copy; angle 512 is a full turn, scale
    // 65536 is 1.0, anchor 0-4 picks the pivot.
    int RotateBlit(const CDibSurface& src, const HzRect* srcRect, int x, int y, int angle, int scale,
                   int anchor, const HzRect* clip);

    // Effects on a rectangle (intersected with the surface; whole surface for nullptr).
    int Mosaic(int blockSize, const HzRect* rect);
    int Negate(const HzRect* rect);
    int InvertAlpha(const HzRect* rect);
    int Clear(const HzRect* rect);
    int Brightness(int factor, const HzRect* rect);
    int ScaleAlpha(int factor, const HzRect* rect);
    int CopyScaledAlpha(const CDibSurface& src, int factor, const HzRect* rect);
    int MakeAlphaFromBlue(const CDibSurface& src, int low, int high, int alphaLow, int alphaHigh,
                          const HzRect* rect);
    int AddColor(uint32_t color, const HzRect* rect);
    int SubColor(uint32_t color, const HzRect* rect);

private:
    // The rectangle an effect works on; false when nothing remains.
    bool EffectArea(const HzRect* rect, HzRect* area) const;

    std::unique_ptr<uint32_t[]> storage_;
    uint32_t* pixels_ = nullptr;
    HzRect rect_{0, 0, 0, 0};
    std::vector<uint32_t*> rows_;
    uint32_t colorKey_ = 0;
    uint32_t fillColor_ = 0;
    bool dibSection_ = false;
    bool loaded_ = false;
    bool alpha_ = false;
    const PixelRowOps* rowOps_ = &VectorRowOps();
};
