// The pixel loops on the widest vectors the CPU has, chosen at run time.
// Colour bytes are worked on in 16-bit lanes: the low byte of each lane
// holds blue or red, the high byte green or the top byte, so one multiply
// handles two channels and no product leaves 16 bits (255 x 256 at most).

// The one-lane baseline target runs the reference.
#include "platform/VectorTargets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/PixelRowOpsVector.cpp"
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

#include <algorithm>

#include "platform/PixelRowOps.h"

HWY_BEFORE_NAMESPACE();
namespace hz_pixels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR

void CopyKeyed(uint32_t* dst, const uint32_t* src, int n, uint32_t key) { ScalarRowOps().copyKeyed(dst, src, n, key); }
void CopyRect(uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src, ptrdiff_t srcPitch, int n, int rows)
{
    ScalarRowOps().copyRect(dst, dstPitch, src, srcPitch, n, rows);
}
void CopyKeyedRect(uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src, ptrdiff_t srcPitch, int n, int rows,
                   uint32_t key)
{
    ScalarRowOps().copyKeyedRect(dst, dstPitch, src, srcPitch, n, rows, key);
}
void MixRow(uint32_t* dst, const uint32_t* src, int n, uint32_t dstFactor, uint32_t srcFactor)
{
    ScalarRowOps().mix(dst, src, n, dstFactor, srcFactor);
}
void MixKeyed(uint32_t* dst, const uint32_t* src, int n, uint32_t key, uint32_t dstFactor, uint32_t srcFactor)
{
    ScalarRowOps().mixKeyed(dst, src, n, key, dstFactor, srcFactor);
}
void AlphaOver(uint32_t* dst, const uint32_t* src, int n) { ScalarRowOps().alphaOver(dst, src, n); }
void AlphaMix(uint32_t* dst, const uint32_t* src, int n, uint32_t dstFactor, uint32_t srcFactor)
{
    ScalarRowOps().alphaMix(dst, src, n, dstFactor, srcFactor);
}
void Fill(uint32_t* dst, int n, uint32_t value) { ScalarRowOps().fill(dst, n, value); }
void ExclusiveOr(uint32_t* dst, int n, uint32_t mask) { ScalarRowOps().exclusiveOr(dst, n, mask); }
void Brightness(uint32_t* dst, int n, int factor) { ScalarRowOps().brightness(dst, n, factor); }
void ScaleAlpha(uint32_t* dst, const uint32_t* src, int n, int factor) { ScalarRowOps().scaleAlpha(dst, src, n, factor); }
void AlphaFromBlue(uint32_t* dst, const uint32_t* src, int n, const uint32_t* alphaOfBlue)
{
    ScalarRowOps().alphaFromBlue(dst, src, n, alphaOfBlue);
}
void AddColor(uint32_t* dst, int n, uint32_t color) { ScalarRowOps().addColor(dst, n, color); }
void SubColor(uint32_t* dst, int n, uint32_t color) { ScalarRowOps().subColor(dst, n, color); }

#else

using D32 = hn::ScalableTag<uint32_t>;
using D16 = hn::Repartition<uint16_t, D32>;
using D8 = hn::Repartition<uint8_t, D32>;
using V32 = hn::Vec<D32>;
using V16 = hn::Vec<D16>;

constexpr uint32_t kColourBytes = 0x00FFFFFF;

// The last, partial vector of a row goes through a buffer of one vector:
// masked loads and stores of the 128-bit targets touch the whole vector,
// past the row's end.
struct Tail {
    HWY_ALIGN uint32_t dst[HWY_MAX_BYTES / sizeof(uint32_t)] = {};
    HWY_ALIGN uint32_t src[HWY_MAX_BYTES / sizeof(uint32_t)] = {};
};

// dst[i] = op(dst[i]) over a row.
template <class Op>
HWY_INLINE void EachOwn(uint32_t* HWY_RESTRICT dst, int n, Op op)
{
    const D32 d;
    const size_t lanes = hn::Lanes(d), count = static_cast<size_t>(n);
    size_t i = 0;
    for (; i + lanes <= count; i += lanes) hn::StoreU(op(hn::LoadU(d, dst + i)), d, dst + i);
    if (i < count) {
        Tail tail;
        std::copy(dst + i, dst + count, tail.dst);
        hn::Store(op(hn::Load(d, tail.dst)), d, tail.dst);
        std::copy(tail.dst, tail.dst + (count - i), dst + i);
    }
}

// dst[i] = op(dst[i], src[i]). A source just left of its destination in the
// same row would be read after being written one pixel at a time; that case
// keeps the reference's order.
template <class Op, class Fallback>
HWY_INLINE void EachPair(uint32_t* dst, const uint32_t* src, int n, Op op, Fallback fallback)
{
    if (src < dst && dst < src + n) {
        fallback();
        return;
    }
    const D32 d;
    const size_t lanes = hn::Lanes(d), count = static_cast<size_t>(n);
    size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(op(hn::LoadU(d, dst + i), hn::LoadU(d, src + i)), d, dst + i);
    if (i < count) {
        Tail tail;
        std::copy(dst + i, dst + count, tail.dst);
        std::copy(src + i, src + count, tail.src);
        hn::Store(op(hn::Load(d, tail.dst), hn::Load(d, tail.src)), d, tail.dst);
        std::copy(tail.dst, tail.dst + (count - i), dst + i);
    }
}

// Per-lane weights: blue and red in the low lanes, green (and 0 for the top
// byte) in the high lanes.
struct LaneWeights {
    V16 low, high;
};

HWY_INLINE LaneWeights FactorWeights(uint32_t factor)
{
    const D32 d;
    const D16 d16;
    const uint32_t b = factor & 0xFF, g = (factor >> 8) & 0xFF, r = (factor >> 16) & 0xFF;
    return {hn::BitCast(d16, hn::Set(d, b | r << 16)), hn::BitCast(d16, hn::Set(d, g))};
}

// Both 16-bit lanes of each pixel get the pixel's 32-bit weight (at most 256).
HWY_INLINE V16 PerPixelWeight(V32 weight)
{
    return hn::BitCast(D16(), hn::Or(weight, hn::ShiftLeft<16>(weight)));
}

HWY_INLINE V16 MulShift(V16 x, V16 w)
{
    return hn::ShiftRight<8>(hn::Mul(x, w));
}

HWY_INLINE V16 LowBytes(V32 p)
{
    const D16 d16;
    return hn::And(hn::BitCast(d16, p), hn::Set(d16, 0xFF));
}

HWY_INLINE V16 HighBytes(V32 p)
{
    return hn::ShiftRight<8>(hn::BitCast(D16(), p));
}

HWY_INLINE V32 Join(V16 low, V16 high)
{
    const D32 d;
    return hn::And(hn::BitCast(d, hn::Or(low, hn::ShiftLeft<8>(high))), hn::Set(d, kColourBytes));
}

// min(255, src * S / 256 + dst * F / 256) per channel, top byte 0.
HWY_INLINE V32 Mix(V32 s, V32 d, const LaneWeights& sw, const LaneWeights& dw)
{
    const auto max = hn::Set(D16(), 255);
    const V16 low = hn::Min(hn::Add(MulShift(LowBytes(s), sw.low), MulShift(LowBytes(d), dw.low)), max);
    const V16 high = hn::Min(hn::Add(MulShift(HighBytes(s), sw.high), MulShift(HighBytes(d), dw.high)), max);
    return Join(low, high);
}

// 255 counts as 256 so that a fully opaque source copies exactly.
HWY_INLINE V32 FullWeight(V32 alpha)
{
    const D32 d;
    return hn::IfThenElse(hn::Eq(alpha, hn::Set(d, 255)), hn::Set(d, 256), alpha);
}

void CopyKeyed(uint32_t* dst, const uint32_t* src, int n, uint32_t key)
{
    const auto k = hn::Set(D32(), key);
    EachPair(
        dst, src, n, [k](V32 d, V32 s) { return hn::IfThenElse(hn::Eq(s, k), d, s); },
        [=] { ScalarRowOps().copyKeyed(dst, src, n, key); });
}

// A row that overlaps its source keeps memmove's result.
void CopyRect(uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src, ptrdiff_t srcPitch, int n, int rows)
{
    const D32 d;
    const size_t lanes = hn::Lanes(d), count = static_cast<size_t>(n);
    for (int r = 0; r < rows; ++r, dst += dstPitch, src += srcPitch) {
        if (src < dst + n && dst < src + n) {
            ScalarRowOps().copy(dst, src, n);
            continue;
        }
        size_t i = 0;
        for (; i + lanes <= count; i += lanes) hn::StoreU(hn::LoadU(d, src + i), d, dst + i);
        std::copy(src + i, src + count, dst + i);
    }
}

void CopyKeyedRect(uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src, ptrdiff_t srcPitch, int n, int rows,
                   uint32_t key)
{
    for (int r = 0; r < rows; ++r, dst += dstPitch, src += srcPitch) CopyKeyed(dst, src, n, key);
}

void MixRow(uint32_t* dst, const uint32_t* src, int n, uint32_t dstFactor, uint32_t srcFactor)
{
    const LaneWeights sw = FactorWeights(srcFactor), dw = FactorWeights(dstFactor);
    EachPair(
        dst, src, n, [&](V32 d, V32 s) { return Mix(s, d, sw, dw); },
        [=] { ScalarRowOps().mix(dst, src, n, dstFactor, srcFactor); });
}

void MixKeyed(uint32_t* dst, const uint32_t* src, int n, uint32_t key, uint32_t dstFactor, uint32_t srcFactor)
{
    const LaneWeights sw = FactorWeights(srcFactor), dw = FactorWeights(dstFactor);
    const auto k = hn::Set(D32(), key);
    EachPair(
        dst, src, n, [&](V32 d, V32 s) { return hn::IfThenElse(hn::Eq(s, k), d, Mix(s, d, sw, dw)); },
        [=] { ScalarRowOps().mixKeyed(dst, src, n, key, dstFactor, srcFactor); });
}

void AlphaOver(uint32_t* dst, const uint32_t* src, int n)
{
    EachPair(
        dst, src, n,
        [](V32 d, V32 s) {
            const D32 d32;
            const V32 a = hn::ShiftRight<24>(s);
            // alpha 0 keeps the destination exactly
            const V32 keep = hn::IfThenElse(hn::Eq(a, hn::Zero(d32)), hn::Set(d32, 256), hn::Sub(hn::Set(d32, 255), a));
            const V16 sw = PerPixelWeight(FullWeight(a)), dw = PerPixelWeight(keep);
            return Mix(s, d, {sw, sw}, {dw, dw});
        },
        [=] { ScalarRowOps().alphaOver(dst, src, n); });
}

void AlphaMix(uint32_t* dst, const uint32_t* src, int n, uint32_t dstFactor, uint32_t srcFactor)
{
    const LaneWeights sf = FactorWeights(srcFactor), fromDst = FactorWeights(~dstFactor & kColourBytes);
    EachPair(
        dst, src, n,
        [&](V32 d, V32 s) {
            const V16 w = PerPixelWeight(FullWeight(hn::ShiftRight<24>(s)));
            const auto full = hn::Set(D16(), 255);
            const LaneWeights sw{MulShift(w, sf.low), MulShift(w, sf.high)};
            const LaneWeights dw{hn::Sub(full, MulShift(w, fromDst.low)), hn::Sub(full, MulShift(w, fromDst.high))};
            return Mix(s, d, sw, dw);
        },
        [=] { ScalarRowOps().alphaMix(dst, src, n, dstFactor, srcFactor); });
}

void Fill(uint32_t* dst, int n, uint32_t value)
{
    const auto v = hn::Set(D32(), value);
    EachOwn(dst, n, [v](V32) { return v; });
}

void ExclusiveOr(uint32_t* dst, int n, uint32_t mask)
{
    const auto m = hn::Set(D32(), mask);
    EachOwn(dst, n, [m](V32 p) { return hn::Xor(p, m); });
}

void Brightness(uint32_t* dst, int n, int factor)
{
    // Above 256 a channel carries into the next: the reference handles that.
    if (factor < 0 || factor > 256) {
        ScalarRowOps().brightness(dst, n, factor);
        return;
    }
    const auto f = hn::Set(D16(), static_cast<uint16_t>(factor));
    EachOwn(dst, n, [f](V32 p) { return Join(MulShift(LowBytes(p), f), MulShift(HighBytes(p), f)); });
}

void ScaleAlpha(uint32_t* dst, const uint32_t* src, int n, int factor)
{
    if (factor < 0 || factor > 256) {
        ScalarRowOps().scaleAlpha(dst, src, n, factor);
        return;
    }
    const D32 d;
    const auto f = hn::Set(d, static_cast<uint32_t>(factor));
    const auto colour = hn::Set(d, kColourBytes);
    // Only the source is read, so dst == src is fine for the vector loop.
    EachPair(
        dst, src, n,
        [&](V32, V32 s) {
            const V32 alpha = hn::ShiftRight<8>(hn::Mul(hn::ShiftRight<24>(s), f));
            return hn::Or(hn::And(s, colour), hn::ShiftLeft<24>(alpha));
        },
        [=] { ScalarRowOps().scaleAlpha(dst, src, n, factor); });
}

void AlphaFromBlue(uint32_t* dst, const uint32_t* src, int n, const uint32_t* alphaOfBlue)
{
    const D32 d;
    const hn::RebindToSigned<D32> di;
    const auto colour = hn::Set(d, kColourBytes), blue = hn::Set(d, 0xFF);
    EachPair(
        dst, src, n,
        [&](V32 p, V32 s) {
            const auto index = hn::BitCast(di, hn::And(s, blue));
            return hn::Or(hn::And(p, colour), hn::GatherIndex(d, alphaOfBlue, index));
        },
        [=] { ScalarRowOps().alphaFromBlue(dst, src, n, alphaOfBlue); });
}

void AddColor(uint32_t* dst, int n, uint32_t color)
{
    const D8 d8;
    const auto c = hn::BitCast(d8, hn::Set(D32(), color & kColourBytes));
    EachOwn(dst, n, [&](V32 p) { return hn::BitCast(D32(), hn::SaturatedAdd(hn::BitCast(d8, p), c)); });
}

void SubColor(uint32_t* dst, int n, uint32_t color)
{
    const D8 d8;
    const auto c = hn::BitCast(d8, hn::Set(D32(), color & kColourBytes));
    EachOwn(dst, n, [&](V32 p) { return hn::BitCast(D32(), hn::SaturatedSub(hn::BitCast(d8, p), c)); });
}

#endif

} // namespace HWY_NAMESPACE
} // namespace hz_pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hz_pixels {

HWY_EXPORT(CopyKeyed);
HWY_EXPORT(CopyRect);
HWY_EXPORT(CopyKeyedRect);
HWY_EXPORT(MixRow);
HWY_EXPORT(MixKeyed);
HWY_EXPORT(AlphaOver);
HWY_EXPORT(AlphaMix);
HWY_EXPORT(Fill);
HWY_EXPORT(ExclusiveOr);
HWY_EXPORT(Brightness);
HWY_EXPORT(ScaleAlpha);
HWY_EXPORT(AlphaFromBlue);
HWY_EXPORT(AddColor);
HWY_EXPORT(SubColor);

// The chosen target's own function, taken once the target is settled.
#define Chosen(FUNC) (&HWY_DYNAMIC_DISPATCH(FUNC))

} // namespace hz_pixels

PixelRowOps ChosenVectorRowOps()
{
    using namespace hz_pixels;
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
    return {ScalarRowOps().copy,
            Chosen(CopyKeyed),
            Chosen(CopyRect),
            Chosen(CopyKeyedRect),
            Chosen(MixRow),
            Chosen(MixKeyed),
            Chosen(AlphaOver),
            Chosen(AlphaMix),
            Chosen(Fill),
            Chosen(ExclusiveOr),
            Chosen(Brightness),
            Chosen(ScaleAlpha),
            Chosen(AlphaFromBlue),
            Chosen(AddColor),
            Chosen(SubColor)};
}

const PixelRowOps& VectorRowOps()
{
    static const PixelRowOps rows = ChosenVectorRowOps();
    return rows;
}
#endif
