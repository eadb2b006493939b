#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "sound/SampleRing.h"

// Renders audio on a thread of its own, a little ahead of the audio
// callback, into a ring the callback only reads: whatever the renderer does
// (the synthesiser allocates, takes locks the game thread holds) never
// happens on the audio thread. The callback wakes the thread after each
// read; a short ring plays silence and counts an underrun, never waits.
class CRenderAhead {
public:
    // Renders `frames` frames into the ring, which has room for them.
    using Renderer = std::function<void(CSampleRing& ring, int frames)>;
    // The most frames one Renderer call makes, so that a lock it holds is
    // held only briefly.
    static constexpr int kChunkFrames = 256;

    // Keeps `aheadFrames` rendered ahead of the reader; `onStart` runs first
    // on the render thread.
    CRenderAhead(int aheadFrames, Renderer render, const std::function<void()>& onStart = {});
    // Stops the thread and waits for it.
    ~CRenderAhead();
    CRenderAhead(const CRenderAhead&) = delete;
    CRenderAhead& operator=(const CRenderAhead&) = delete;

    int AheadFrames() const { return ahead_; }
    // Audio thread: adds `frames` frames times `gain` into `mix`.
    void MixInto(float* mix, int frames, float gain);
    // Frames rendered and not yet read.
    int Buffered() const { return ring_.Available(); }
    // Reads that found the ring short.
    int64_t GetUnderruns() const { return underruns_.load(std::memory_order_relaxed); }

private:
    void Run();

    const int ahead_;
    Renderer render_;
    CSampleRing ring_;
    std::atomic<bool> running_{true};
    std::atomic<int> reads_{0}; // wakes the thread when it changes
    std::atomic<int64_t> underruns_{0};
    std::thread thread_;
};
