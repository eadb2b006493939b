// Highway compiles this file once per vector target.
#include "platform/VectorTargets.h"

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each enabled target, each time under its
// own HWY_NAMESPACE. The code between HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE is built on
// every pass, and the HWY_ONCE part only once.
#define HWY_TARGET_INCLUDE "world/HeatKernels.cpp"
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

#include <algorithm>

#include "world/HeatKernels.h"
#include "world/HeatView.h"

HWY_BEFORE_NAMESPACE();
namespace hz_heat {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<float>;
using V = hn::Vec<D>;

// Whole vectors go first, then the leftover elements one by one. Every lane does the same single
// rounded division, so dx2 9 and dy2 16 give 1/25 in either loop.
void InverseSquares(float* HWY_RESTRICT out, const float* HWY_RESTRICT dx2, size_t n, float dy2)
{
    const D d;
    const size_t lanes = hn::Lanes(d);
    const V one = hn::Set(d, 1.0f), y = hn::Set(d, dy2);
    size_t k = 0;
    for (; k + lanes <= n; k += lanes) hn::StoreU(hn::Div(one, hn::Add(hn::LoadU(d, dx2 + k), y)), d, out + k);
    for (; k < n; ++k) out[k] = 1.0f / (dx2[k] + dy2);
}

// Four vectors of sums stay in registers while every term list passes. A
// term times +1 or -1 is the term or its negation, so ice adds and fire
// subtracts without a product; other weights multiply.
void SumTerms(float* HWY_RESTRICT sums, size_t n, const float* const* terms, const float* sign, size_t count)
{
    const D d;
    const size_t lanes = hn::Lanes(d);
    size_t k = 0;
    // In all three loops each column's sum starts at 0 and takes the terms in list order, so its
    // bits do not depend on which loop reaches it.
    for (; k + 4 * lanes <= n; k += 4 * lanes) {
        V a0 = hn::Zero(d), a1 = hn::Zero(d), a2 = hn::Zero(d), a3 = hn::Zero(d);
        for (size_t i = 0; i < count; ++i) {
            const float* t = terms[i] + k;
            const V t0 = hn::LoadU(d, t), t1 = hn::LoadU(d, t + lanes), t2 = hn::LoadU(d, t + 2 * lanes),
                    t3 = hn::LoadU(d, t + 3 * lanes);
            if (sign[i] == 1.0f) {
                a0 = hn::Add(a0, t0), a1 = hn::Add(a1, t1), a2 = hn::Add(a2, t2), a3 = hn::Add(a3, t3);
            } else if (sign[i] == -1.0f) {
                a0 = hn::Sub(a0, t0), a1 = hn::Sub(a1, t1), a2 = hn::Sub(a2, t2), a3 = hn::Sub(a3, t3);
            } else {
                const V s = hn::Set(d, sign[i]);
                a0 = hn::Add(a0, hn::Mul(s, t0)), a1 = hn::Add(a1, hn::Mul(s, t1));
                a2 = hn::Add(a2, hn::Mul(s, t2)), a3 = hn::Add(a3, hn::Mul(s, t3));
            }
        }
        hn::StoreU(a0, d, sums + k);
        hn::StoreU(a1, d, sums + k + lanes);
        hn::StoreU(a2, d, sums + k + 2 * lanes);
        hn::StoreU(a3, d, sums + k + 3 * lanes);
    }
    // Here every weight multiplies. A product with +1 or -1 is exact, so these columns get what
    // the add or subtract above would give.
    for (; k + lanes <= n; k += lanes) {
        V a = hn::Zero(d);
        for (size_t i = 0; i < count; ++i) a = hn::Add(a, hn::Mul(hn::Set(d, sign[i]), hn::LoadU(d, terms[i] + k)));
        hn::StoreU(a, d, sums + k);
    }
    for (; k < n; ++k) {
        float a = 0.0f;
        for (size_t i = 0; i < count; ++i) a += sign[i] * terms[i][k];
        sums[k] = a;
    }
}

// The five bands; a sum that is not a number lands in the hottest.
void Bands(uint32_t* HWY_RESTRICT out, const float* HWY_RESTRICT sums, size_t n)
{
    const D d;
    const hn::RebindToUnsigned<D> du;
    const size_t lanes = hn::Lanes(d);
    size_t k = 0;
    for (; k + lanes <= n; k += lanes) {
        const V t = hn::LoadU(d, sums + k);
        auto colour = hn::Set(du, 0x800000u);
        // Thresholds are tested in rising order and each match overrides the colour before it,
        // using >= on the negative side and > on the positive side as HeatBandColour does. For
        // example, 0.001 passes the -1/4096 and 1/4096 tests but not 1/256, so it ends at
        // 0x00FFFF.
        colour = hn::IfThenElse(hn::RebindMask(du, hn::Ge(t, hn::Set(d, -1.0f / 256))), hn::Set(du, 0xFF0000u), colour);
        colour = hn::IfThenElse(hn::RebindMask(du, hn::Ge(t, hn::Set(d, -1.0f / 4096))), hn::Zero(du), colour);
        colour = hn::IfThenElse(hn::RebindMask(du, hn::Gt(t, hn::Set(d, 1.0f / 4096))), hn::Set(du, 0x00FFFFu), colour);
        colour = hn::IfThenElse(hn::RebindMask(du, hn::Gt(t, hn::Set(d, 1.0f / 256))), hn::Set(du, 0x008080u), colour);
        hn::StoreU(colour, du, out + k);
    }
    for (; k < n; ++k) out[k] = HeatBandColour(sums[k]);
}

// One vector of points at a time; every source's terms for them are worked
// out side by side, and each point's three sums add them in list order.
void SumsAtPoints(const float* HWY_RESTRICT sx, const float* HWY_RESTRICT sy, const float* HWY_RESTRICT sign,
                  size_t count, const float* HWY_RESTRICT px, const float* HWY_RESTRICT py, size_t n,
                  float* HWY_RESTRICT heat, float* HWY_RESTRICT pushX, float* HWY_RESTRICT pushY)
{
    const D d;
    const size_t lanes = hn::Lanes(d);
    const V one = hn::Set(d, 1.0f);
    // This leaves room for the lanes of any target, so one set of stack buffers serves every
    // compiled version.
    constexpr size_t kMaxLanes = HWY_MAX_BYTES / sizeof(float);
    HWY_ALIGN float x[kMaxLanes], y[kMaxLanes], t[kMaxLanes], fx[kMaxLanes], fy[kMaxLanes];
    for (size_t k = 0; k < n; k += lanes) {
        // The last, partial vector repeats its last point.
        const size_t valid = std::min(lanes, n - k);
        for (size_t j = 0; j < lanes; ++j) {
            x[j] = px[k + std::min(j, valid - 1)];
            y[j] = py[k + std::min(j, valid - 1)];
        }
        const V pointX = hn::Load(d, x), pointY = hn::Load(d, y);
        V sum = hn::Zero(d), sumX = hn::Zero(d), sumY = hn::Zero(d);
        for (size_t i = 0; i < count; ++i) {
            const V dx = hn::Sub(hn::Set(d, sx[i]), pointX), dy = hn::Sub(hn::Set(d, sy[i]), pointY);
            const V inverse = hn::Div(one, hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy)));
            // cube is inv to the power 1.5, that is 1/r³: dx 3 and dy 4 give inv 0.04, cube 0.008
            // and a push term of sign × 0.024. A point exactly on a source divides by zero and
            // gets an infinite inverse.
            const V cube = hn::Mul(inverse, hn::Sqrt(inverse));
            const V s = hn::Set(d, sign[i]);
            sum = hn::Add(sum, hn::Mul(s, inverse));
            sumX = hn::Add(sumX, hn::Mul(hn::Mul(s, dx), cube));
            sumY = hn::Add(sumY, hn::Mul(hn::Mul(s, dy), cube));
        }
        hn::Store(sum, d, t);
        hn::Store(sumX, d, fx);
        hn::Store(sumY, d, fy);
        // Only the valid lanes are copied out, so the repeated padding points leave nothing
        // behind.
        std::copy(t, t + valid, heat + k);
        std::copy(fx, fx + valid, pushX + k);
        std::copy(fy, fy + valid, pushY + k);
    }
}

} // namespace HWY_NAMESPACE
} // namespace hz_heat
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hz_heat {

// HWY_EXPORT gathers each target's version of the function into a table indexed by target.
HWY_EXPORT(InverseSquares);
HWY_EXPORT(SumTerms);
HWY_EXPORT(Bands);
HWY_EXPORT(SumsAtPoints);

} // namespace hz_heat

HeatKernels ChosenHeatKernels()
{
    // Refreshing the chosen target first makes each dispatch below take its pointer from the best
    // of the supported targets.
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
    return {&HWY_DYNAMIC_DISPATCH(hz_heat::InverseSquares), &HWY_DYNAMIC_DISPATCH(hz_heat::SumTerms),
            &HWY_DYNAMIC_DISPATCH(hz_heat::Bands), &HWY_DYNAMIC_DISPATCH(hz_heat::SumsAtPoints)};
}

const HeatKernels& VectorHeatKernels()
{
    // A function-local static is built once, on the first call, so later changes to the chosen
    // target do not change these pointers.
    static const HeatKernels kernels = ChosenHeatKernels();
    return kernels;
}
#endif
