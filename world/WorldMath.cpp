#include "world/WorldMath.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {
// Far beyond any map (255 cells of 32 pixels), well inside int.
constexpr float kCoordinateLimit = 1.0e8f;

float Limited(float v) {
    if (!(v == v)) return 0.0f; // NaN
    if (v > kCoordinateLimit) return kCoordinateLimit;
    if (v < -kCoordinateLimit) return -kCoordinateLimit;
    return v;
}
} // namespace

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

int ToCell(float v) { return static_cast<int>(std::floor(Limited(v) / 32.0f)); }

int TruncToInt(float v) { return static_cast<int>(Limited(v)); }

const std::array<int32_t, 512>& CosTable() {
    static const std::array<int32_t, 512> table = [] {
        std::array<int32_t, 512> t{};
        for (int i = 0; i < 512; ++i) t[i] = static_cast<int32_t>(std::cos(i * std::numbers::pi / 256) * 65536);
        return t;
    }();
    return table;
}
