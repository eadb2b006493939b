// The heat view against the plain sum, pixel by pixel and source by source,
// on every vector set this CPU runs: the shared divisions and the split of
// the columns where the map x rounds differently must not change a bit of
// any sum, nor any pixel.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "platform/VectorTargets.h"
#include "world/HeatView.h"

namespace {

// Layouts draw 224 rows unless they say otherwise, so the bottom 16 rows of this 240-row surface
// must keep kUntouched.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Every pixel starts with this value, so a pixel written in only one of the two surfaces shows as
// a difference.
constexpr uint32_t kUntouched = 0xDEADBEEF;

uint32_t Band(float t)
{
    // Positive sums use strict thresholds and negative ones inclusive. So 1/256 itself gets
    // 0x00FFFF, -1/256 gets 0xFF0000, and anything from -1/4096 to 1/4096 is 0.
    return t > 1.0f / 256 ? 0x008080u : t > 1.0f / 4096 ? 0x00FFFFu : t >= -1.0f / 4096 ? 0u
                                                                   : t >= -1.0f / 256    ? 0xFF0000u
                                                                                         : 0x800000u;
}

float SumAtPixel(const HeatSources& s, float offsetX, float offsetY, int column, int row)
{
    // The map point is the column and row plus the camera offset. Each source adds sign * (1 / d²)
    // in list order, in float, so the bits depend on that order. A source exactly on the pixel
    // gives a d² of zero, and some layouts include that case.
    float t = 0.0f;
    for (size_t i = 0; i < s.Size(); ++i) {
        const float dx = s.x[i] - (static_cast<float>(column) + offsetX);
        const float dy = s.y[i] - (static_cast<float>(row) + offsetY);
        t += s.sign[i] * (1.0f / (dx * dx + dy * dy));
    }
    return t;
}

void DrawOnePixelAtATime(const HeatSources& s, float offsetX, float offsetY, CSurface& target, int columns, int rows)
{
    // Writes only the first columns by rows pixels; the rest of the surface keeps what it held.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            target.Row(row)[column] = Band(SumAtPixel(s, offsetX, offsetY, column, row));
}

struct Layout {
    std::string name;
    HeatSources sources;
    float offsetX = 0.0f, offsetY = 0.0f;
    // Unless a layout says otherwise it draws 320 by 224 with no camera offset.
    int columns = kWidth, rows = 224;
};

HeatSources Points(std::initializer_list<std::array<float, 3>> points)
{
    HeatSources s;
    for (const auto& p : points) s.Add(p[0], p[1], p[2]);
    return s;
}

// Ice and fire by turns on every cell of every other map row, as a crowded
// stage has them.
HeatSources Grid(int firstCellX, int firstCellY, int count)
{
    HeatSources s;
    // Source i goes to cell column firstCellX + i % 20 and cell row firstCellY + 2 * (i / 20), at
    // the cell centre; even i get +1. For Grid(0, 2, 100), i = 21 lands at (48, 144) with sign -1.
    for (int i = 0; i < count; ++i)
        s.Add(static_cast<float>((firstCellX + i % 20) * 32 + 16), static_cast<float>((firstCellY + i / 20 * 2) * 32 + 16),
              i % 2 == 0 ? 1.0f : -1.0f);
    return s;
}

// Cell centres scattered around the view, ice and burning fires mixed.
HeatSources Scattered(uint32_t seed, int count, int cellsX, int cellsY)
{
    HeatSources s;
    for (int i = 0; i < count; ++i) {
        // A fixed linear congruential step, so every run gets the same sources. The cell column
        // and row come from bits 8 and up of two draws, and the sign from bit 20 of the second.
        seed = seed * 1664525u + 1013904223u;
        const int cx = static_cast<int>((seed >> 8) % static_cast<uint32_t>(cellsX));
        seed = seed * 1664525u + 1013904223u;
        const int cy = static_cast<int>((seed >> 8) % static_cast<uint32_t>(cellsY));
        s.Add(static_cast<float>(cx * 32 + 16), static_cast<float>(cy * 32 + 16), (seed >> 20) & 1 ? 1.0f : -1.0f);
    }
    return s;
}

std::vector<Layout> Layouts()
{
    std::vector<Layout> layouts;
    // Fractional offsets put a pixel's map x between whole numbers. Repeated points give equal
    // divisors. Far or off-edge sources give tiny terms.
    layouts.push_back({"no sources", {}});
    layouts.push_back({"one ice zone", Points({{100, 80, 1}})});
    layouts.push_back({"a fire on a pixel", Points({{50, 40, -1}, {200, 100, 1}})});
    layouts.push_back({"ice and fire on one pixel", Points({{50, 40, 1}, {50, 40, -1}, {51, 40, 1}})});
    layouts.push_back({"one spot twice and one row shared", Points({{80, 48, 1}, {80, 48, 1}, {112, 48, -1}, {400, 48, -1}})});
    layouts.push_back({"crowded stage", Grid(0, 2, 100)});
    layouts.push_back({"crowded stage, camera between pixels", Grid(28, 10, 100), 1000.3f, 358.123f});
    layouts.push_back({"crowded stage, camera a third in", Grid(3, 1, 100), 160.0f + 1.0f / 3, 96.7f});
    layouts.push_back({"beyond every edge",
                       Points({{-16, -16, 1}, {336, 112, -1}, {160, 260, 1}, {-500, 100, -1}, {160, -1000, 1}})});
    layouts.push_back({"map x between whole pixels", Points({{100.5f, 80, 1}, {33.25f, 80, -1}, {200, 81.5f, 1}})});
    layouts.push_back({"far apart on one row", Points({{16, 48, 1}, {300000, 48, -1}, {-300000, 48, 1}})});
    layouts.push_back({"a small target", Grid(0, 0, 40), 5.5f, 3.25f, 37, 5});
    layouts.push_back({"camera left of the map", Grid(0, 0, 60), -3.5f, -7.0f});
    for (const uint32_t seed : {1u, 2u, 3u})
        layouts.push_back({"scattered " + std::to_string(seed), Scattered(seed, 70, 40, 30), 300.0f + static_cast<float>(seed) * 97.37f,
                           200.0f + static_cast<float>(seed) * 13.1f});
    return layouts;
}

// Fills the whole 320 by 240 surface, not just the area a layout draws.
CSurface Untouched()
{
    CSurface s;
    s.CreateSurface(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) s.Row(y)[x] = kUntouched;
    return s;
}

std::vector<uint32_t> Contents(const CSurface& s)
{
    // Reads Width times Height values from Pixels() as one run.
    return {s.Pixels(), s.Pixels() + static_cast<size_t>(s.Width()) * s.Height()};
}

// Bits, not values: a band rarely turns on the last bit of a sum.
std::vector<uint32_t> SumBits(const Layout& layout, const HeatKernels& kernels)
{
    // Each slot starts at kUntouched. The callback stores a run of count sums for one row,
    // starting at column first, in row-major order; a slot that no run reaches keeps the marker.
    std::vector<uint32_t> bits(static_cast<size_t>(layout.columns) * layout.rows, kUntouched);
    SumHeatRows(layout.sources, layout.offsetX, layout.offsetY, layout.columns, layout.rows, kernels,
                [&](int row, int first, const float* sums, size_t count) {
                    for (size_t k = 0; k < count; ++k)
                        bits[static_cast<size_t>(row) * layout.columns + first + k] = std::bit_cast<uint32_t>(sums[k]);
                });
    return bits;
}

std::vector<uint32_t> PlainSumBits(const Layout& layout)
{
    // Same row-major order as SumBits, so the two vectors compare index by index.
    std::vector<uint32_t> bits;
    for (int row = 0; row < layout.rows; ++row)
        for (int column = 0; column < layout.columns; ++column)
            bits.push_back(std::bit_cast<uint32_t>(SumAtPixel(layout.sources, layout.offsetX, layout.offsetY, column, row)));
    return bits;
}

// Runs `check` on every layout with the kernels of every compiled vector set.
template <class Check>
void ForEachTargetAndLayout(Check check)
{
    int sets = 0;
    ForEachVectorTarget([&](const char* target) {
        ++sets;
        // Fetched inside the callback, once for each vector set, rather than once before the loop.
        const HeatKernels kernels = ChosenHeatKernels();
        for (const Layout& layout : Layouts()) {
            SCOPED_TRACE(std::string(target) + ", " + layout.name);
            check(layout, kernels);
            // An ASSERT inside check only leaves check, so after a fatal failure this return skips
            // the remaining layouts for this set.
            if (::testing::Test::HasFatalFailure()) return;
        }
    });
    // Without this the test would pass having checked nothing, if ForEachVectorTarget never called
    // back.
    EXPECT_GT(sets, 0) << "no vector set was checked";
}

TEST(HeatView, EverySumHasThePlainSumsBits)
{
    ForEachTargetAndLayout([](const Layout& layout, const HeatKernels& kernels) {
        const std::vector<uint32_t> want = PlainSumBits(layout), got = SumBits(layout, kernels);
        size_t wrong = 0;
        // Counts the mismatches and asserts once, so a failure reports how many there are instead
        // of one message per pixel.
        for (size_t i = 0; i < want.size(); ++i) wrong += got[i] != want[i];
        ASSERT_EQ(wrong, 0u) << "sums that differ, of " << want.size();
    });
}

TEST(HeatView, EveryPixelMatchesThePlainSum)
{
    ForEachTargetAndLayout([](const Layout& layout, const HeatKernels& kernels) {
        CSurface want = Untouched(), got = Untouched();
        DrawOnePixelAtATime(layout.sources, layout.offsetX, layout.offsetY, want, layout.columns, layout.rows);
        DrawHeatView(layout.sources, layout.offsetX, layout.offsetY, got, layout.columns, layout.rows, kernels);
        // The whole surface: nothing outside the view may change.
        ASSERT_EQ(Contents(got), Contents(want));
    });
}

TEST(HeatView, BandsSplitAtTheTwoThresholdsOnEachSide)
{
    // Each case sits on or just past a threshold: -1/4000 is below -1/4096, and -1/255 is below
    // -1/256.
    const struct {
        float t;
        uint32_t colour;
    } cases[] = {
        {1.0f, 0x008080}, {1.0f / 256, 0x00FFFF}, {1.0f / 4096, 0x000000}, {0.0f, 0x000000},
        {-1.0f / 4096, 0x000000}, {-1.0f / 4000, 0xFF0000}, {-1.0f / 256, 0xFF0000}, {-1.0f / 255, 0x800000},
    };
    for (const auto& c : cases) EXPECT_EQ(HeatBandColour(c.t), c.colour) << c.t;
}

// What a character feels at a point: the heat and the push, term by term in
// list order, as the world works them out for one point.
std::array<uint32_t, 3> PlainFeltBits(const HeatSources& s, float px, float py)
{
    float t = 0.0f, pushX = 0.0f, pushY = 0.0f;
    for (size_t i = 0; i < s.Size(); ++i) {
        const float dx = s.x[i] - px, dy = s.y[i] - py;
        // cube is inverse * sqrt(inverse) = 1 / d³, so the push is sign * (dx, dy) / d³, toward a
        // +1 source. For a source 2 pixels to the right: inverse 0.25, cube 0.125, heat +0.25,
        // pushX 2 * 0.125 = 0.25.
        const float inverse = 1.0f / (dx * dx + dy * dy);
        const float cube = inverse * std::sqrt(inverse);
        t += s.sign[i] * inverse;
        pushX += s.sign[i] * dx * cube;
        pushY += s.sign[i] * dy * cube;
    }
    return {std::bit_cast<uint32_t>(t), std::bit_cast<uint32_t>(pushX), std::bit_cast<uint32_t>(pushY)};
}

// Points on sources, between pixels, far off and beyond the edges, in runs
// that end inside a vector and on its last lane.
TEST(HeatView, SumsAtManyPointsHaveTheOnePointSumsBits)
{
    ForEachTargetAndLayout([](const Layout& layout, const HeatKernels& kernels) {
        std::vector<float> px, py;
        // Up to eight points sit exactly on sources. Then come 41 points spread over and past the
        // view with a fractional x (k / 7), and one far-off point.
        for (size_t i = 0; i < layout.sources.Size() && i < 8; ++i) {
            px.push_back(layout.sources.x[i]);
            py.push_back(layout.sources.y[i]);
        }
        for (int k = 0; k < 41; ++k) {
            px.push_back(layout.offsetX + static_cast<float>(k * 37 % 320) + static_cast<float>(k) / 7.0f);
            py.push_back(layout.offsetY + static_cast<float>(k * 53 % 240) - 100.0f);
        }
        px.push_back(-1e6f);
        py.push_back(3e5f);
        for (const size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{16}, size_t{17}, px.size()}) {
            SCOPED_TRACE(n);
            // The outputs are filled with -7 first, so each of the n entries must be written by
            // the kernel for the check to see its result.
            std::vector<float> heat(n, -7.0f), pushX(n, -7.0f), pushY(n, -7.0f);
            kernels.sumsAtPoints(layout.sources.x.data(), layout.sources.y.data(), layout.sources.sign.data(),
                                 layout.sources.Size(), px.data(), py.data(), n, heat.data(), pushX.data(),
                                 pushY.data());
            for (size_t k = 0; k < n; ++k) {
                const std::array<uint32_t, 3> got{std::bit_cast<uint32_t>(heat[k]), std::bit_cast<uint32_t>(pushX[k]),
                                                  std::bit_cast<uint32_t>(pushY[k])};
                // Heat and both push components are compared as one triple of bit patterns.
                ASSERT_EQ(got, PlainFeltBits(layout.sources, px[k], py[k])) << "point " << k << " of " << n;
            }
        }
    });
}

} // namespace
