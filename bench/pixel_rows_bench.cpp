// Each pixel loop over one 320 x 240 frame, the reference against the vector
// set, next to memcpy of the same bytes. ns_per_pixel is per frame pixel.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/PixelRowOps.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kPixels = kWidth * kHeight;

// Each pixel takes the next value of a linear congruential sequence, so a given seed always yields
// the same frame.
std::vector<uint32_t> Frame(uint32_t seed)
{
    std::vector<uint32_t> pixels(kPixels);
    for (uint32_t& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        // One in four pixels is the key, as on a sprite sheet.
        p = (seed >> 30) == 0 ? 0x00FF00FFu : seed;
    }
    return pixels;
}

void PerPixel(benchmark::State& state)
{
    // A counter of kPixels per iteration, taken as a rate and inverted, reports time per pixel
    // rather than pixels per second.
    state.counters["ns_per_pixel"] =
        benchmark::Counter(kPixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using RowCall = std::function<void(const PixelRowOps&, uint32_t* dst, const uint32_t* src, int n)>;

// Runs the operation on each of the 240 rows with stride kWidth. dst is not restored between
// iterations, so in-place operations such as Negate or Brightness act on the previous iteration's
// result.
void RunRows(benchmark::State& state, const PixelRowOps& ops, const RowCall& call)
{
    const std::vector<uint32_t> src = Frame(1);
    std::vector<uint32_t> dst = Frame(2);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) call(ops, dst.data() + y * kWidth, src.data() + y * kWidth, kWidth);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state);
}

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<uint32_t> src = Frame(1);
    std::vector<uint32_t> dst = Frame(2);
    for (auto _ : state) {
        // 307200 bytes, the whole frame in one call.
        std::memcpy(dst.data(), src.data(), kPixels * 4);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state);
}
BENCHMARK(BM_Memcpy);

// Each entry adapts one operation to a common signature so a single runner serves all of them;
// operations that only write dst ignore the source argument.
const std::pair<const char*, RowCall> kLoops[] = {
    {"CopyKeyed", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.copyKeyed(d, s, n, 0x00FF00FF); }},
    {"Mix", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.mix(d, s, n, 0x808080, 0x7F7F7F); }},
    {"MixKeyed",
     [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.mixKeyed(d, s, n, 0x00FF00FF, 0x808080, 0x7F7F7F); }},
    {"AlphaOver", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.alphaOver(d, s, n); }},
    {"AlphaMix", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.alphaMix(d, s, n, 0x404040, 0xBFBFBF); }},
    {"Clear", [](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) { o.fill(d, n, 0); }},
    {"Negate", [](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) { o.exclusiveOr(d, n, 0x00FFFFFF); }},
    {"Brightness", [](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) { o.brightness(d, n, 200); }},
    {"ScaleAlpha", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.scaleAlpha(d, s, n, 128); }},
    {"AddColor", [](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) { o.addColor(d, n, 0x203040); }},
};

// The frame copy of BlitOpaque is memmove in both sets; it is not repeated.
const bool kRegistered = [] {
    // This runs during static initialisation of kRegistered. Every entry is registered twice, as
    // BM_<name>/scalar and BM_<name>/vector, with the init capture copying the std::function into
    // each lambda.
    for (const auto& [name, call] : kLoops) {
        benchmark::RegisterBenchmark((std::string("BM_") + name + "/scalar").c_str(),
                                     [call = call](benchmark::State& s) { RunRows(s, ScalarRowOps(), call); });
        benchmark::RegisterBenchmark((std::string("BM_") + name + "/vector").c_str(),
                                     [call = call](benchmark::State& s) { RunRows(s, VectorRowOps(), call); });
    }
    return true;
}();

// A screen of 32 x 32 map chips (10 x 7) drawn from a stack of chips one
// chip wide: one call a chip row, against one call a chip.
constexpr int kChip = 32, kChipsAcross = kWidth / kChip, kChipsDown = 224 / kChip;

// Chip c goes to chip row c / 10 and column c % 10 of the screen and is read from the c-th 32 x 32
// block of the stack; for c = 13 the target offset is 32 * 320 + 96 = 10336 and the source offset
// 13 * 1024 = 13312.
template <class DrawChip>
void RunChips(benchmark::State& state, DrawChip drawChip)
{
    // Frame(3) has 76800 pixels, enough for 70 stacked chips of 1024 pixels each (71680).
    const std::vector<uint32_t> chips = Frame(3);
    std::vector<uint32_t> dst = Frame(2);
    for (auto _ : state) {
        for (int c = 0; c < kChipsAcross * kChipsDown; ++c)
            drawChip(dst.data() + (c / kChipsAcross) * kChip * kWidth + (c % kChipsAcross) * kChip,
                     chips.data() + c * kChip * kChip);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // Time per drawn pixel at 10 * 7 * 1024 = 71680 pixels per iteration; the bottom 16 rows of
    // the 240-row frame are not drawn.
    state.counters["ns_per_pixel"] = benchmark::Counter(kChipsAcross * kChipsDown * kChip * kChip,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_ChipsKeyedByRow(benchmark::State& state)
{
    const PixelRowOps& ops = VectorRowOps();
    RunChips(state, [&ops](uint32_t* d, const uint32_t* s) {
        // One call per chip row, 32 calls per chip, stepping dst by kWidth and the source by
        // kChip.
        for (int y = 0; y < kChip; ++y) ops.copyKeyed(d + y * kWidth, s + y * kChip, kChip, 0x00FF00FF);
    });
}
BENCHMARK(BM_ChipsKeyedByRow);

void BM_ChipsKeyedByRect(benchmark::State& state)
{
    const PixelRowOps& ops = VectorRowOps();
    // One call per chip, given the screen stride kWidth and kChip for the chip's remaining sizes
    // and source stride.
    RunChips(state, [&ops](uint32_t* d, const uint32_t* s) { ops.copyKeyedRect(d, kWidth, s, kChip, kChip, kChip, 0x00FF00FF); });
}
BENCHMARK(BM_ChipsKeyedByRect);

void BM_ChipsOpaqueByRow(benchmark::State& state)
{
    const PixelRowOps& ops = VectorRowOps();
    RunChips(state, [&ops](uint32_t* d, const uint32_t* s) {
        // The opaque counterpart of the keyed row loop, with no key colour.
        for (int y = 0; y < kChip; ++y) ops.copy(d + y * kWidth, s + y * kChip, kChip);
    });
}
BENCHMARK(BM_ChipsOpaqueByRow);

void BM_ChipsOpaqueByRect(benchmark::State& state)
{
    const PixelRowOps& ops = VectorRowOps();
    RunChips(state, [&ops](uint32_t* d, const uint32_t* s) { ops.copyRect(d, kWidth, s, kChip, kChip, kChip); });
}
BENCHMARK(BM_ChipsOpaqueByRect);

} // namespace
