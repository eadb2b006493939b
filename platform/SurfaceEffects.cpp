// Whole-rectangle effects of CDibSurface.
#include <algorithm>

#include "platform/DibSurface.h"

namespace {

// Runs rowOp(row pointer, count) over every row of the area.
template <class RowOp>
void ForEachRow(CDibSurface& surface, const HzRect& area, RowOp rowOp)
{
    for (int y = area.top; y < area.bottom; ++y) rowOp(surface.Row(y) + area.left, area.Width());
}

bool SameSize(const CDibSurface& a, const CDibSurface& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height();
}

} // namespace

// Gives the area an effect works on: the whole surface for a null rect, otherwise rect clipped to
// the surface. Left and top are clamped at 0 and right and bottom at rect_'s, so a rect of (-5,
// -5, 20, 20) with rect_ (0, 0, 10, 10) becomes (0, 0, 10, 10). False for an empty surface or an
// empty result.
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
    // A non-positive block size returns -2 before anything else; an empty area returns 0.
    if (blockSize <= 0) return -2;
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    // Each block takes the colour of its top-left pixel. Block ends are computed in 64 bits and
    // the loops break at the area's edge, so top or left plus blockSize never overflows int. With
    // a width of 10 and blockSize 4, blocks start at 0, 4 and 8, and the last ends at 10.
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
    // The row op is read out of rowOps_ once and captured by value; it gets a mask of the low 24
    // bits, where InvertAlpha passes the top byte.
    const auto exclusiveOr = rowOps_->exclusiveOr;
    if (EffectArea(rect, &area))
        ForEachRow(*this, area, [=](uint32_t* row, int n) { exclusiveOr(row, n, 0x00FFFFFFu); });
    return 0;
}

int CDibSurface::InvertAlpha(const HzRect* rect)
{
    HzRect area;
    const auto exclusiveOr = rowOps_->exclusiveOr;
    if (EffectArea(rect, &area))
        ForEachRow(*this, area, [=](uint32_t* row, int n) { exclusiveOr(row, n, 0xFF000000u); });
    return 0;
}

int CDibSurface::Clear(const HzRect* rect)
{
    // Unlike the other effects, an empty surface returns 1 here; the fill value is fillColor_ as
    // it stands at the call.
    if (IsEmpty()) return 1;
    HzRect area;
    const uint32_t value = fillColor_;
    const auto fill = rowOps_->fill;
    if (EffectArea(rect, &area)) ForEachRow(*this, area, [=](uint32_t* row, int n) { fill(row, n, value); });
    return 0;
}

int CDibSurface::Brightness(int factor, const HzRect* rect)
{
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    const auto brightness = rowOps_->brightness;
    ForEachRow(*this, area, [=](uint32_t* row, int n) { brightness(row, n, factor); });
    return 0;
}

int CDibSurface::ScaleAlpha(int factor, const HzRect* rect)
{
    HzRect area;
    // A factor of 256 returns at once without calling the row op; otherwise each row is passed as
    // both source and destination.
    if (factor == 256 || !EffectArea(rect, &area)) return 0;
    const auto scaleAlpha = rowOps_->scaleAlpha;
    ForEachRow(*this, area, [=](uint32_t* row, int n) { scaleAlpha(row, row, n, factor); });
    return 0;
}

int CDibSurface::CopyScaledAlpha(const CDibSurface& src, int factor, const HzRect* rect)
{
    // Both surfaces must have the same width and height, else 1; the source is read at the same
    // rows and columns as this surface's area.
    if (!SameSize(*this, src)) return 1;
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    for (int y = area.top; y < area.bottom; ++y)
        rowOps_->scaleAlpha(rows_[y] + area.left, src.Row(y) + area.left, area.Width(), factor);
    return 0;
}

int CDibSurface::MakeAlphaFromBlue(const CDibSurface& src, int low, int high, int alphaLow, int alphaHigh,
                                   const HzRect* rect)
{
    if (!SameSize(*this, src)) return 1;
    HzRect area;
    if (!EffectArea(rect, &area)) return 0;
    uint32_t table[256];
    // Each byte value maps to an alpha already shifted into the top byte: alphaLow up to low,
    // alphaHigh from high on, a straight line between. With low 64, high 192, alphaLow 0 and
    // alphaHigh 255, entry 128 is 64 * 255 / 128 = 127. The division is reached only when low < i
    // < high, so high - low is at least 2.
    for (int i = 0; i < 256; ++i) {
        int64_t alpha = alphaHigh;
        if (i <= low) alpha = alphaLow;
        else if (i < high) alpha = alphaLow + int64_t{i - low} * (int64_t{alphaHigh} - alphaLow) / (int64_t{high} - low);
        table[i] = static_cast<uint32_t>(alpha & 0xFF) << 24;
    }
    for (int y = area.top; y < area.bottom; ++y)
        rowOps_->alphaFromBlue(rows_[y] + area.left, src.Row(y) + area.left, area.Width(), table);
    return 0;
}

int CDibSurface::AddColor(uint32_t color, const HzRect* rect)
{
    // A rect whose right lies left of its left returns 1 instead of being clipped.
    if (rect && rect->right < rect->left) return 1;
    HzRect area;
    if (EffectArea(rect, &area)) {
        const auto addColor = rowOps_->addColor;
        ForEachRow(*this, area, [=](uint32_t* row, int n) { addColor(row, n, color); });
    }
    return 0;
}

int CDibSurface::SubColor(uint32_t color, const HzRect* rect)
{
    if (rect && rect->right < rect->left) return 1;
    HzRect area;
    if (EffectArea(rect, &area)) {
        const auto subColor = rowOps_->subColor;
        ForEachRow(*this, area, [=](uint32_t* row, int n) { subColor(row, n, color); });
    }
    return 0;
}
