// One frame of a stage: Step + PostStep + Draw on a 255 x 255 map with all
// three layers and about 2000 objects (bananas only, or every kind), and on a
// typical 40 x 20 map; and the temperature view.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/ChunkFile.h"
#include "data/Paths.h"
#include "data/StageCollection.h"
#include "common/GameFlags.h"
#include "platform/BmpWriter.h"
#include "platform/Surface.h"
#include "world/SpriteSheets.h"
#include "world/World.h"

namespace {

constexpr int kSize = 255;

// A 512 x 480 chip sheet as BMP bytes, so that drawing does real pixel work.
std::vector<uint8_t> ChipSheet() {
    CSurface sheet;
    sheet.CreateSurface(512, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 512; ++x) sheet.Row(y)[x] = static_cast<uint32_t>(x * 0x010203 + y * 0x030201);
    const char* name = "/tmp/hz_world_bench_chips.bmp";
    SaveBmp(sheet, name);
    std::ifstream in(name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(name);
    return bytes;
}

// The game's sprite sheets when the build has drawn them, so objects draw
// real pictures.
void LoadSpriteSheets() {
    SetBaseFolder(std::string(HZ_BUILT_GAME_DIR) + "/");
    GetSpriteSheets().Load(0);
}

// Objects on every 32nd cell (about 2000 on the large stage): bananas only,
// or every kind in turn. A floor row every 8 rows and the player start in
// the middle.
void BuildStage(ChunkFile& file, int width, int height, const std::string& kinds) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    size_t next = 0;
    for (int cy = 0; cy < height; ++cy)
        for (int cx = 0; cx < width; ++cx) {
            if (cy % 8 == 7) rows[cy][cx] = '#';
            else if ((cx + cy * width) % 32 == 0) rows[cy][cx] = kinds[next++ % kinds.size()];
        }
    rows[height / 2][width / 2] = 'P';
    StageCollectionBuilder builder;
    builder.AddStage("bench", rows);
    std::vector<uint8_t> layer(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < layer.size(); ++i) layer[i] = static_cast<uint8_t>(i % 200);
    builder.SetLayerCells(0, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(height), layer);
    builder.SetLayerCells(0, 2, static_cast<uint8_t>(width), static_cast<uint8_t>(height), layer);
    const std::vector<uint8_t> sheet = ChipSheet();
    for (int k = 0; k < 3; ++k) builder.SetChipImage(k, "chips.bmp", sheet);
    builder.Build(file);
}

const std::string kBananas = "B";
// Every object marker of the play layer: bananas, needles of all kinds, gear
// springs, wind sources and stoppers, Mr Frame, eel pitchers, ice and fire.
const std::string kEveryKind = "BN123Gg<>|FEIf";

void BuildStage(ChunkFile& file) { BuildStage(file, kSize, kSize, kBananas); }

// Arguments: width, height, 0 = bananas only / 1 = every kind.
void BM_WorldFrame(benchmark::State& state) {
    LoadSpriteSheets();
    ChunkFile file;
    BuildStage(file, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               state.range(2) != 0 ? kEveryKind : kBananas);
    g_gameFlags.drawMethod = 0;
    auto world = std::make_unique<CWorld>(file, 0, true);
    CSurface screen;
    screen.CreateSurface(320, 240);
    for (auto _ : state) {
        world->Step();
        world->PostStep();
        world->Draw(screen, false);
        benchmark::ClobberMemory();
    }
    state.counters["bananas"] = world->GetTotal();
    state.counters["player"] = world->GetPlayer() != nullptr;
}
BENCHMARK(BM_WorldFrame)
    ->Args({kSize, kSize, 0})
    ->Args({kSize, kSize, 1})
    ->Args({40, 20, 1})
    ->Unit(benchmark::kMicrosecond);

void TimeTemperatureView(benchmark::State& state, const ChunkFile& file) {
    auto world = std::make_unique<CWorld>(file, 0, true);
    CSurface screen;
    screen.CreateSurface(320, 240);
    for (auto _ : state) {
        world->DrawTemperature(screen);
        benchmark::ClobberMemory();
    }
}

void BM_DrawTemperature(benchmark::State& state) {
    ChunkFile file;
    BuildStage(file);
    TimeTemperatureView(state, file);
}
BENCHMARK(BM_DrawTemperature)->Unit(benchmark::kMicrosecond);

// The heat view over 100 ice zones and fires: one sum over all of them per
// pixel.
void BM_DrawTemperatureIceAndFire(benchmark::State& state) {
    std::vector<std::string> rows(14, std::string(20, '.'));
    for (int i = 0; i < 100; ++i) rows[(i / 20) * 2 + 2][i % 20] = i % 2 == 0 ? 'I' : 'f';
    rows[0][0] = 'P';
    StageCollectionBuilder builder;
    builder.AddStage("heat", rows);
    ChunkFile file;
    builder.Build(file);
    TimeTemperatureView(state, file);
}
BENCHMARK(BM_DrawTemperatureIceAndFire)->Unit(benchmark::kMillisecond);

} // namespace
