/*
 * Plans a rectangle copy between DIB surfaces. PlanBlit clips the clip rectangle to the
 * destination, then hands same-size copies to PlanDirect and scaled ones to PlanZoom. Each fills a
 * BlitPlan, or returns false when nothing is visible. ZoomStepper's constructor puts a stepper
 * directly into the state it would reach after the clipped steps, so RunBlit can start at the
 * clipped edge.
 */
#include "platform/BlitEngine.h"

#include <algorithm>

ZoomStepper::ZoomStepper(int srcStart, int srcLen, int dstLen, int64_t skipped)
    : q_(srcLen / dstLen), r_(srcLen % dstLen), d_(dstLen)
{
    // The state that `skipped` calls of Step reach, in closed form, so a
    // clipped copy shows exactly the pixels of the unclipped one.
    const int64_t carried = skipped * r_;
    // Example: srcLen 3, dstLen 2 gives q 1, r 1, d 2, with a start error of −3. Stepping three
    // times moves the position by 1, 1 and then 2, ending at error −2. In closed form with skipped
    // 3: carried 3, wraps 1, pos start + 4, error −3 + 3 − 2 = −2.
    const int64_t wraps = carried > 0 ? (carried - 1) / d_ : 0;
    pos_ = srcStart + skipped * q_ + wraps;
    error_ = -d_ - 1 + carried - wraps * d_;
}

namespace {

HzRect Intersect(const HzRect& a, const HzRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool PlanDirect(const CDibSurface& src, int x, int y, const HzRect& srcRect, const HzRect& clip,
                BlitPlan* plan)
{
    // Coordinates are widened to 64 bits, so adding the offsets of int inputs cannot overflow.
    int64_t sl = srcRect.left, st = srcRect.top;
    int64_t sr = std::min<int64_t>(srcRect.right, src.Width());
    int64_t sb = std::min<int64_t>(srcRect.bottom, src.Height());
    int64_t dl = x, dt = y;
    // Parts of the source rectangle outside the source are simply not drawn.
    if (sl < 0) {
        // A source left edge of −5 with x 10 draws source column 0 at x 15.
        dl -= sl;
        sl = 0;
    }
    if (st < 0) {
        dt -= st;
        st = 0;
    }
    // The destination extent follows the source after it has been trimmed to the source's size on
    // the right and bottom.
    int64_t dr = dl + (sr - sl), db = dt + (sb - st);
    if (dl < clip.left) {
        // A direct copy is 1:1, so clipping the destination edge moves the source start by the
        // same number of pixels.
        sl += clip.left - dl;
        dl = clip.left;
    }
    if (dt < clip.top) {
        st += clip.top - dt;
        dt = clip.top;
    }
    dr = std::min<int64_t>(dr, clip.right);
    db = std::min<int64_t>(db, clip.bottom);
    // If nothing is left after clipping, the plan is not touched.
    if (dr <= dl || db <= dt) return false;
    *plan = {};
    plan->dst = {static_cast<int>(dl), static_cast<int>(dt), static_cast<int>(dr), static_cast<int>(db)};
    plan->srcLeft = static_cast<int>(sl);
    plan->srcTop = static_cast<int>(st);
    plan->zoom = false;
    return true;
}

bool PlanZoom(const CDibSurface& src, int x, int y, const HzRect& srcRect, const HzSize& size,
              const HzRect& clip, BlitPlan* plan)
{
    // Parts of the source rectangle outside the source are dropped; what
    // remains fills the zoomed size.
    const HzRect sr = Intersect(srcRect, src.Rect());
    // A zero or negative zoomed size draws nothing.
    if (sr.IsEmpty() || size.width <= 0 || size.height <= 0) return false;
    const int64_t dl = std::max<int64_t>(x, clip.left);
    const int64_t dt = std::max<int64_t>(y, clip.top);
    const int64_t dr = std::min<int64_t>(int64_t{x} + size.width, clip.right);
    const int64_t db = std::min<int64_t>(int64_t{y} + size.height, clip.bottom);
    if (dr <= dl || db <= dt) return false;
    *plan = {};
    plan->dst = {static_cast<int>(dl), static_cast<int>(dt), static_cast<int>(dr), static_cast<int>(db)};
    plan->srcLeft = sr.left;
    plan->srcTop = sr.top;
    plan->srcWidth = sr.Width();
    plan->srcHeight = sr.Height();
    plan->dstWidth = size.width;
    plan->dstHeight = size.height;
    // The skip counts are how far clipping moved the left and top edges; RunBlit's steppers start
    // this many steps in.
    plan->skipX = dl - x;
    plan->skipY = dt - y;
    plan->zoom = true;
    return true;
}

} // namespace

bool PlanBlit(const CDibSurface& dst, const CDibSurface& src, int x, int y, const HzRect* srcRect,
              const HzSize* dstSize, const HzRect* clip, BlitPlan* plan)
{
    if (dst.IsEmpty() || src.IsEmpty()) return false;
    const HzRect clipRect = clip ? Intersect(*clip, dst.Rect()) : dst.Rect();
    if (clipRect.IsEmpty()) return false;
    const HzRect sr = srcRect ? *srcRect : src.Rect();
    // The widths are computed in 64 bits, so right − left cannot overflow. With no dstSize, or one
    // equal to the source rectangle, the copy is direct and never zoomed.
    const bool sameSize = !dstSize || (int64_t{dstSize->width} == int64_t{sr.right} - sr.left &&
                                       int64_t{dstSize->height} == int64_t{sr.bottom} - sr.top);
    if (sameSize) return PlanDirect(src, x, y, sr, clipRect, plan);
    return PlanZoom(src, x, y, sr, *dstSize, clipRect, plan);
}
