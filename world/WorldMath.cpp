#include "world/WorldMath.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

void Approach(float& v, float target, float step) {
    const float s = std::fabs(step);
    if (v > target) {
        v -= s;
        if (v < target) v = target;
    } else if (v < target) {
        v += s;
        if (v > target) v = target;
    }
}

void ApproachInt(int& v, int target, int step) {
    const int s = std::abs(step);
    if (v > target) {
        v -= s;
        if (v < target) v = target;
    } else if (v < target) {
        v += s;
        if (v > target) v = target;
    }
}

void Clamp(int lo, int& v, int hi) {
    if (v > hi) v = hi;
    else if (v < lo) v = lo;
}

void ClampF(float lo, float& v, float hi) {
    if (v > hi) v = hi;
    else if (v < lo) v = lo;
}


const std::array<int32_t, 512>& CosTable() {
    static const std::array<int32_t, 512> table = [] {
        std::array<int32_t, 512> t{};
        for (int i = 0; i < 512; ++i) t[i] = static_cast<int32_t>(std::cos(i * std::numbers::pi / 256) * 65536);
        return t;
    }();
    return table;
}
