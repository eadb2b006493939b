#pragma once
#include <cstddef>
#include <cstdint>

// The two loops the heat view spends its time in. Every set gives the same
// bits: divisions, products and sums rounded one by one, never fused.
struct HeatKernels {
    // out[k] = 1 / (dx2[k] + dy2)
    void (*inverseSquares)(float* out, const float* dx2, size_t n, float dy2);
    // sums[k] = 0 + sign[0] * terms[0][k] + sign[1] * terms[1][k] + ...,
    // added in list order
    void (*sumTerms)(float* sums, size_t n, const float* const* terms, const float* sign, size_t count);
    // out[k] = HeatBandColour(sums[k])
    void (*bands)(uint32_t* out, const float* sums, size_t n);
    // The world's heat and push at each of n points (px[k], py[k]) from the
    // sources (sx, sy, sign), summed in list order from 0:
    //   heat  += sign * inv,       inv = 1 / (dx * dx + dy * dy)
    //   pushX += sign * dx * cube, cube = inv * sqrt(inv)
    // with dx = sx - px, dy = sy - py, each operation rounded left to right.
    void (*sumsAtPoints)(const float* sx, const float* sy, const float* sign, size_t count, const float* px,
                         const float* py, size_t n, float* heat, float* pushX, float* pushY);
};

// The kernels on the widest vectors this CPU runs.
const HeatKernels& VectorHeatKernels();
// The kernels of the vector target the dispatch picks right now.
HeatKernels ChosenHeatKernels();
