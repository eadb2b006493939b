/*
 * Small numeric helpers: stepping a value toward a target without passing it, clamping into a
 * range, and a cosine table in 16.16 fixed point built once on first use.
 */
#include "world/WorldMath.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {
template <class T>
void MoveToward(T& v, T target, T step) {
    // The step's sign is ignored, so v = 5, target 3, step -4 still moves down and stops at 3.
    const T s = std::abs(step);
    if (v > target) {
        v -= s;
        if (v < target) v = target;
    } else if (v < target) {
        v += s;
        if (v > target) v = target;
    }
}

template <class T>
void Limit(T lo, T& v, T hi) {
    if (v > hi) v = hi;
    else if (v < lo) v = lo;
}
} // namespace

void Approach(float& v, float target, float step) { MoveToward(v, target, step); }
void ApproachInt(int& v, int target, int step) { MoveToward(v, target, step); }
void Clamp(int lo, int& v, int hi) { Limit(lo, v, hi); }
void ClampF(float lo, float& v, float hi) { Limit(lo, v, hi); }

const std::array<int32_t, 512>& CosTable() {
    static const std::array<int32_t, 512> table = [] {
        std::array<int32_t, 512> t{};
        // The 512 entries span one full turn, entry i being i·π/256 radians; entry 0 is 65536 and
        // entry 256 is -65536.
        for (int i = 0; i < 512; ++i) t[i] = static_cast<int32_t>(std::cos(i * std::numbers::pi / 256) * 65536);
        return t;
    }();
    return table;
}
