/*
 * Keeps a tick-ordered list of signature changes, starting with 4/4 at tick 0, and rounds a tick
 * up to the next beat or measure of the signature in force; a later change cuts that grid short,
 * since it starts a new measure.
 */
#include "sound/MeterMap.h"

#include <algorithm>

#include "sound/TempoMap.h"

namespace {
constexpr int kMaxDenominatorPower = 10;
constexpr int64_t kWholeNote = 4 * CTempoMap::kTicksPerQuarter;
} // namespace

CMeterMap::CMeterMap() { changes_.push_back(Change{0, kWholeNote / 4, kWholeNote}); }

void CMeterMap::AddChange(int64_t tick, int numerator, int denominatorPower) {
    if (numerator <= 0 || denominatorPower < 0 || denominatorPower > kMaxDenominatorPower) {
        return;
    }
    // The beat is a whole note shifted down by the power, so 6/8 (power 3) gives a beat of an
    // eighth and a measure of six eighths.
    const int64_t beat = std::max<int64_t>(1, kWholeNote >> denominatorPower);
    const Change change{std::max(tick, changes_.back().tick), beat, beat * numerator};
    if (change.tick == changes_.back().tick) {
        changes_.back() = change;
    } else {
        changes_.push_back(change);
    }
}

int64_t CMeterMap::NextBoundary(int64_t tick, bool beat) const {
    tick = std::max<int64_t>(tick, 0);
    auto after = std::upper_bound(changes_.begin(), changes_.end(), tick,
                                  [](int64_t t, const Change& change) { return t < change.tick; });
    const Change& change = *std::prev(after);
    const int64_t grid = beat ? change.beatTicks : change.measureTicks;
    const int64_t boundary = change.tick + (tick - change.tick + grid - 1) / grid * grid;
    return after != changes_.end() ? std::min(boundary, after->tick) : boundary;
}
