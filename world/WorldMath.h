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

// floor(v / 32) for a float map coordinate; far-off values are limited so
// that the conversion stays defined.
int ToCell(float v);
// trunc(v) as an int, limited the same way.
int TruncToInt(float v);

// cos(i * pi / 256) * 65536 truncated toward zero; 512 units per turn.
const std::array<int32_t, 512>& CosTable();
inline int32_t CosUnits(int a) { return CosTable()[a & 511]; }
inline int32_t SinUnits(int a) { return CosTable()[(a - 128) & 511]; }
