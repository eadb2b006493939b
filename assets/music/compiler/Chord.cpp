/*
 * Turns chord symbols into a root pitch class and an interval list. It splits off a note letter
 * with its accidentals and matches the rest exactly against a fixed quality table. Tone then
 * voices any chord index relative to a base pitch.
 */
#include "Chord.h"

#include <array>
#include <cctype>
#include <utility>

namespace music {
namespace {

const std::array<std::pair<const char*, std::vector<int>>, 12> kQualities = {{
    {"", {0, 4, 7}},
    {"m", {0, 3, 7}},
    {"7", {0, 4, 7, 10}},
    {"maj7", {0, 4, 7, 11}},
    {"m7", {0, 3, 7, 10}},
    {"6", {0, 4, 7, 9}},
    {"m6", {0, 3, 7, 9}},
    {"dim", {0, 3, 6}},
    {"aug", {0, 4, 8}},
    {"sus4", {0, 5, 7}},
    {"sus2", {0, 2, 7}},
    {"add9", {0, 4, 7, 14}},
}};

// Rounds toward negative infinity, unlike /. FloorDiv(-1, 3) is -1, so index -1 of a triad lands
// on its top tone an octave down.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

int Chord::Tone(int index, int base) const {
    const int count = static_cast<int>(intervals.size());
    const int octave = FloorDiv(index, count);
    const int step = index - octave * count;
    // The root is raised from base to the first pitch of its class at or above it. Example: root 2
    // (D) with base 60 gives 62; index 4 of a triad gives octave 1 and step 1, so 62 + 12 + 4 =
    // 78.
    const int rootPitch = base + ((root - base) % 12 + 12) % 12;
    return rootPitch + octave * 12 + intervals[step];
}

std::optional<int> ParsePitchClass(const std::string& text, size_t& used) {
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7}; // a … g
    if (text.empty()) return std::nullopt;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') return std::nullopt;
    int pc = kLetters[letter - 'a'];
    used = 1;
    while (used < text.size() && (text[used] == '#' || text[used] == 'b')) {
        pc += text[used] == '#' ? 1 : -1;
        ++used;
    }
    // Accidentals may wrap past either end, so "cb" gives 11 and "b#" gives 0.
    return (pc % 12 + 12) % 12;
}

std::optional<Chord> ParseChord(const std::string& symbol) {
    size_t used = 0;
    const std::optional<int> root = ParsePitchClass(symbol, used);
    if (!root) return std::nullopt;
    const std::string quality = symbol.substr(used);
    for (const auto& [name, intervals] : kQualities) {
        if (quality == name) return Chord{*root, intervals};
    }
    return std::nullopt;
}

} // namespace music
