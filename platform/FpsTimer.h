#pragma once
#include <cstdint>

#include "common/Clock.h"

// Paces the main loop to a target frame rate without drift and measures the
// rate actually reached over the last 32 frames.
class CFpsTimer {
public:
    explicit CFpsTimer(IClock& clock = SystemClock());

    // Restarts the schedule and the measurement; 0 runs without waiting.
    void SetFPS(uint32_t rate);
    uint32_t GetFPS() const { return rate_; }
    // Called once at the end of every frame: sleeps until the frame's
    // scheduled time, or catches up when behind.
    void WaitFrame();
    uint32_t GetRealFPS() const;

private:
    static constexpr uint32_t kStampCount = 32;
    // Falling this far behind restarts the schedule instead of catching up.
    static constexpr uint32_t kResetLag = 250;

    IClock& clock_;
    uint32_t rate_ = 0;
    uint32_t interval_ = 0;    // ms in 16.16 fixed point
    uint32_t scheduled_ = 0;   // scheduled time of the last frame
    uint32_t accumulator_ = 0; // low 16 bits carry the fraction of a ms
    uint32_t stamps_[kStampCount] = {};
    uint32_t ringCounter_ = 0; // 0..63; 32 or more means the ring is full
};
