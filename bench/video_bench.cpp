// Headless replay-to-video rendering, per codec: a 2000-frame replay of the
// first shipped stage (with its title and result, 2119 frames) turned into a
// video with the game's own pictures. The frames-per-second counter is wall
// time; the CPU time shows what an idle machine would reach. The game draws
// while other threads encode; FFV1 codes whole frames at once, one a core;
// peak_threads is the most threads the process ran at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "data/ChunkFile.h"
#include "data/Paths.h"
#include "common/KeyInput.h"
#include "game/ReplayRecorder.h"
#include "common/Settings.h"
#include "game/VideoRender.h"

namespace {

constexpr int32_t kReplayFrames = 2000;

std::filesystem::path WorkFolder() { return std::filesystem::temp_directory_path() / "hobunz-video-bench"; }

// Runs right, jumping now and then, for 2000 frames.
std::string MakeReplay() {
    SetBaseFolder(std::string(HZ_BUILT_GAME_DIR) + "/");
    ChunkFile collection;
    if (collection.Load(ResolvePath("0.hzs")) != 0) return {};
    const CSettings settings("");
    CReplayRecorder recorder;
    const uint8_t right = 1u << (KEY_RIGHT - 1);
    const uint8_t jump = 1u << (KEY_JUMP - 1);
    for (int i = 0; i < kReplayFrames; ++i) {
        const bool jumping = i % 60 < 12;
        recorder.RecordBits(right | (jumping ? jump : 0), i % 60 == 0 ? jump : 0);
    }
    std::filesystem::create_directories(WorkFolder());
    const std::string name = (WorkFolder() / "bench.hzr").string();
    return recorder.SaveAs(name, collection, 1) == 0 ? name : std::string();
}

// Counts the process's threads every few milliseconds while it lives (its own
// thread left out).
class ThreadPeak {
public:
    ThreadPeak() : watcher_([this] { Watch(); }) {}
    ~ThreadPeak()
    {
        stop_ = true;
        watcher_.join();
    }
    int Peak() const { return peak_; }

private:
    void Watch()
    {
        while (!stop_) {
            const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
            const int count = static_cast<int>(std::distance(begin(tasks), end(tasks)));
            peak_ = std::max(peak_.load(), count - 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> peak_{0};
    std::thread watcher_;
};

void RenderVideoBench(benchmark::State& state, VideoCodec codec, const char* extension) {
    const std::string replay = MakeReplay();
    if (replay.empty()) {
        state.SkipWithError("the shipped collection 0.hzs is not built");
        return;
    }
    VideoRenderRequest request;
    request.replay = replay;
    request.video = (WorkFolder() / (std::string("bench.") + extension)).string();
    request.compression = DefaultCompression(codec);
    int64_t frames = 0;
    const std::clock_t cpuStart = std::clock();
    ThreadPeak threads;
    for (auto _ : state) {
        const VideoRenderResult result = RenderVideo(request);
        if (result.code != kRendered) {
            state.SkipWithError(result.message.c_str());
            return;
        }
        frames += result.frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Every thread of the process, the encoders' own included.
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["cpu_fps"] = cpuSeconds > 0.0 ? static_cast<double>(frames) / cpuSeconds : 0.0;
    state.counters["cores"] = std::thread::hardware_concurrency();
    state.counters["peak_threads"] = threads.Peak();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(request.video)) / 1e6;
    std::filesystem::remove_all(WorkFolder());
}

} // namespace

BENCHMARK_CAPTURE(RenderVideoBench, ffv1, VideoCodec::Ffv1, "avi")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(RenderVideoBench, mjpeg, VideoCodec::Mjpeg, "avi")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(RenderVideoBench, h264, VideoCodec::H264, "avi")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(RenderVideoBench, raw, VideoCodec::Raw, "avi")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
