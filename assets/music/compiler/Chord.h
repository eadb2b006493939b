#pragma once
#include <optional>
#include <string>
#include <vector>

namespace music {

// A chord symbol such as "F", "Bbmaj7", "C#m7" or "Gsus4": a root pitch class
// and the intervals above it.
struct Chord {
    int root = 0;                // 0 = C … 11 = B
    std::vector<int> intervals;  // semitones above the root, ascending

    // Tone `index` of the chord voiced from `base` (the root at or above
    // base): 0 the root, 1 the next tone up, …; indices past the last tone
    // continue an octave higher, negative ones an octave lower.
    int Tone(int index, int base) const;
};

std::optional<Chord> ParseChord(const std::string& symbol);
// Pitch class of a note letter with accidentals ("C", "Eb", "F#"); the
// letter may be either case. Returns the characters used through `used`.
std::optional<int> ParsePitchClass(const std::string& text, size_t& used);

} // namespace music
