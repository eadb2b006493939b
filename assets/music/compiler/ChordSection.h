#pragma once
#include <vector>

#include "Chord.h"

namespace music {

// A named chord progression: which chord sounds from which tick on.
struct ChordSection {
    struct Change {
        int tick = 0;
        Chord chord;
    };
    std::vector<Change> changes;
    int measures = 0;

    // The chord sounding at `tick` from the section's start.
    const Chord& At(int tick) const {
        const Change* current = &changes.front();
        for (const Change& change : changes) {
            if (change.tick > tick) break;
            current = &change;
        }
        return current->chord;
    }
};

} // namespace music
