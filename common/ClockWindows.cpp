#include "common/Clock.h"

#include <windows.h>
#include <timeapi.h>

#include <chrono>

namespace {

class CMonotonicClock final : public IClock {
public:
    // The system timer ticks every 15.6 ms unless asked for 1 ms, which a
    // frame of 25 ms cannot afford to overshoot by.
    CMonotonicClock() { timeBeginPeriod(1); }
    ~CMonotonicClock() override { timeEndPeriod(1); }

    uint32_t Milliseconds() override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    void Sleep(uint32_t ms) override { ::Sleep(ms); }
};

} // namespace

IClock& SystemClock() {
    static CMonotonicClock clock;
    return clock;
}
