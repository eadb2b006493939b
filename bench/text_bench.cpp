/*
 * Times text drawing three ways. A text plane is redrawn with an unchanged format, then redrawn
 * after the font library drops its fonts before every pass. A markup plane lays out and renders
 * two messages in turn. ConfigureLabel gives both text-plane benchmarks the same label, colour and
 * shadow.
 */
#include "platform/FontLibrary.h"
#include "platform/MarkupPlane.h"
#include "platform/TextPlane.h"

#include <benchmark/benchmark.h>

namespace {

// A navigation label as the game shows it: 20 characters, mostly full-width.
constexpr const char* kLabel = "ステージ１２ バナナ残り３０本 ほぶ";

void ConfigureLabel(CTextPlane& plane) {
    CTextFormat& f = plane.GetFormat();
    f.SetText(kLabel);
    f.SetColor(0xFFFFFF);
    f.SetShadowColor(0x303030);
}

void BM_TextPlaneUpdateCached(benchmark::State& state) {
    CTextPlane plane;
    ConfigureLabel(plane);
    // The first render runs before timing starts, so the timed calls all follow a finished render
    // with the format unchanged.
    plane.UpdateText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plane.UpdateText());
        benchmark::DoNotOptimize(plane.Pixels());
    }
}
BENCHMARK(BM_TextPlaneUpdateCached)->Unit(benchmark::kMicrosecond);

void BM_TextPlaneUpdateCold(benchmark::State& state) {
    CTextPlane plane;
    ConfigureLabel(plane);
    for (auto _ : state) {
        // Dropping the fonts is kept out of the timing, so only the render that must load them
        // again is measured.
        state.PauseTiming();
        CFontLibrary::Instance().DropFonts();
        state.ResumeTiming();
        benchmark::DoNotOptimize(plane.UpdateText());
    }
}
BENCHMARK(BM_TextPlaneUpdateCold)->Unit(benchmark::kMicrosecond);

void BM_MarkupPlaneMessage(benchmark::State& state) {
    const char* const messages[] = {
        "<div align=center><font size=6 color=yellow>Stage Clear!!</font><br>"
        "タイム 01:23.45  バナナ 30/30<br><font color=#8cf>次のステージへ進みます</font>",
        "<div align=center><font size=6 color=red>Miss!!</font><br>"
        "残り <b>2</b> 人<br><font size=2>ジャンプキーで再開します</font>",
    };
    CMarkupPlane plane;
    int which = 0;
    for (auto _ : state) {
        // The toggle runs 0 → 1 → 0, starting with messages[1], so each pass sets text that
        // differs from the last.
        plane.SetText(messages[which ^= 1]);
        plane.Render();
        benchmark::DoNotOptimize(plane.Pixels());
    }
}
BENCHMARK(BM_MarkupPlaneMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
