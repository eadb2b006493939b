#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "world/HeatKernels.h"

class CSurface;

// Points that warm or cool the map: ice counts +1, a burning fire -1.
struct HeatSources {
    std::vector<float> x, y, sign;

    void Clear();
    void Add(float px, float py, float s);
    size_t Size() const { return x.size(); }
    // The same points and signs, compared as bits.
    bool SameBits(const HeatSources& other) const;
};

// Takes the sums of pixels first.. first + count - 1 of a row.
using HeatRowUse = std::function<void(int row, int first, const float* sums, size_t count)>;

// The heat sum of every pixel of the top rows x columns, in pieces of rows:
// the sum over every source, in list order, of sign / d^2, d the distance
// from map point (column + offsetX, row + offsetY). The bits are those of
// summing pixel by pixel; terms that several pixels share are worked out once.
void SumHeatRows(const HeatSources& sources, float offsetX, float offsetY, int columns, int rows,
                 const HeatKernels& kernels, const HeatRowUse& use);

// The heat view: pixel (column, row) of the top rows x columns of the target
// shows the band of its heat sum.
void DrawHeatView(const HeatSources& sources, float offsetX, float offsetY, CSurface& target, int columns, int rows,
                  const HeatKernels& kernels = VectorHeatKernels());

// The colour of a heat sum.
uint32_t HeatBandColour(float t);
