// Whole-rectangle effects of CDibSurface.
#include <algorithm>

#include "platform/DibSurface.h"

namespace {

template <class PixelOp>
void ForEachPixel(CDibSurface& surface, const HzRect& area, PixelOp op)
{
    // Bounds in locals: a store through row could otherwise alias them and
    // stop the inner loop from vectorising.
    const int left = area.left, right = area.right;
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = surface.Row(y);
        for (int x = left; x < right; ++x) row[x] = op(row[x]);
    }
}

// Applies op to the blue, green and red bytes; the top byte stays.
template <class ChannelOp>
uint32_t PerChannel(uint32_t pixel, uint32_t color, ChannelOp op)
{
    uint32_t out = pixel & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        out |= op((pixel >> shift) & 0xFF, (color >> shift) & 0xFF) << shift;
    return out;
}

bool SameSize(const CDibSurface& a, const CDibSurface& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height();
}

} // namespace

bool CDibSurface::EffectArea(const HzRect* rect, HzRect* area) const
{
    if (IsEmpty()) return false;
    *area = rect_;
    if (rect) {
        *area = {std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, rect_.right),
                 std::min(rect->bottom, rect_.bottom)};
    }
    return !area->IsEmpty();
}

int CDibSurface::Mosaic(int blockSize, const HzRect* rect)
{
    if (blockSize <= 0) return -2;
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    for (int top = area.top; top < area.bottom; top += blockSize) {
        const int bottom = static_cast<int>(std::min<int64_t>(int64_t{top} + blockSize, area.bottom));
        for (int left = area.left; left < area.right; left += blockSize) {
            const int right = static_cast<int>(std::min<int64_t>(int64_t{left} + blockSize, area.right));
            const uint32_t pixel = rows_[top][left];
            for (int y = top; y < bottom; ++y) std::fill(rows_[y] + left, rows_[y] + right, pixel);
            if (right == area.right) break;
        }
        if (bottom == area.bottom) break;
    }
    return 0;
}

int CDibSurface::Negate(const HzRect* rect)
{
    HzRect area;
    if (EffectArea(rect, &area)) ForEachPixel(*this, area, [](uint32_t p) { return p ^ 0x00FFFFFFu; });
    return 0;
}

int CDibSurface::InvertAlpha(const HzRect* rect)
{
    HzRect area;
    if (EffectArea(rect, &area)) ForEachPixel(*this, area, [](uint32_t p) { return p ^ 0xFF000000u; });
    return 0;
}

int CDibSurface::Clear(const HzRect* rect)
{
    if (IsEmpty()) return 1;
    HzRect area;
    const uint32_t fill = fillColor_;
    if (EffectArea(rect, &area)) ForEachPixel(*this, area, [fill](uint32_t) { return fill; });
    return 0;
}

int CDibSurface::Brightness(int factor, const HzRect* rect)
{
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    if (!brightnessBuilt_ || brightnessFactor_ != factor) {
        for (int i = 0; i < 256; ++i) brightnessTable_[i] = static_cast<uint32_t>(int64_t{i} * factor / 256);
        brightnessFactor_ = factor;
        brightnessBuilt_ = true;
    }
    const uint32_t* t = brightnessTable_;
    // Overflow of a channel (factor above 256) carries into the next one.
    ForEachPixel(*this, area, [t](uint32_t p) {
        return t[p & 0xFF] + t[(p >> 8) & 0xFF] * 256u + t[(p >> 16) & 0xFF] * 65536u;
    });
    return 0;
}

const uint8_t* CDibSurface::AlphaScaleTable(int factor)
{
    if (!alphaScaleBuilt_ || alphaScaleFactor_ != factor) {
        for (int a = 0; a < 256; ++a) alphaScaleTable_[a] = static_cast<uint8_t>(int64_t{a} * factor / 256 & 0xFF);
        alphaScaleFactor_ = factor;
        alphaScaleBuilt_ = true;
    }
    return alphaScaleTable_;
}

int CDibSurface::ScaleAlpha(int factor, const HzRect* rect)
{
    HzRect area;
    if (factor == 256 || !EffectArea(rect, &area)) return 0;
    const uint8_t* t = AlphaScaleTable(factor);
    ForEachPixel(*this, area, [t](uint32_t p) { return (p & 0xFFFFFF) | uint32_t{t[p >> 24]} << 24; });
    return 0;
}

int CDibSurface::CopyScaledAlpha(const CDibSurface& src, int factor, const HzRect* rect)
{
    if (!SameSize(*this, src)) return 1;
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    const uint8_t* t = AlphaScaleTable(factor);
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* s = src.Row(y);
        uint32_t* d = rows_[y];
        for (int x = area.left; x < area.right; ++x) d[x] = (s[x] & 0xFFFFFF) | uint32_t{t[s[x] >> 24]} << 24;
    }
    return 0;
}

int CDibSurface::MakeAlphaFromBlue(const CDibSurface& src, int low, int high, int alphaLow, int alphaHigh,
                                   const HzRect* rect)
{
    if (!SameSize(*this, src)) return 1;
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    uint32_t table[256];
    for (int i = 0; i < 256; ++i) {
        int64_t alpha = alphaHigh;
        if (i <= low) alpha = alphaLow;
        else if (i < high) alpha = alphaLow + int64_t{i - low} * (int64_t{alphaHigh} - alphaLow) / (int64_t{high} - low);
        table[i] = static_cast<uint32_t>(alpha & 0xFF) << 24;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* s = src.Row(y);
        uint32_t* d = rows_[y];
        for (int x = area.left; x < area.right; ++x) d[x] = (d[x] & 0xFFFFFF) | table[s[x] & 0xFF];
    }
    return 0;
}

int CDibSurface::AddColor(uint32_t color, const HzRect* rect)
{
    if (rect && rect->right < rect->left) return 1;
    HzRect area;
    if (EffectArea(rect, &area)) {
        ForEachPixel(*this, area, [color](uint32_t p) {
            return PerChannel(p, color, [](uint32_t a, uint32_t b) { return std::min(255u, a + b); });
        });
    }
    return 0;
}

int CDibSurface::SubColor(uint32_t color, const HzRect* rect)
{
    if (rect && rect->right < rect->left) return 1;
    HzRect area;
    if (EffectArea(rect, &area)) {
        ForEachPixel(*this, area, [color](uint32_t p) {
            return PerChannel(p, color, [](uint32_t a, uint32_t b) { return a > b ? a - b : 0u; });
        });
    }
    return 0;
}
