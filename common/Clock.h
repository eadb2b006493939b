#pragma once
#include <cstdint>

// The millisecond clock and sleep that all timing goes through. Values are
// unsigned 32-bit milliseconds; callers take differences modulo 2^32, so the
// clock may wrap around at any time.
class IClock {
public:
    virtual ~IClock() = default;
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// The process-wide clock: a monotonic clock that never jumps with the wall
// time, and a sleep that wakes within a fraction of a millisecond.
IClock& SystemClock();
