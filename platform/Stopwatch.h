#pragma once
#include <cstdint>

#include "common/Clock.h"

// Milliseconds since Reset, not counting the time spent paused. Pause and
// Resume nest: only the outermost pair stops and restarts the count.
class CStopwatch {
public:
    explicit CStopwatch(IClock& clock = SystemClock());

    void Reset();
    uint32_t Get() const;
    void Set(uint32_t ms);
    void Pause();
    void Resume();

private:
    uint32_t Now() const;

    IClock& clock_;
    uint32_t start_ = 0;
    uint32_t pauseTime_ = 0;
    int pauseDepth_ = 0;
};
