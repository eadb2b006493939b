// The audio callback must never allocate or free: an allocation there can
// wait on a lock the game thread holds and miss the device's deadline. This
// binary counts every allocation (C++ and C) made on a thread while it runs
// the callback, the synthesiser's included (Debian's FluidSynth, built with
// OpenMP, allocates on every block it renders: it renders on a thread of its
// own).
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "data/Paths.h"
#include "sound/AudioPlatform.h"
#include "sound/BGMDefault.h"
#include "sound/SoundDevice.h"
#include "sound/StreamOutput.h"
#include "tests/sound/AudioFixtures.h"
#include "tests/support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HZ_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define HZ_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef HZ_COUNTS_ALLOCATIONS
#define HZ_COUNTS_ALLOCATIONS 1
#endif

namespace {
thread_local bool t_counting = false;
std::atomic<int> g_allocations{0};

void Count() {
    if (t_counting) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
}
} // namespace

#if HZ_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    Count();
    return __libc_realloc(block, size);
}
void free(void* block) {
    if (block != nullptr) {
        Count();
    }
    __libc_free(block);
}
}

void* operator new(std::size_t size) {
    void* block = malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, std::size_t) noexcept { free(block); }
void operator delete[](void* block, std::size_t) noexcept { free(block); }
#endif

namespace {

using namespace audio_fixtures;

constexpr int kBlock = 1024;

// A device whose "hardware" is the test: the callback runs when it is called.
class CallerPlatform final : public IAudioPlatform {
public:
    struct Output final : IAudioOutput {
        CallerPlatform& platform;
        explicit Output(CallerPlatform& p) : platform(p) {}
        bool Open(int, Callback callback) override {
            platform.callback = std::move(callback);
            return true;
        }
        int GetSampleRate() const override { return 44100; }
        int GetPeriodFrames() const override { return kBlock; }
        void PrioritiseCallingThread() override {}
        bool Start() override { return true; }
    };
    bool Startup() override { return true; }
    void Shutdown() override {}
    std::unique_ptr<IAudioOutput> CreateOutput() override { return std::make_unique<Output>(*this); }

    // One block through the callback; the allocations it made.
    int Pull() {
        g_allocations = 0;
        t_counting = true;
        callback(out, kBlock);
        t_counting = false;
        return g_allocations;
    }

    int16_t out[2 * kBlock] = {};

    IAudioOutput::Callback callback;
};

TEST(AudioThread, TheCallbackNeverAllocatesOrFrees) {
    if (!HZ_COUNTS_ALLOCATIONS) {
        GTEST_SKIP() << "the sanitizers own the allocator";
    }
    TempDir temp;
    CallerPlatform platform;
    SetAudioPlatform(&platform);
    AddSoundUser();
    {
        SetBaseFolder(std::string(HZ_BUILT_GAME_DIR) + "/");
        CBGMDefault bgm;
        ASSERT_TRUE(bgm.Init());
        // User music at another rate (the resampler) over the game's tunes.
        std::vector<int16_t> tone(2 * 48000);
        for (size_t i = 0; i < tone.size(); ++i) {
            tone[i] = static_cast<int16_t>(8000.0 * std::sin(i * 0.05));
        }
        auto stream = std::make_unique<CStreamOutput>();
        ASSERT_EQ(stream->Open(temp.Write("48k.wav", PcmWave({48000, 2, 16}, Samples16(tone))).c_str()), 0);
        stream->Play();
        bgm.Play(2);
        int allocations = 0;
        int synthPeak = 0; // once the stream has gone
        for (int block = 0; block < 400; ++block) {
            allocations += platform.Pull();
            if (block > 310) {
                synthPeak = std::max<int>(synthPeak, *std::max_element(std::begin(platform.out), std::end(platform.out)));
            }
            // The synthesiser's thread renders ahead meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // What the game thread does between callbacks: a frame's events.
            bgm.OnEvent(3, 1000.0 * block);
            bgm.OnEvent(4, block % 20 - 10);
            bgm.OnEvent(block % 80 < 40 ? 0 : 1, 0.0);
            if (block % 100 == 10) {
                bgm.OnEvent(2, 0.0); // the jingle starts and, later, ends
            }
            if (block == 300) {
                stream->SetVolume(-1200);
                stream.reset(); // its fade and its leaving the mix
            }
            bgm.Update();
        }
        EXPECT_EQ(allocations, 0);
        EXPECT_GT(synthPeak, 1000) << "the synthesiser was not heard";
    }
    ReleaseSoundUser();
    SetAudioPlatform(nullptr);
    SetBaseFolderToCurrent();
}

} // namespace
