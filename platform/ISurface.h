#pragma once
#include <cstdint>
#include <string>

class CSurface;

// Half-open rectangle: left/top inside, right/bottom outside.
struct HzRect {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

struct HzSize {
    int width, height;
};

// Colour value 0x00RRGGBB. The parts are not masked: a part above 255 spills
// into its neighbour, which callers of the mix factors rely on being plain.
constexpr uint32_t RGB(int r, int g, int b)
{
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// The drawing interface shared by memory surfaces and the screen presenter.
// Optional arguments are pointers; nullptr means none (whole source, no zoom,
// whole destination). Copy and blend operations return 0 even when clipping
// leaves nothing to draw; a null or empty source draws nothing.
class ISurface {
public:
    virtual ~ISurface() = default;
    virtual int GetType() const { return 0; }

    virtual int Blit(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                     const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0;
    virtual int BlitOpaque(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                           const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0;
    virtual int BlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                          const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0;
    virtual int BlitMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                        const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                        const HzRect* clip = nullptr) = 0;
    virtual int BlendBlitOpaque(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                                const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0;
    virtual int BlitMixOpaque(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                              const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                              const HzRect* clip = nullptr) = 0;
    virtual int AlphaBlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                               const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0;
    virtual int BlitAlphaMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                             const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                             const HzRect* clip = nullptr) = 0;
    virtual int BlitAlpha(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                          const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0;
    virtual int AlphaFade(const CSurface* src, int x, int y, int alpha) = 0;

    virtual int Mosaic(int blockSize, const HzRect* rect = nullptr) = 0; // -2 for block size 0
    virtual int Negate(const HzRect* rect = nullptr) = 0;
    virtual void GetSize(int* width, int* height) const = 0;             // (0, 0) when empty
    virtual bool IsLoaded() const = 0;
    virtual bool IsAlpha() const = 0;
    virtual int Clear(const HzRect* rect = nullptr) = 0;                 // 1 when empty

    virtual int BlendDraw(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                          const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0; // alpha 0-256
    virtual int Draw(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                     const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) = 0;
    // Anchor 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right;
    // -1 for a null source, -2 for another anchor.
    virtual int DrawAnchored(const CSurface* src, int x, int y, int anchor, int alpha) = 0;

    virtual int Load(const std::string& name) = 0;
    virtual int Save(const std::string& name, const std::string& second) = 0; // unsupported: 1
    virtual int Release() = 0;
    virtual int SetColorKey(int r, int g, int b) = 0;
    virtual int SetColorKeyFromPixel(int x, int y) = 0;                       // 1 outside
    virtual int CreateSurface(int width, int height) = 0;                     // 1 below 1 x 1
    virtual int GetPixelAlpha(int x, int y) const = 0;                        // 0-255
};
