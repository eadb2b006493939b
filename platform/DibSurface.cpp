/*
 * Owns a surface's pixel buffer and draws into it from other surfaces. Create allocates packed
 * rows plus a table of row pointers. Each blit here first asks PlanBlit for a clipped, possibly
 * zoomed plan and does nothing when none remains. It then runs the surface's row operations over a
 * whole rectangle at once or row by row through RunBlit. UseRowOps swaps the operation set.
 */
#include "platform/DibSurface.h"

#include <algorithm>
#include <new>

#include "platform/BlitEngine.h"

namespace {

// Keeps every byte count and pitch of a surface inside int.
constexpr int64_t kMaxPixels = 0x7FFFFFFF / 4;

// Shared by the blends: the lambda holds its factors and key by value and is called once per row
// with destination, source and pixel count.
template <class RowOp>
int Run(CDibSurface& dst, const CDibSurface& src, int x, int y, const HzRect* srcRect,
        const HzSize* dstSize, const HzRect* clip, RowOp rowOp)
{
    BlitPlan plan;
    if (PlanBlit(dst, src, x, y, srcRect, dstSize, clip, &plan)) RunBlit(dst, src, plan, rowOp);
    // Returns 0 even when nothing was drawn, so a fully clipped draw looks the same as a done one.
    return 0;
}

} // namespace

int CDibSurface::Create(int width, int height)
{
    // The product is taken in 64 bits, so 50000 x 50000 is refused instead of overflowing int.
    if (width < 1 || height < 1 || int64_t{width} * height > kMaxPixels) return 1;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // With nothrow new, a failed allocation returns 1 and leaves the old buffer and its size in
    // place.
    std::unique_ptr<uint32_t[]> storage(new (std::nothrow) uint32_t[count]);
    if (!storage) return 1;
    // New pixels start as the fill colour, not zero.
    std::fill(storage.get(), storage.get() + count, fillColor_);
    storage_ = std::move(storage);
    pixels_ = storage_.get();
    rect_ = {0, 0, width, height};
    // Row(y) reads this table, so it is rebuilt with every new buffer; each entry points into
    // storage_.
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
    // With alpha, the top byte is the answer; otherwise only the colour key is transparent.
    // SetColorKey keeps just 24 bits and the comparison uses the whole word, so only a pixel whose
    // top byte is zero can match.
    if (alpha_) return static_cast<int>(pixel >> 24);
    return pixel == colorKey_ ? 0 : 255;
}

// Unzoomed copies, the most common draws, go to the row loops a whole
// rectangle at a time.
int CDibSurface::Blit(const CDibSurface& src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                      const HzRect* clip)
{
    BlitPlan plan;
    if (!PlanBlit(*this, src, x, y, srcRect, dstSize, clip, &plan)) return 0;
    // The source's key decides which of its pixels are skipped.
    const uint32_t key = src.colorKey_;
    if (!plan.zoom) {
        // Strides are passed in pixels and equal the widths, because rows are packed.
        rowOps_->copyKeyedRect(Row(plan.dst.top) + plan.dst.left, Width(), src.Row(plan.srcTop) + plan.srcLeft,
                               src.Width(), plan.dst.Width(), plan.dst.Height(), key);
        return 0;
    }
    const auto copyKeyed = rowOps_->copyKeyed;
    RunBlit(*this, src, plan, [=](uint32_t* d, const uint32_t* s, int n) { copyKeyed(d, s, n, key); });
    return 0;
}

int CDibSurface::BlitOpaque(const CDibSurface& src, int x, int y, const HzRect* srcRect,
                            const HzSize* dstSize, const HzRect* clip)
{
    BlitPlan plan;
    if (!PlanBlit(*this, src, x, y, srcRect, dstSize, clip, &plan)) return 0;
    if (!plan.zoom) {
        rowOps_->copyRect(Row(plan.dst.top) + plan.dst.left, Width(), src.Row(plan.srcTop) + plan.srcLeft,
                          src.Width(), plan.dst.Width(), plan.dst.Height());
        return 0;
    }
    RunBlit(*this, src, plan, rowOps_->copy);
    return 0;
}

int CDibSurface::BlitMix(const CDibSurface& src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                         const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    const uint32_t key = src.colorKey_;
    const auto mixKeyed = rowOps_->mixKeyed;
    return Run(*this, src, x, y, srcRect, dstSize, clip,
               [=](uint32_t* d, const uint32_t* s, int n) { mixKeyed(d, s, n, key, dstFactor, srcFactor); });
}

int CDibSurface::BlitMixOpaque(const CDibSurface& src, int x, int y, uint32_t dstFactor,
                               uint32_t srcFactor, const HzRect* srcRect, const HzSize* dstSize,
                               const HzRect* clip)
{
    const auto mix = rowOps_->mix;
    return Run(*this, src, x, y, srcRect, dstSize, clip,
               [=](uint32_t* d, const uint32_t* s, int n) { mix(d, s, n, dstFactor, srcFactor); });
}

int CDibSurface::BlitAlpha(const CDibSurface& src, int x, int y, const HzRect* srcRect,
                           const HzSize* dstSize, const HzRect* clip)
{
    return Run(*this, src, x, y, srcRect, dstSize, clip, rowOps_->alphaOver);
}

int CDibSurface::BlitAlphaMix(const CDibSurface& src, int x, int y, uint32_t dstFactor,
                              uint32_t srcFactor, const HzRect* srcRect, const HzSize* dstSize,
                              const HzRect* clip)
{
    const auto alphaMix = rowOps_->alphaMix;
    return Run(*this, src, x, y, srcRect, dstSize, clip,
               [=](uint32_t* d, const uint32_t* s, int n) { alphaMix(d, s, n, dstFactor, srcFactor); });
}
