#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/DibSurface.h"
#include "platform/ISurface.h"

// The surface the game holds and passes around: a handle on one pixel buffer.
// Copies of a handle share the buffer (reference-counted), so a sheet loaded
// once can be held by every object that draws from it.
class CSurface : public ISurface {
public:
    CSurface();
    ~CSurface() override;
    CSurface(const CSurface&) = default;
    CSurface& operator=(const CSurface&) = default;

    int GetType() const override { return 2; }

    int Blit(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
             const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitOpaque(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                   const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                  const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                const HzRect* clip = nullptr) override;
    int BlendBlitOpaque(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                        const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitMixOpaque(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                      const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                      const HzRect* clip = nullptr) override;
    int AlphaBlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                       const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitAlphaMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                     const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                     const HzRect* clip = nullptr) override;
    int BlitAlpha(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                  const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int AlphaFade(const CSurface* src, int x, int y, int alpha) override;

    int Mosaic(int blockSize, const HzRect* rect = nullptr) override;
    int Negate(const HzRect* rect = nullptr) override;
    void GetSize(int* width, int* height) const override;
    bool IsLoaded() const override;
    bool IsAlpha() const override;
    int Clear(const HzRect* rect = nullptr) override;

    int BlendDraw(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                  const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int Draw(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
             const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int DrawAnchored(const CSurface* src, int x, int y, int anchor, int alpha) override;

    // Fills the surface from an image file; the loader's result codes.
    int Load(const std::string& name) override;
    int Save(const std::string& name, const std::string& second) override;
    int Release() override;
    int SetColorKey(int r, int g, int b) override;
    int SetColorKeyFromPixel(int x, int y) override;
    int CreateSurface(int width, int height) override;
    int GetPixelAlpha(int x, int y) const override;

    virtual int MakeAlphaFromBlue(const CSurface* src, int low, int high, int alphaLow, int alphaHigh,
                                  const HzRect* rect = nullptr); // 1 when the sizes differ
    virtual int ScaleAlpha(int factor, const HzRect* rect = nullptr);
    virtual int CopyScaledAlpha(const CSurface* src, int factor, const HzRect* rect = nullptr);
    virtual int Brightness(int factor, const HzRect* rect = nullptr);
    virtual int InvertAlpha(const HzRect* rect = nullptr);

    int RotateBlit(const CSurface* src, const HzRect* srcRect, int x, int y, int angle, int scale,
                   int anchor, const HzRect* clip = nullptr);
    int AddColor(uint32_t color, const HzRect* rect = nullptr); // 1 for a rectangle with right < left
    int SubColor(uint32_t color, const HzRect* rect = nullptr);

    // Direct pixel access for the image loaders and the text renderer.
    uint32_t* Pixels();                // top row first, nullptr when empty
    const uint32_t* Pixels() const;
    int Pitch() const;                 // bytes per row (width * 4)
    uint32_t* Row(int y);              // y must be inside the surface
    const uint32_t* Row(int y) const;
    int Width() const;
    int Height() const;
    uint32_t ColorKey() const;
    // Marks freshly filled pixels as a loaded image: loaded flag, the alpha
    // flag when alpha, and the colour key from the pixel at (0, 0).
    void MarkLoaded(bool alpha);
    void ClearAlphaFlag();
    // Surfaces the text renderer draws into; set before CreateSurface.
    void SetDibSection(bool on);
    bool IsDibSection() const;

    CDibSurface& Dib() { return *dib_; }
    const CDibSurface& Dib() const { return *dib_; }

private:
    std::shared_ptr<CDibSurface> dib_;
};
