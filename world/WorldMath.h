#pragma once
#include <array>
#include <cstdint>

// The small numeric helpers every object shares. The order of tests and
// the float types are part of the game's behaviour: replays depend on them.

// Moves v toward target by |step| without passing it.
void Approach(float& v, float target, float step);
void ApproachInt(int& v, int target, int step);
// The upper limit is tested first.
void Clamp(int lo, int& v, int hi);
void ClampF(float lo, float& v, float hi);
inline bool InRange(float lo, float x, float hi) { return lo <= x && x <= hi; }
inline bool InRangeInt(int lo, int x, int hi) { return lo <= x && x <= hi; }

namespace world_math_detail {
// Far beyond any map (255 cells of 32 pixels), well inside int.
constexpr float kCoordinateLimit = 1.0e8f;

inline float Limited(float v) {
    if (!(v == v)) return 0.0f; // NaN
    if (v > kCoordinateLimit) return kCoordinateLimit;
    if (v < -kCoordinateLimit) return -kCoordinateLimit;
    return v;
}
} // namespace world_math_detail

// trunc(v) as an int; far-off values are limited so that the conversion
// stays defined. Inline: objects convert coordinates many times a frame.
inline int TruncToInt(float v) { return static_cast<int>(world_math_detail::Limited(v)); }
// floor(v / 32) for a float map coordinate, limited the same way.
inline int ToCell(float v) {
    const float q = world_math_detail::Limited(v) / 32.0f;
    const int t = static_cast<int>(q);
    return static_cast<float>(t) > q ? t - 1 : t;
}

// cos(i * pi / 256) * 65536 truncated toward zero; 512 units per turn.
const std::array<int32_t, 512>& CosTable();
inline int32_t CosUnits(int a) { return CosTable()[a & 511]; }
inline int32_t SinUnits(int a) { return CosTable()[(a - 128) & 511]; }
