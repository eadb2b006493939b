#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

// Interleaved stereo float frames passed from one producer thread to one
// consumer thread. Neither side waits, locks or allocates after construction.
class CSampleRing {
public:
    // Room for at least `frames` frames.
    explicit CSampleRing(int frames);
    CSampleRing(const CSampleRing&) = delete;
    CSampleRing& operator=(const CSampleRing&) = delete;

    int Capacity() const { return static_cast<int>(mask_ + 1); }
    // Frames written and not yet read.
    int Available() const;

    // Producer: up to `count` frames from `frames` (null: silence); the
    // number written, fewer only when the ring is full.
    int Write(const float* frames, int count);
    // Consumer: adds up to `count` frames times `gain` into `mix`; the number
    // taken, fewer only when the ring ran short.
    int MixInto(float* mix, int count, float gain);

private:
    std::vector<float> samples_;
    uint64_t mask_;
    // Apart, so that the two sides do not share a cache line.
    alignas(64) std::atomic<uint64_t> written_{0};
    alignas(64) std::atomic<uint64_t> read_{0};
};
