#include "platform/Stopwatch.h"

CStopwatch::CStopwatch(IClock& clock) : clock_(clock) { Reset(); }

// While paused the watch reads as at the moment of the first Pause.
uint32_t CStopwatch::Now() const { return pauseDepth_ > 0 ? pauseTime_ : clock_.Milliseconds(); }

void CStopwatch::Reset() {
    start_ = clock_.Milliseconds();
    pauseDepth_ = 0;
}

uint32_t CStopwatch::Get() const { return Now() - start_; }

void CStopwatch::Set(uint32_t ms) { start_ = Now() - ms; }

void CStopwatch::Pause() {
    if (pauseDepth_++ == 0) {
        pauseTime_ = clock_.Milliseconds();
    }
}

void CStopwatch::Resume() {
    // An unmatched Resume must not shift the start.
    if (pauseDepth_ == 0) {
        return;
    }
    if (--pauseDepth_ == 0) {
        start_ += clock_.Milliseconds() - pauseTime_;
    }
}
