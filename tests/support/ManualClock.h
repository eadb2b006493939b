#pragma once
#include <cstdint>
#include <vector>

#include "common/Clock.h"

// A clock that only moves when told to: Sleep advances it and is recorded,
// Advance stands for time spent working.
class ManualClock final : public IClock {
public:
    explicit ManualClock(uint32_t start = 0) : now_(start) {}

    uint32_t Milliseconds() override { return now_; }
    void Sleep(uint32_t ms) override {
        sleeps.push_back(ms);
        now_ += ms;
    }
    void Advance(uint32_t ms) { now_ += ms; }

    std::vector<uint32_t> sleeps;

private:
    uint32_t now_;
};
