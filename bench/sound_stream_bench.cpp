#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sound/AudioPlatform.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundDevice.h"
#include "sound/StreamOutput.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr int kRate = 44100;

// A headless device for one benchmark.
struct HeadlessUser {
    HeadlessUser() {
        UseHeadlessSoundDevice(true, kRate);
        AddSoundUser();
    }
    ~HeadlessUser() {
        ReleaseSoundUser();
        UseHeadlessSoundDevice(false);
    }
};

std::unique_ptr<CSoundBuffer> NoiseBuffer(const SoundBufferFormat& format, std::mt19937& random) {
    auto buffer = GetDirectSound()->CreateSoundBuffer(format, static_cast<uint32_t>(format.AvgBytesPerSec() * 4));
    uint8_t *part1, *part2;
    uint32_t bytes1, bytes2;
    buffer->Lock(0, buffer->GetSize(), &part1, &bytes1, &part2, &bytes2);
    for (uint32_t i = 0; i < bytes1; ++i) {
        part1[i] = static_cast<uint8_t>(random());
    }
    buffer->Unlock();
    buffer->SetVolume(-600);
    buffer->Play(true);
    return buffer;
}

// One second of output from four looping streaming buffers.
void MixFour(benchmark::State& state, const std::vector<SoundBufferFormat>& formats) {
    HeadlessUser user;
    std::mt19937 random(7);
    std::vector<std::unique_ptr<CSoundBuffer>> buffers;
    for (const SoundBufferFormat& format : formats) {
        buffers.push_back(NoiseBuffer(format, random));
    }
    std::vector<int16_t> out(2 * kRate);
    for (auto _ : state) {
        GetDirectSound()->Render(out.data(), kRate);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MixFourBuffersAtTheDeviceFormat(benchmark::State& state) {
    MixFour(state, std::vector<SoundBufferFormat>(4, SoundBufferFormat{kRate, 2, 16}));
}
BENCHMARK(BM_MixFourBuffersAtTheDeviceFormat)->Unit(benchmark::kMillisecond);

void BM_MixFourBuffersResampled(benchmark::State& state) {
    MixFour(state, {{22050, 1, 16}, {48000, 2, 16}, {11025, 1, 8}, {32000, 2, 16}});
}
BENCHMARK(BM_MixFourBuffersResampled)->Unit(benchmark::kMillisecond);

// The band-limited converter alone: one second of 48 kHz stereo music mixed
// into a 44.1 kHz device.
void BM_ResampleOneSecondOf48kStereo(benchmark::State& state) {
    MixFour(state, {{48000, 2, 16}});
}
BENCHMARK(BM_ResampleOneSecondOf48kStereo)->Unit(benchmark::kMillisecond);

// A five-minute 128 kbit/s stereo MP3 of a chord with a tremolo, made once.
const std::string& FiveMinuteMp3() {
    static std::string path;
    if (path.empty()) {
        char folder[] = "/tmp/hzbench-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            return path;
        }
        const std::string wave = std::string(folder) + "/long.wav";
        const std::string mp3 = std::string(folder) + "/long.mp3";
        if (RunProgram({"sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", wave, "synth", "300", "sine", "220",
                        "sine", "277", "tremolo", "3", "vol", "0.5"}) &&
            RunProgram({"lame", "--quiet", "-b", "128", wave, mp3})) {
            path = mp3;
        }
        std::remove(wave.c_str());
    }
    return path;
}

void BM_OpenFiveMinuteMp3AndStartPlayback(benchmark::State& state) {
    const std::string& mp3 = FiveMinuteMp3();
    if (mp3.empty()) {
        state.SkipWithError("sox and lame are needed to make the MP3");
        return;
    }
    HeadlessUser user;
    for (auto _ : state) {
        CStreamOutput output;
        output.SetLoopPlayMode(false);
        if (output.Open(mp3.c_str()) != 0 || output.Play() != 0 || !output.IsPlay()) {
            state.SkipWithError("the MP3 did not play");
            return;
        }
        state.PauseTiming();
        output.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFiveMinuteMp3AndStartPlayback)->Unit(benchmark::kMillisecond);

// A device whose output never pulls: Play takes the real device's path (the
// stream thread reads and fills) while the benchmark times the caller.
struct QuietPlatform final : IAudioPlatform {
    struct Output final : IAudioOutput {
        bool Open(int, Callback) override { return true; }
        int GetSampleRate() const override { return kRate; }
        int GetPeriodFrames() const override { return 1024; }
        void PrioritiseCallingThread() override {}
        bool Start() override { return true; }
    };
    bool Startup() override { return true; }
    void Shutdown() override {}
    std::unique_ptr<IAudioOutput> CreateOutput() override { return std::make_unique<Output>(); }
};

// A ten-minute 44.1 kHz stereo WAV (106 MB), made once.
const std::string& TenMinuteWave() {
    static std::string path;
    if (path.empty()) {
        char folder[] = "/tmp/hzbench-XXXXXX";
        if (mkdtemp(folder) != nullptr &&
            RunProgram({"sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", std::string(folder) + "/long.wav",
                        "synth", "600", "sine", "220", "vol", "0.5"})) {
            path = std::string(folder) + "/long.wav";
        }
    }
    return path;
}

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Fifteen slots naming the ten-minute WAV, as a user's BGM.dat may; the time
// Play takes on the calling (game) thread and the memory the slots hold.
void BM_PlayTenMinuteWaveFromFifteenSlots(benchmark::State& state) {
    const std::string& wave = TenMinuteWave();
    if (wave.empty()) {
        state.SkipWithError("sox is needed to make the WAV");
        return;
    }
    QuietPlatform platform;
    SetAudioPlatform(&platform);
    AddSoundUser();
    const int64_t before = ResidentBytes();
    std::vector<std::unique_ptr<CStreamOutput>> slots;
    for (int slot = 1; slot <= 15; ++slot) {
        slots.push_back(std::make_unique<CStreamOutput>());
        slots.back()->Open(wave.c_str());
    }
    // What the slots hold open (the device here never plays, so the rings of
    // stopped plays would wait for their fades and are left out).
    state.counters["slots_MB"] = static_cast<double>(ResidentBytes() - before) / (1 << 20);
    double longestPlayMs = 0.0;
    for (auto _ : state) {
        for (auto& slot : slots) {
            const auto start = std::chrono::steady_clock::now();
            slot->Play();
            const auto took = std::chrono::steady_clock::now() - start;
            longestPlayMs = std::max(longestPlayMs, std::chrono::duration<double, std::milli>(took).count());
            state.PauseTiming();
            slot->Stop();
            state.ResumeTiming();
        }
    }
    state.counters["longest_play_ms"] = longestPlayMs;
    slots.clear();
    ReleaseSoundUser();
    SetAudioPlatform(nullptr);
}
BENCHMARK(BM_PlayTenMinuteWaveFromFifteenSlots)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
