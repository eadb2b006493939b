/*
 * Runs a render thread that keeps the ring filled ahead of the audio callback; MixInto bumps a
 * read counter after each read to wake that thread.
 */
#include "sound/RenderAhead.h"

#include <algorithm>

// The look-ahead is at least one chunk and the ring holds twice the look-ahead, so each render of
// at most the missing frames always fits.
CRenderAhead::CRenderAhead(int aheadFrames, Renderer render, const std::function<void()>& onStart)
    : ahead_(std::max(aheadFrames, kChunkFrames)), render_(std::move(render)), ring_(2 * ahead_) {
    thread_ = std::thread([this, onStart] {
        if (onStart) {
            onStart();
        }
        Run();
    });
}

CRenderAhead::~CRenderAhead() {
    running_.store(false);
    // Changing reads_ before notifying wakes a Run that is blocked in wait, and Run then sees
    // running_ as false.
    reads_.fetch_add(1);
    reads_.notify_one();
    thread_.join();
}

void CRenderAhead::MixInto(float* mix, int frames, float gain) {
    if (ring_.MixInto(mix, frames, gain) < frames) {
        underruns_.fetch_add(1, std::memory_order_relaxed);
    }
    reads_.fetch_add(1, std::memory_order_release);
    reads_.notify_one();
}

// Tops the ring up to the look-ahead, then sleeps until the next read.
void CRenderAhead::Run() {
    while (running_.load()) {
        // The counter is taken before the ring is checked, so a read that lands after the check
        // changes reads_ and makes the wait return at once.
        const int reads = reads_.load(std::memory_order_acquire);
        const int wanted = ahead_ - ring_.Available();
        if (wanted > 0) {
            render_(ring_, std::min(wanted, kChunkFrames));
        } else {
            reads_.wait(reads);
        }
    }
}
