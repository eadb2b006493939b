#pragma once
#include <cstdint>
#include <vector>

// Music time (768 ticks per quarter note) against real time. Conversions are
// exact integer arithmetic, so a position computed twice lands on the same
// sample and loops never drift.
class CTempoMap {
public:
    static constexpr int64_t kTicksPerQuarter = 768;
    static constexpr uint32_t kDefaultTempo = 500000; // microseconds per quarter note

    CTempoMap();
    // Changes must come in tick order; a later change at the same tick wins.
    // A tempo of 0 has no meaning and is ignored.
    void AddChange(int64_t tick, uint32_t microsPerQuarter);

    // Whole units (samples at a rate, or milliseconds at 1000) from tick 0;
    // rounded down.
    int64_t TickToTime(int64_t tick, int64_t unitsPerSecond) const;
    // The tick at `time` units, rounded down.
    int64_t TimeToTick(int64_t time, int64_t unitsPerSecond) const;

    int64_t TickToSample(int64_t tick, int sampleRate) const { return TickToTime(tick, sampleRate); }
    int64_t SampleToTick(int64_t sample, int sampleRate) const { return TimeToTick(sample, sampleRate); }
    int64_t TickToMs(int64_t tick) const { return TickToTime(tick, 1000); }
    int64_t MsToTick(int64_t ms) const { return TimeToTick(ms, 1000); }

private:
    using Scaled = unsigned __int128; // microseconds * kTicksPerQuarter
    struct Change {
        int64_t tick;
        uint32_t tempo;
        Scaled scaledAtTick;
    };
    const Change& ChangeAtTick(int64_t tick) const;

    std::vector<Change> changes_;
};
