/*
 * A single-producer, single-consumer ring over a power-of-two number of frames: written_ and read_
 * only grow, and their difference is the fill level.
 */
#include "sound/SampleRing.h"

#include <algorithm>
#include <bit>

// The frame count is rounded up to a power of two so that a mask replaces the modulo: 300 frames
// give 512, mask 511 and 1024 floats.
CSampleRing::CSampleRing(int frames)
    : samples_(2 * std::bit_ceil(static_cast<uint64_t>(std::max(frames, 1)))),
      mask_(samples_.size() / 2 - 1) {}

int CSampleRing::Available() const {
    return static_cast<int>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

int CSampleRing::Write(const float* frames, int count) {
    const uint64_t written = written_.load(std::memory_order_relaxed);
    const uint64_t read = read_.load(std::memory_order_acquire);
    // Only slots already read are written, so a full ring takes nothing rather than overwriting
    // unread frames.
    const int taken = std::min(count, Capacity() - static_cast<int>(written - read));
    for (int i = 0; i < taken; ++i) {
        const uint64_t at = 2 * ((written + i) & mask_);
        samples_[at] = frames != nullptr ? frames[2 * i] : 0.0f;
        samples_[at + 1] = frames != nullptr ? frames[2 * i + 1] : 0.0f;
    }
    // The release store publishes the samples before the consumer's acquire load of written_ lets
    // it read them.
    written_.store(written + taken, std::memory_order_release);
    return taken;
}

int CSampleRing::MixInto(float* mix, int count, float gain) {
    const uint64_t read = read_.load(std::memory_order_relaxed);
    const uint64_t written = written_.load(std::memory_order_acquire);
    const int taken = std::min(count, static_cast<int>(written - read));
    for (int i = 0; i < taken; ++i) {
        const uint64_t at = 2 * ((read + i) & mask_);
        mix[2 * i] += samples_[at] * gain;
        mix[2 * i + 1] += samples_[at + 1] * gain;
    }
    // read_ is stored last, so the slots go back to the producer only after they have been read.
    read_.store(read + taken, std::memory_order_release);
    return taken;
}
