#include "platform/DibSurface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/BlitEngine.h"

namespace {

// Keeps every byte count and pitch of a surface inside int.
constexpr int64_t kMaxPixels = 0x7FFFFFFF / 4;

struct Weights {
    uint32_t b, g, r;
};

Weights Split(uint32_t factor)
{
    return {factor & 0xFF, (factor >> 8) & 0xFF, (factor >> 16) & 0xFF};
}

inline uint32_t MixChannel(uint32_t s, uint32_t d, uint32_t sw, uint32_t dw)
{
    return std::min(255u, ((s * sw) >> 8) + ((d * dw) >> 8));
}

// Each channel min(255, src * S / 256 + dst * F / 256); the top byte ends up 0.
inline uint32_t Mix(uint32_t s, uint32_t d, const Weights& sw, const Weights& dw)
{
    return MixChannel(s & 0xFF, d & 0xFF, sw.b, dw.b) |
           MixChannel((s >> 8) & 0xFF, (d >> 8) & 0xFF, sw.g, dw.g) << 8 |
           MixChannel((s >> 16) & 0xFF, (d >> 16) & 0xFF, sw.r, dw.r) << 16;
}

inline uint32_t AlphaOver(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    // 255 and 0 get full weight so they copy and keep exactly.
    const uint32_t sw = a == 255 ? 256 : a;
    const uint32_t dw = a == 0 ? 256 : 255 - a;
    return Mix(s, d, {sw, sw, sw}, {dw, dw, dw});
}

// Source and destination weights for each source alpha, mixed with factors.
struct AlphaMixTables {
    Weights src[256];
    Weights dst[256];

    AlphaMixTables(uint32_t dstFactor, uint32_t srcFactor)
    {
        const Weights f = Split(dstFactor);
        const Weights s = Split(srcFactor);
        for (uint32_t a = 0; a < 256; ++a) {
            const uint32_t w = a == 255 ? 256 : a;
            src[a] = {(w * s.b) >> 8, (w * s.g) >> 8, (w * s.r) >> 8};
            dst[a] = {255 - ((w * (255 - f.b)) >> 8), 255 - ((w * (255 - f.g)) >> 8),
                      255 - ((w * (255 - f.r)) >> 8)};
        }
    }
};

template <class RowOp>
int Run(CDibSurface& dst, const CDibSurface& src, int x, int y, const HzRect* srcRect,
        const HzSize* dstSize, const HzRect* clip, RowOp rowOp)
{
    BlitPlan plan;
    if (PlanBlit(dst, src, x, y, srcRect, dstSize, clip, &plan)) RunBlit(dst, src, plan, rowOp);
    return 0;
}

} // namespace

int CDibSurface::Create(int width, int height)
{
    if (width < 1 || height < 1 || int64_t{width} * height > kMaxPixels) return 1;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::unique_ptr<uint32_t[]> storage(new (std::nothrow) uint32_t[count]);
    if (!storage) return 1;
    std::fill(storage.get(), storage.get() + count, fillColor_);
    storage_ = std::move(storage);
    pixels_ = storage_.get();
    rect_ = {0, 0, width, height};
    rows_.resize(height);
    for (int y = 0; y < height; ++y) rows_[y] = pixels_ + static_cast<size_t>(y) * width;
    return 0;
}

void CDibSurface::Release()
{
    storage_.reset();
    pixels_ = nullptr;
    rows_.clear();
    rect_ = {0, 0, 0, 0};
    loaded_ = false;
    alpha_ = false;
}

int CDibSurface::GetPixelAlpha(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    const uint32_t pixel = rows_[y][x];
    if (alpha_) return static_cast<int>(pixel >> 24);
    return pixel == colorKey_ ? 0 : 255;
}

int CDibSurface::Blit(const CDibSurface& src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                      const HzRect* clip)
{
    const uint32_t key = src.colorKey_;
    return Run(*this, src, x, y, srcRect, dstSize, clip, [key](uint32_t* d, const uint32_t* s, int n) {
        for (int i = 0; i < n; ++i) d[i] = s[i] == key ? d[i] : s[i];
    });
}

int CDibSurface::BlitOpaque(const CDibSurface& src, int x, int y, const HzRect* srcRect,
                            const HzSize* dstSize, const HzRect* clip)
{
    // memmove: a surface may copy onto itself.
    return Run(*this, src, x, y, srcRect, dstSize, clip, [](uint32_t* d, const uint32_t* s, int n) {
        std::memmove(d, s, static_cast<size_t>(n) * 4);
    });
}

int CDibSurface::BlitMix(const CDibSurface& src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                         const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    const uint32_t key = src.colorKey_;
    const Weights sw = Split(srcFactor), dw = Split(dstFactor);
    return Run(*this, src, x, y, srcRect, dstSize, clip, [=](uint32_t* d, const uint32_t* s, int n) {
        for (int i = 0; i < n; ++i) d[i] = s[i] == key ? d[i] : Mix(s[i], d[i], sw, dw);
    });
}

int CDibSurface::BlitMixOpaque(const CDibSurface& src, int x, int y, uint32_t dstFactor,
                               uint32_t srcFactor, const HzRect* srcRect, const HzSize* dstSize,
                               const HzRect* clip)
{
    const Weights sw = Split(srcFactor), dw = Split(dstFactor);
    return Run(*this, src, x, y, srcRect, dstSize, clip, [=](uint32_t* d, const uint32_t* s, int n) {
        for (int i = 0; i < n; ++i) d[i] = Mix(s[i], d[i], sw, dw);
    });
}

int CDibSurface::BlitAlpha(const CDibSurface& src, int x, int y, const HzRect* srcRect,
                           const HzSize* dstSize, const HzRect* clip)
{
    return Run(*this, src, x, y, srcRect, dstSize, clip, [](uint32_t* d, const uint32_t* s, int n) {
        for (int i = 0; i < n; ++i) d[i] = AlphaOver(s[i], d[i]);
    });
}

int CDibSurface::BlitAlphaMix(const CDibSurface& src, int x, int y, uint32_t dstFactor,
                              uint32_t srcFactor, const HzRect* srcRect, const HzSize* dstSize,
                              const HzRect* clip)
{
    BlitPlan plan;
    if (!PlanBlit(*this, src, x, y, srcRect, dstSize, clip, &plan)) return 0;
    const AlphaMixTables tables(dstFactor, srcFactor);
    RunBlit(*this, src, plan, [&tables](uint32_t* d, const uint32_t* s, int n) {
        for (int i = 0; i < n; ++i) {
            const uint32_t a = s[i] >> 24;
            d[i] = Mix(s[i], d[i], tables.src[a], tables.dst[a]);
        }
    });
    return 0;
}
