// Rotated and scaled copy of CDibSurface: four corners turned about a pivot,
// then the quad they span filled from the source.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/DibSurface.h"

namespace {

// Anything bigger than this could overflow the corner arithmetic; nothing
// the game draws comes near it.
constexpr int64_t kMaxExtent = int64_t{1} << 24;

struct QuadPoint {
    double x, y;
};

// cos(i * pi / 256) * 65536, truncated toward zero.
const std::array<int, 512>& CosineTable()
{
    static const std::array<int, 512> table = [] {
        std::array<int, 512> t{};
        for (int i = 0; i < 512; ++i) t[i] = static_cast<int>(std::cos(i * std::numbers::pi / 256) * 65536);
        return t;
    }();
    return table;
}

// Where a scanline crosses the quad's outline, with the source position there.
struct Crossing {
    double x, u, v;
};

class QuadFiller {
public:
    QuadFiller(CDibSurface& dst, const CDibSurface& src, const HzRect& srcRect, const HzRect& clip)
        : dst_(dst), src_(src), srcRect_(srcRect), clip_(clip)
    {
    }

    // Source points are pixel indices and sample at pixel centres; destination
    // points are positions, and a destination pixel is covered when its centre
    // lies inside the quad. At angle 0 and scale 1 this is an exact copy.
    void Fill(const QuadPoint (&srcPts)[4], const QuadPoint (&dstPts)[4])
    {
        double top = dstPts[0].y, bottom = dstPts[0].y;
        for (const QuadPoint& p : dstPts) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const int first = PixelEdge(top, clip_.top, clip_.bottom);
        const int last = PixelEdge(bottom, clip_.top, clip_.bottom);
        static constexpr int kOutline[5] = {0, 1, 3, 2, 0}; // TL, TR, BR, BL
        for (int y = first; y < last; ++y) {
            const double centre = y + 0.5;
            Crossing left{0, 0, 0}, right{0, 0, 0};
            int found = 0;
            for (int e = 0; e < 4; ++e) {
                const int a = kOutline[e], b = kOutline[e + 1];
                Crossing c;
                if (!Cross(srcPts[a], dstPts[a], srcPts[b], dstPts[b], centre, &c)) continue;
                if (found == 0 || c.x < left.x) left = c;
                if (found == 0 || c.x > right.x) right = c;
                ++found;
            }
            if (found >= 2) Span(y, left, right);
        }
    }

private:
    // First pixel whose centre lies at or after the position, kept within [lo, hi].
    static int PixelEdge(double position, int lo, int hi)
    {
        return static_cast<int>(std::clamp(std::ceil(position - 0.5), static_cast<double>(lo), static_cast<double>(hi)));
    }

    static bool Cross(const QuadPoint& s0, const QuadPoint& d0, const QuadPoint& s1, const QuadPoint& d1,
                      double y, Crossing* out)
    {
        const double lo = std::min(d0.y, d1.y), hi = std::max(d0.y, d1.y);
        if (d0.y == d1.y || y < lo || y >= hi) return false;
        const double t = (y - d0.y) / (d1.y - d0.y);
        out->x = d0.x + t * (d1.x - d0.x);
        out->u = s0.x + 0.5 + t * (s1.x - s0.x);
        out->v = s0.y + 0.5 + t * (s1.y - s0.y);
        return true;
    }

    void Span(int y, const Crossing& l, const Crossing& r)
    {
        const int from = PixelEdge(l.x, clip_.left, clip_.right);
        const int to = PixelEdge(r.x, clip_.left, clip_.right);
        if (from >= to) return;
        const double width = r.x - l.x;
        // A span narrower than a pixel covers at most one centre: no stepping.
        const double du = width >= 1 ? (r.u - l.u) / width : 0;
        const double dv = width >= 1 ? (r.v - l.v) / width : 0;
        constexpr double kOne = 1 << 20; // source positions in 12.20 fixed point
        const double offset = from + 0.5 - l.x;
        int64_t u = std::llround((l.u + offset * du) * kOne);
        int64_t v = std::llround((l.v + offset * dv) * kOne);
        const int64_t stepU = std::llround(du * kOne), stepV = std::llround(dv * kOne);
        const uint32_t key = src_.ColorKey();
        uint32_t* row = dst_.Row(y);
        for (int x = from; x < to; ++x, u += stepU, v += stepV) {
            const int64_t sx = u >> 20, sy = v >> 20;
            if (sx < srcRect_.left || sx >= srcRect_.right || sy < srcRect_.top || sy >= srcRect_.bottom) continue;
            const uint32_t pixel = src_.Row(static_cast<int>(sy))[sx];
            if (pixel != key) row[x] = pixel;
        }
    }

    CDibSurface& dst_;
    const CDibSurface& src_;
    HzRect srcRect_;
    HzRect clip_;
};

bool PivotOffset(int anchor, int64_t w, int64_t h, int64_t* px, int64_t* py)
{
    switch (anchor) {
    case 0: *px = 0, *py = 0; return true;
    case 1: *px = w, *py = 0; return true;
    case 2: *px = 0, *py = h; return true;
    case 3: *px = w, *py = h; return true;
    case 4: *px = w >> 1, *py = h >> 1; return true;
    default: return false;
    }
}

} // namespace

int CDibSurface::RotateBlit(const CDibSurface& src, const HzRect* srcRect, int x, int y, int angle, int scale,
                            int anchor, const HzRect* clip)
{
    if (IsEmpty() || src.IsEmpty()) return 0;
    HzRect sr = src.Rect();
    if (srcRect) {
        sr = {std::max(srcRect->left, 0), std::max(srcRect->top, 0), std::min(srcRect->right, sr.right),
              std::min(srcRect->bottom, sr.bottom)};
    }
    HzRect cr = rect_;
    if (clip) {
        cr = {std::max(clip->left, 0), std::max(clip->top, 0), std::min(clip->right, cr.right),
              std::min(clip->bottom, cr.bottom)};
    }
    if (sr.IsEmpty() || cr.IsEmpty()) return 0;

    const int64_t w = std::llround(static_cast<double>(sr.Width()) * scale / 65536);
    const int64_t h = std::llround(static_cast<double>(sr.Height()) * scale / 65536);
    if (std::abs(w) > kMaxExtent || std::abs(h) > kMaxExtent) return 0;
    int64_t px, py;
    if (!PivotOffset(anchor, w, h, &px, &py)) return -2;
    px += x;
    py += y;

    const auto& cosine = CosineTable();
    const uint32_t r = 0u - static_cast<uint32_t>(angle);
    const int64_t c = cosine[r & 511], s = cosine[(r - 128) & 511];
    const int64_t corners[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    QuadPoint dstPts[4];
    for (int i = 0; i < 4; ++i) {
        const int64_t dx = corners[i][0] - px, dy = corners[i][1] - py;
        dstPts[i] = {static_cast<double>(((c * dx - s * dy) >> 16) + px),
                     static_cast<double>(((s * dx + c * dy) >> 16) + py)};
    }
    const double l = sr.left, t = sr.top, rr = sr.right - 1, b = sr.bottom - 1;
    const QuadPoint srcPts[4] = {{l, t}, {rr, t}, {l, b}, {rr, b}};
    QuadFiller(*this, src, sr, cr).Fill(srcPts, dstPts);
    return 0;
}
