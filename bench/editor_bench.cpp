// The stage editor: redrawing a 1920 x 1080 map view of a 255 x 255 stage
// with all three layers (at 100 % and 400 %), a fill of a whole 255 x 255
// layer, a paste of a 100 x 100 block, and opening and saving a collection
// of 100 such stages. Fill and paste record every cell they change, as
// their undo step keeps them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFolders.h"
#include "platform/BmpWriter.h"
#include "tools/editor/model/MapRenderer.h"
#include "tools/editor/model/StageFile.h"

namespace {

constexpr int kSize = 255;

// Answers every editor prompt without a window: input boxes return their default text,
// confirmations return yes, the hit byte comes back unchanged and starting a program reports
// failure. Messages are kept in lastMessage so a failed save can be passed to SkipWithError.
class QuietHost : public IEditorHost {
public:
    std::string InputBox(const std::string&, const std::string&, const std::string& defaultText) override { return defaultText; }
    bool AskOkCancel(const std::string&) override { return true; }
    void ShowMessage(const std::string& text) override { lastMessage = text; }
    void CaptionChanged(const std::string&) override {}
    uint8_t ChooseHitByte(int, uint8_t hitByte, bool) override { return hitByte; }
    bool StartProgram(const std::string&, const std::vector<std::string>&, const std::string&,
                      std::function<void()>) override {
        return false;
    }
    std::string lastMessage;
};

// A program and data folder with the stage compiler library and a chip picture.
class Workspace {
public:
    // Builds the workspace in this order: the compiler library copied from the built game folder,
    // a 512 x 480 chip picture, the data folders pointed at the temporary folder, then a new stage
    // file whose three layers use that picture.
    Workspace() {
        folder_ = std::filesystem::temp_directory_path() / "hz_editor_bench";
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(std::string(HZ_BUILT_GAME_DIR) + "/" + StageCompilerLibrary::kFileName,
                                   folder_ / StageCompilerLibrary::kFileName,
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<uint32_t> pixels(512 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 512; ++x) pixels[y * 512 + x] = (x * 7 + y * 3) % 5 == 0 ? 0 : 0xFF000000u | (x * 131 + y * 977);
        SaveBmp(pixels.data(), 512, 480, 512 * 4, (folder_ / "chips.bmp").string());
        UseDataFolders({folder_.string() + "/", ""});
        file = std::make_unique<clsStageFile>(host, folder_.string() + "/");
        file->CreateNewFile();
        for (int layer = 0; layer < 3; ++layer) file->SetMapChipFile(layer, "chips.bmp");
    }
    // The folder name is fixed, so two workspaces alive at once would share it, and this removes
    // whatever either made there.
    ~Workspace() { std::filesystem::remove_all(folder_); }

    // A stage as an author builds one: ground, platforms, scattered chips and markers.
    static void FillStage(clsStage& stage, int seed) {
        for (int layer = 0; layer < 3; ++layer) {
            stage.ResizeMap(layer, kSize, kSize, false);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    // Rows with y % 12 of 10 or 11 get a full row of chips, like ground or
                    // platforms; elsewhere only cells whose v is 0, about one in 23, get one. Chip
                    // numbers run from 1 to 200.
                    const int v = (x * 31 + y * 17 + seed * 7 + layer) % 23;
                    if (y % 12 >= 10 || v == 0) stage.SetMapChip(layer, x, y, static_cast<uint8_t>(1 + (x + y + layer) % 200));
                }
        }
        // Markers go on layer 1 with chip numbers 241 to 255; the row is taken modulo kSize - 1,
        // so it runs from 0 to 253 only.
        for (int i = 0; i < 500; ++i) stage.SetMapChip(1, (i * 37) % kSize, (i * 53) % (kSize - 1), static_cast<uint8_t>(241 + i % 15));
    }

    QuietHost host;
    std::unique_ptr<clsStageFile> file;

private:
    std::filesystem::path folder_;
};

void BM_MapRedraw1920x1080(benchmark::State& state) {
    Workspace workspace;
    clsStage& stage = workspace.file->Stage(0);
    Workspace::FillStage(stage, 1);
    std::vector<uint32_t> frame(1920 * 1080);
    MapViewState view;
    view.scrollX = 3000;
    view.scrollY = 3000;
    const MapRenderer renderer(*workspace.file, stage);
    for (auto _ : state) {
        renderer.Draw(view, frame.data(), 1920, 1080, 1920);
        benchmark::DoNotOptimize(frame.data());
        // XOR with 17 alternates the scroll between two positions, here 3000 and 2985, so
        // consecutive frames differ without drifting across the map.
        view.scrollX ^= 17;  // a scroll step
    }
}
BENCHMARK(BM_MapRedraw1920x1080)->Unit(benchmark::kMillisecond);

void BM_MapRedraw400PercentWithGrid(benchmark::State& state) {
    Workspace workspace;
    clsStage& stage = workspace.file->Stage(0);
    Workspace::FillStage(stage, 1);
    std::vector<uint32_t> frame(1920 * 1080);
    MapViewState view;
    view.cellSize = 128;
    view.grid = true;
    view.scrollX = 128 * 120;
    view.scrollY = 128 * 120;
    view.selection = {121, 121, 125, 124};
    const MapRenderer renderer(*workspace.file, stage);
    for (auto _ : state) {
        renderer.Draw(view, frame.data(), 1920, 1080, 1920);
        benchmark::DoNotOptimize(frame.data());
        // Here 15360 ^ 17 gives 15377, so the view alternates by 17 pixels.
        view.scrollX ^= 17;
    }
}
BENCHMARK(BM_MapRedraw400PercentWithGrid)->Unit(benchmark::kMillisecond);

void BM_FillWholeLayer(benchmark::State& state) {
    clsMapData layer(false);
    layer.ResizeMap(kSize, kSize, false);
    uint8_t value = 1;
    for (auto _ : state) {
        std::vector<CellEdit> edits;
        // The layer starts empty, so a fill from the centre reaches all 255 x 255 = 65025 cells;
        // alternating the value between 1 and 2 makes every pass replace what the previous pass
        // left.
        layer.Fill(kSize / 2, kSize / 2, value, &edits);
        if (edits.size() != static_cast<size_t>(kSize * kSize)) state.SkipWithError("the fill missed cells");
        value = value == 1 ? 2 : 1;
        benchmark::DoNotOptimize(edits.data());
    }
}
BENCHMARK(BM_FillWholeLayer)->Unit(benchmark::kMillisecond);

void BM_Paste100x100(benchmark::State& state) {
    clsStage stage;
    Workspace::FillStage(stage, 3);
    clsMapData& layer = stage.Layer(1);
    // Two different 100 x 100 blocks, corners inclusive, are pasted in turn at the same spot, so
    // each paste overwrites the other's cells.
    CellBlock blocks[2] = {layer.CopyBlock({10, 10, 109, 109}), layer.CopyBlock({120, 120, 219, 219})};
    int which = 0;
    for (auto _ : state) {
        std::vector<CellEdit> edits;
        layer.PasteBlock(blocks[which], 60, 60, &edits);
        which ^= 1;
        benchmark::DoNotOptimize(edits.data());
    }
}
BENCHMARK(BM_Paste100x100)->Unit(benchmark::kMillisecond);

void BM_SaveAndOpen100Stages(benchmark::State& state) {
    Workspace workspace;
    clsStageFile& file = *workspace.file;
    // AddStage is called until it refuses, filling the file to its stage limit; the open check
    // below expects that limit to be 100.
    while (file.AddStage()) {}
    for (int i = 0; i < file.GetStageCount(); ++i) Workspace::FillStage(file.Stage(i), i);
    file.SetFileName("big");
    const bool save = state.range(0) == 0;
    // Open mode saves once before timing so that the file "big" exists for LoadStage.
    if (!save && file.Save() != 0) state.SkipWithError(workspace.host.lastMessage.c_str());
    for (auto _ : state) {
        if (save) {
            if (file.Save() != 0) state.SkipWithError(workspace.host.lastMessage.c_str());
        } else {
            file.LoadStage("big");
            if (file.GetStageCount() != 100) state.SkipWithError("not all stages came back");
        }
    }
}
// Each mode runs exactly three timed iterations; argument 0 saves and argument 1 opens.
BENCHMARK(BM_SaveAndOpen100Stages)->Arg(0)->ArgName("save")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveAndOpen100Stages)->Arg(1)->ArgName("open")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
