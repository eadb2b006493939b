/*
 * Implements the process clock on POSIX with steady-clock milliseconds cut to 32 bits, and a
 * monotonic sleep that resumes after signals.
 */
#include "common/Clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

namespace {

class CMonotonicClock final : public IClock {
public:
    uint32_t Milliseconds() override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so the value wraps every 2^32 ms, about 49.7 days.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    void Sleep(uint32_t ms) override {
        // For example, 2500 ms becomes 2 s plus 500 000 000 ns.
        timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        timespec left{};
        // A signal cuts the sleep short; carry on with what is left.
        while (clock_nanosleep(CLOCK_MONOTONIC, 0, &wait, &left) == EINTR) {
            wait = left;
        }
    }
};

} // namespace

IClock& SystemClock() {
    static CMonotonicClock clock;
    return clock;
}
