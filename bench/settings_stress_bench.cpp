// A settings file of 10 000 progress lines: read once at start-up (every
// line's collection checked on disk) and written at the end of every run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/DataFile.h"
#include "common/Settings.h"

namespace {

constexpr int kProgressLines = 10000;

// Progress of collections that are gone is dropped on loading, so every
// line names a file that exists.
class CollectionFolder {
public:
    CollectionFolder()
        : path_(std::filesystem::temp_directory_path() / ("hz_bench_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
        for (int i = 0; i < kProgressLines; ++i) std::ofstream(Collection(i));
    }
    ~CollectionFolder() { std::filesystem::remove_all(path_); }
    std::string Collection(int i) const { return (path_ / ("collection" + std::to_string(i) + ".hzs")).string(); }
    std::string Settings() const { return (path_ / "hobunz.ini").string(); }

private:
    std::filesystem::path path_;
};

std::string ProgressText(const CollectionFolder& folder) {
    std::string text;
    int checksum = 0;
    for (int i = 0; i < kProgressLines; ++i) {
        const int stage = 1 + i % 7;
        text += "PROGRESS \"" + folder.Collection(i) + "\" " + std::to_string(stage) + "\r\n";
        checksum += __builtin_popcount(static_cast<unsigned>(stage));
    }
    return text + "CHECKSUM " + std::to_string(checksum) + "\r\n";
}

void BM_SettingsLoadManyProgressLines(benchmark::State& state) {
    const CollectionFolder folder;
    const std::string text = ProgressText(folder);
    const std::string name = RegisterMemoryBlock(text.data(), static_cast<uint32_t>(text.size()));
    {
        CSettings check(name);
        check.Discard();
        // A checksum mismatch would drop the progress and time nothing.
        if (check.GetProgress(folder.Collection(9999)) != 1 + 9999 % 7) state.SkipWithError("progress lost");
    }
    for (auto _ : state) {
        CSettings settings(name);
        settings.Discard();
        benchmark::DoNotOptimize(settings.GetProgress(folder.Collection(9999)));
    }
    UnregisterMemoryBlock(text.data());
}
BENCHMARK(BM_SettingsLoadManyProgressLines)->Unit(benchmark::kMillisecond);

void BM_SettingsWriteManyProgressLines(benchmark::State& state) {
    const CollectionFolder folder;
    CSettings settings(folder.Settings());
    for (int i = 0; i < kProgressLines; ++i) settings.SetProgress(folder.Collection(i), 3);
    for (auto _ : state) benchmark::DoNotOptimize(settings.Write());
    settings.Discard();
}
BENCHMARK(BM_SettingsWriteManyProgressLines)->Unit(benchmark::kMillisecond);

} // namespace
