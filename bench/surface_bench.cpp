// Drawing costs for one 320 x 240 frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/Surface.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

// Each pixel packs the alpha argument into the top byte, red scaled from x and green from y into
// 0..254, and a fixed blue of 0x40; for example, x = 160 of width 320 gives 160 * 255 / 320 = 127,
// a red byte of 0x7F.
CSurface Gradient(int width, int height, uint32_t alpha)
{
    CSurface s;
    s.CreateSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.Row(y)[x] = alpha << 24 | static_cast<uint32_t>((x * 255 / width) << 16 | (y * 255 / height) << 8 | 0x40);
    return s;
}

// A ball on a magenta background, keyed like a loaded sprite sheet.
CSurface Sprite()
{
    CSurface s;
    s.CreateSurface(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            s.Row(y)[x] = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 200 ? 0x0040A0E0u + x : 0x00FF00FFu;
    s.SetColorKey(255, 0, 255);
    return s;
}

void BM_MemcpyFrame(benchmark::State& state)
{
    CSurface src = Gradient(kWidth, kHeight, 0), dst = Gradient(kWidth, kHeight, 0);
    for (auto _ : state) {
        // Copies the whole frame at 4 bytes a pixel (307 200 bytes), giving a raw copy cost to set
        // the blits below against.
        std::memcpy(dst.Pixels(), src.Pixels(), kWidth * kHeight * 4);
        benchmark::DoNotOptimize(dst.Pixels());
        // Makes the writes to dst count as used, so the copy cannot be dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame);

void BM_BlitOpaqueFrame(benchmark::State& state)
{
    CSurface src = Gradient(kWidth, kHeight, 0), dst = Gradient(kWidth, kHeight, 0);
    for (auto _ : state) {
        dst.BlitOpaque(&src, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitOpaqueFrame);

void BM_BlitKeyedSprites300(benchmark::State& state)
{
    CSurface sprite = Sprite(), dst = Gradient(kWidth, kHeight, 0);
    for (auto _ : state) {
        // Steps of 16 give 20 columns (x 0..304) and 15 rows (y 0..224). The 32-pixel sprites
        // overlap their neighbours, and the last column and row overhang the frame's right and
        // bottom edges.
        for (int i = 0; i < 300; ++i) dst.Blit(&sprite, (i % 20) * 16, (i / 20) * 16);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitKeyedSprites300);

void BM_BlitMixFrame(benchmark::State& state)
{
    CSurface src = Gradient(kWidth, kHeight, 0), dst = Gradient(kWidth, kHeight, 0);
    // Every source pixel's blue byte is 0x40, which is none of 1, 2 or 3, so no pixel matches this
    // key and all are mixed.
    src.SetColorKey(1, 2, 3);
    for (auto _ : state) {
        dst.BlitMix(&src, 0, 0, 0x808080, 0x7F7F7F);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitMixFrame);

void BM_BlitAlphaFrame(benchmark::State& state)
{
    CSurface src = Gradient(kWidth, kHeight, 0x80), dst = Gradient(kWidth, kHeight, 0);
    for (auto _ : state) {
        dst.BlitAlpha(&src, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitAlphaFrame);

void BM_ZoomFrameTo640x480(benchmark::State& state)
{
    CSurface src = Gradient(kWidth, kHeight, 0), dst = Gradient(kWidth * 2, kHeight * 2, 0);
    // The target size is twice the source in each direction, matching dst, so the zoom fills the
    // whole 640 x 480 surface.
    const HzSize size{kWidth * 2, kHeight * 2};
    for (auto _ : state) {
        dst.BlitOpaque(&src, 0, 0, nullptr, &size);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZoomFrameTo640x480);

void BM_RotateBlitSprite(benchmark::State& state)
{
    CSurface sprite = Sprite(), dst = Gradient(kWidth, kHeight, 0);
    int angle = 0;
    for (auto _ : state) {
        dst.RotateBlit(&sprite, nullptr, 144, 104, angle, 65536, 4);
        // Advances by 7 and wraps to 0..511 (511 + 7 = 518, then & 511 gives 6), so successive
        // passes draw at different angles.
        angle = (angle + 7) & 511;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RotateBlitSprite);

void BM_BrightnessFrame(benchmark::State& state)
{
    CSurface dst = Gradient(kWidth, kHeight, 0);
    for (auto _ : state) {
        // Works in place, so each pass starts from the previous pass's output rather than the
        // fresh gradient.
        dst.Brightness(255);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrightnessFrame);

} // namespace
