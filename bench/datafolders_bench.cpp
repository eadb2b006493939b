// Listing replays for the demo's next pick in an installed game: a user
// folder and the shared data folder of 1000 replays each, half the shared
// names shadowed by the user's. The pick lists once per demo replay; one
// frame is 25 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/DataFolders.h"
#include "data/Paths.h"

namespace {

constexpr int kReplays = 1000;

void WriteReplays(const std::filesystem::path& folder, int first, int count) {
    std::filesystem::create_directories(folder);
    for (int i = first; i < first + count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d.hzr", i);
        std::ofstream(folder / name) << "x";
    }
}

void BM_ListReplaysUserThenShared(benchmark::State& state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("hz_bench_folders_" + std::to_string(getpid()));
    WriteReplays(root / "user", kReplays / 2, kReplays);
    WriteReplays(root / "shared", 0, kReplays);
    UseDataFolders({(root / "user").string() + "/", (root / "shared").string() + "/"});
    size_t listed = 0;
    for (auto _ : state) {
        listed = ListDataFiles("*.hzr").size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = static_cast<double>(listed);
    UseDataFolders({"/", ""});
    SetBaseFolderToCurrent();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ListReplaysUserThenShared)->Unit(benchmark::kMillisecond);

} // namespace
