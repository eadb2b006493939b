/*
 * Converts between ticks and real time through a list of tempo changes. Each change holds its
 * tick, its tempo and the time elapsed at its tick, kept as ticks times microseconds per quarter
 * note. AddChange builds the list in tick order, and both conversions find the governing change by
 * binary search and work on from its stored time.
 */
#include "sound/TempoMap.h"

#include <algorithm>

namespace {
// One second in scaled units: 768 ticks times a million microseconds.
constexpr unsigned __int128 kScaledPerSecond = static_cast<unsigned __int128>(CTempoMap::kTicksPerQuarter) * 1000000;
} // namespace

CTempoMap::CTempoMap() { changes_.push_back(Change{0, kDefaultTempo, 0}); }

void CTempoMap::AddChange(int64_t tick, uint32_t microsPerQuarter) {
    if (microsPerQuarter == 0) {
        return;
    }
    // An earlier tick is moved up to the last change's tick, so it replaces that change's tempo.
    tick = std::max<int64_t>(tick, changes_.back().tick);
    Change& last = changes_.back();
    if (tick == last.tick) {
        last.tempo = microsPerQuarter;
        return;
    }
    const Scaled scaled = last.scaledAtTick + static_cast<Scaled>(tick - last.tick) * last.tempo;
    changes_.push_back(Change{tick, microsPerQuarter, scaled});
}

const CTempoMap::Change& CTempoMap::ChangeAtTick(int64_t tick) const {
    auto after = std::upper_bound(changes_.begin(), changes_.end(), tick,
                                  [](int64_t t, const Change& change) { return t < change.tick; });
    return *std::prev(after);
}

int64_t CTempoMap::TickToTime(int64_t tick, int64_t unitsPerSecond) const {
    if (tick <= 0) {
        return 0;
    }
    const Change& change = ChangeAtTick(tick);
    const Scaled scaled = change.scaledAtTick + static_cast<Scaled>(tick - change.tick) * change.tempo;
    // At the default tempo, tick 768 scales to 384,000,000, which at 1000 units a second gives 500
    // ms.
    return static_cast<int64_t>(scaled * static_cast<Scaled>(unitsPerSecond) / kScaledPerSecond);
}

int64_t CTempoMap::TimeToTick(int64_t time, int64_t unitsPerSecond) const {
    if (time <= 0) {
        return 0;
    }
    // Compare in scaled units times unitsPerSecond, so nothing is rounded twice.
    const Scaled target = static_cast<Scaled>(time) * kScaledPerSecond;
    const Scaled units = static_cast<Scaled>(unitsPerSecond);
    auto after = std::upper_bound(changes_.begin(), changes_.end(), target,
                                  [units](Scaled t, const Change& change) { return t < change.scaledAtTick * units; });
    const Change& change = *std::prev(after);
    const Scaled ticks = (target - change.scaledAtTick * units) / (units * change.tempo);
    return change.tick + static_cast<int64_t>(ticks);
}
