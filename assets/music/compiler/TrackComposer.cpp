/*
 * Turns one track's body lines into Note records on the referenced Track. Compose picks a path by
 * the first word: grid (drum letters on a fixed step), gen (chord-tone patterns over a named
 * ChordSection), at (jump to a measure) or, otherwise, melody text. Every path moves the same
 * position_ in ticks, and only through Advance, which refuses to pass endTick_. Octave, default
 * length, velocity and gate persist from line to line, so lines must be composed in order. Each
 * path raises track_.end to the furthest position reached, and every error is thrown as
 * ScoreError.
 */
#include "TrackComposer.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "ScoreError.h"

namespace music {
namespace {

struct DrumName {
    char letter;
    int key;
};

// General MIDI drum keys by a letter each.
constexpr DrumName kDrums[] = {
    {'k', 36}, {'s', 38}, {'b', 37}, {'l', 39}, {'h', 42}, {'p', 44}, {'o', 46}, {'c', 49},
    {'y', 51}, {'t', 45}, {'m', 47}, {'n', 50}, {'w', 54}, {'v', 58}, {'e', 56}, {'i', 81},
};
constexpr int kAccent = 25;

// Lower-cases the letter first, so an upper-case letter (an accent in Grid) maps to the same key.
int DrumKey(char c) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const DrumName& d : kDrums) {
        if (d.letter == lower) return d.key;
    }
    throw ScoreError(std::string("unknown drum '") + c + "'");
}

// A pattern step naming a chord tone: a whole number, negative below the root.
int PatternTone(const std::string& token) {
    // Words never yields an empty token, so token[0] exists. "-2" gives -2, and a lone "-" fails
    // inside ParseNumber.
    const bool negative = token[0] == '-';
    size_t i = negative ? 1 : 0;
    const int index = ParseNumber(token, i);
    if (i != token.size()) throw ScoreError("pattern step \"" + token + "\" is not a tone, ~, = or *");
    return negative ? -index : index;
}

} // namespace

// Stream extraction skips any run of blanks, so leading, trailing or repeated blanks never produce
// empty words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int NoteValueTicks(int n) {
    // A whole note is 4 * kTicksPerQuarter ticks and n must divide it exactly, so a note value is
    // never rounded; zero and negative n are rejected.
    if (n <= 0 || 4 * kTicksPerQuarter % n != 0) throw ScoreError("note value 1/" + std::to_string(n) + " does not fit the tick grid");
    return 4 * kTicksPerQuarter / n;
}

// Reads unsigned digits from i and leaves i just past them. More than six digits are refused,
// which keeps std::stoi in range.
int ParseNumber(const std::string& text, size_t& i) {
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start || i - start > 6) throw ScoreError("number expected in \"" + text.substr(start, 12) + "\"");
    return std::stoi(text.substr(start, i - start));
}

void TrackComposer::Compose(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    // Only the first word decides. "at" counts only with exactly one argument; every other line,
    // including one that starts with "at" but has more words, is read as melody from the raw text.
    if (words[0] == "grid") return Grid(words);
    if (words[0] == "gen") return Gen(words);
    if (words[0] == "at" && words.size() == 2) return At(words[1]);
    Melody(line);
}

void TrackComposer::At(const std::string& measure) {
    size_t i = 0;
    // Measures are 1-based: "at 3" lands on 2 * kTicksPerMeasure. "at 0" gives a negative tick and
    // so always fails the check below.
    const int tick = (ParseNumber(measure, i) - 1) * kTicksPerMeasure;
    if (tick < position_) throw ScoreError("\"at " + measure + "\" lies behind the track's position");
    Advance(tick - position_);
    track_.end = std::max(track_.end, position_);
}

// Stops a runaway repeat at once rather than after it has filled memory.
void TrackComposer::Advance(int ticks) {
    // Compares against the room that is left rather than computing position_ + ticks, so the sum
    // can't overflow. position_ stays within endTick_.
    if (ticks > endTick_ - position_) throw ScoreError("track " + track_.name + " runs past the tune's end");
    position_ += ticks;
}

void TrackComposer::CheckBar() const {
    // A '|' must fall exactly on a measure boundary. The message gives the offset and the 1-based
    // measure it lies in.
    const int off = position_ % kTicksPerMeasure;
    if (off != 0) {
        throw ScoreError("bar line " + std::to_string(off) + " ticks into measure " +
                         std::to_string(position_ / kTicksPerMeasure + 1));
    }
}

void TrackComposer::AddNote(int pitch, int ticks, int velocity) {
    // Pitch is checked, not clamped. Velocity is clamped, so an accented grid velocity above 127
    // plays at 127.
    if (pitch < 0 || pitch > 127) throw ScoreError("note outside the MIDI range");
    track_.notes.push_back({position_, position_ + ticks, pitch, std::clamp(velocity, 1, 127)});
}

void TrackComposer::Gate(size_t firstNote) {
    for (size_t n = firstNote; n < track_.notes.size(); ++n) {
        Note& note = track_.notes[n];
        // Shortens each note from firstNote on to gate_/8 of its length, truncated, with at least
        // one tick: a 96-tick note at gate 7 sounds 84 ticks. Notes before firstNote are left
        // alone, so no note is gated twice.
        note.end = note.start + std::max(1, (note.end - note.start) * gate_ / 8);
    }
}

int TrackComposer::Duration(const std::string& text, size_t& i) const {
    int ticks = length_;
    // Without digits the current default length_ is used.
    if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ticks = NoteValueTicks(ParseNumber(text, i));
    // Each dot adds half of the previous addition: 96 ticks with ".." gives 96 + 48 + 24 = 168.
    for (int half = ticks / 2; i < text.size() && text[i] == '.'; half /= 2) {
        ticks += half;
        ++i;
    }
    // '^' ties on another duration, read recursively, so "4^8." sums both values.
    if (i < text.size() && text[i] == '^') {
        ++i;
        ticks += Duration(text, i);
    }
    return ticks;
}

void TrackComposer::Melody(const std::string& text) {
    // Every token consumes at least its first character, so the loop always ends.
    for (size_t i = 0; i < text.size();) MelodyToken(text, i);
}

void TrackComposer::MelodyToken(const std::string& text, size_t& i) {
    // Semitones above C: with octave 4, c gives (4 + 1) * 12 + 0 = 60.
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7}; // a … g
    const char c = text[i++];
    auto pitchAt = [&](char letter) {
        int pitch = (octave_ + 1) * 12 + kLetters[letter - 'a'];
        // Any number of '+', '#' (up) and '-' (down) may follow a letter: "c+#" at octave 4 is 62.
        for (; i < text.size() && (text[i] == '+' || text[i] == '#' || text[i] == '-'); ++i) pitch += text[i] == '-' ? -1 : 1;
        return pitch;
    };
    if (std::isspace(static_cast<unsigned char>(c))) return;
    if (c >= 'a' && c <= 'g') {
        const int pitch = pitchAt(c);
        const int ticks = Duration(text, i);
        const size_t first = track_.notes.size();
        AddNote(pitch, ticks, velocity_);
        // The note is gated but the position still moves by the full value, so gating leaves a gap
        // and never shifts later notes.
        Gate(first);
        Advance(ticks);
    } else if (c == 'r') {
        Advance(Duration(text, i));
    } else if (c == '[') {
        // '<' and '>' inside a chord affect only the chord's later notes; the octave is restored
        // after ']'.
        const int savedOctave = octave_;
        std::vector<int> pitches;
        while (i < text.size() && text[i] != ']') {
            const char inner = text[i++];
            if (inner >= 'a' && inner <= 'g') pitches.push_back(pitchAt(inner));
            else if (inner == '<') --octave_;
            else if (inner == '>') ++octave_;
            else if (!std::isspace(static_cast<unsigned char>(inner))) throw ScoreError(std::string("'") + inner + "' inside a chord");
        }
        // Also steps past the ']'. The test fails only when the scan ran off the end of the text.
        if (i++ >= text.size()) throw ScoreError("chord without ']'");
        octave_ = savedOctave;
        const int ticks = Duration(text, i);
        const size_t first = track_.notes.size();
        // A chord with no notes still advances, which makes it a rest.
        for (int pitch : pitches) AddNote(pitch, ticks, velocity_);
        Gate(first);
        Advance(ticks);
    } else if (c == '(') {
        // Finds the matching ')' while counting nesting. The count must follow it directly:
        // "(cd>)3" plays three times. A count of 0 plays nothing.
        int depth = 1;
        const size_t start = i;
        for (; i < text.size() && depth > 0; ++i) depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth != 0) throw ScoreError("'(' without ')'");
        const std::string inner = text.substr(start, i - 1 - start);
        const int times = ParseNumber(text, i);
        // The repeats share the composer's state, so "(c>)3" climbs one octave on each pass.
        for (int t = 0; t < times; ++t) Melody(inner);
    } else if (c == '<' || c == '>') {
        octave_ += c == '>' ? 1 : -1;
    } else if (c == 'o') {
        // The octave isn't range-checked; AddNote rejects any pitch it pushes outside 0–127.
        octave_ = ParseNumber(text, i);
    } else if (c == 'l') {
        length_ = NoteValueTicks(ParseNumber(text, i));
    } else if (c == 'v') {
        velocity_ = std::clamp(ParseNumber(text, i), 1, 127);
    } else if (c == 'q') {
        // q8 sounds notes for their full length, and q1 sounds one eighth of it.
        gate_ = std::clamp(ParseNumber(text, i), 1, 8);
    } else if (c == '|') {
        CheckBar();
    } else {
        throw ScoreError(std::string("unexpected '") + c + "'");
    }
    track_.end = std::max(track_.end, position_);
}

// "grid 16 k.h.S.h. |": each character takes one step, '.' is a silent step, and an upper-case
// letter adds kAccent. Blanks between words take no step. Grid notes aren't gated, so each lasts
// its full step.
void TrackComposer::Grid(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScoreError("grid needs a note value");
    size_t i = 0;
    const int step = NoteValueTicks(ParseNumber(words[1], i));
    for (size_t w = 2; w < words.size(); ++w) {
        for (char c : words[w]) {
            if (c == '|') {
                CheckBar();
                continue;
            }
            if (c != '.') {
                const bool accent = std::isupper(static_cast<unsigned char>(c)) != 0;
                AddNote(DrumKey(c), step, velocity_ + (accent ? kAccent : 0));
            }
            Advance(step);
        }
    }
    track_.end = std::max(track_.end, position_);
}

// "gen <section> <value> <tokens…>" fills section.measures measures from the current position,
// taking each step's chord from the section at the offset from start.
void TrackComposer::Gen(const std::vector<std::string>& words) {
    if (words.size() < 4) throw ScoreError("gen needs a progression, a note value and a pattern");
    const auto found = sections_.find(words[1]);
    if (found == sections_.end()) throw ScoreError("no chords named " + words[1]);
    const ChordSection& section = found->second;
    size_t i = 0;
    const int step = NoteValueTicks(ParseNumber(words[2], i));
    const std::vector<std::string> pattern(words.begin() + 3, words.end());
    const int start = position_;
    // The C of the current octave; the chord's Tone picks pitches from it.
    const int base = (octave_ + 1) * 12;
    const int stepsPerBar = kTicksPerMeasure / step;
    size_t held = track_.notes.size();
    for (int s = 0; s * step < section.measures * kTicksPerMeasure; ++s) {
        // The pattern restarts every bar: with eighths (8 steps per bar) and three tokens, a bar
        // plays tokens 0,1,2,0,1,2,0,1 and the next bar starts again at 0.
        const std::string& token = pattern[static_cast<size_t>(s % stepsPerBar) % pattern.size()];
        const Chord& chord = section.At(position_ - start);
        if (token == "=") {
            // "=" lengthens the notes sounding since held by one step, tying them. held starts at
            // the current note count, so a leading "=" lengthens nothing.
            for (size_t n = held; n < track_.notes.size(); ++n) track_.notes[n].end += step;
        } else {
            // The previous group is gated only once its ties are known, so a tie lengthens the
            // full note before gate_ shortens it.
            Gate(held);
            held = track_.notes.size();
            if (token == "*") {
                for (size_t t = 0; t < chord.intervals.size(); ++t) AddNote(chord.Tone(static_cast<int>(t), base), step, velocity_);
            } else if (token != "~") {
                AddNote(chord.Tone(PatternTone(token), base), step, velocity_);
            }
        }
        Advance(step);
    }
    // Gates the last group, which no later token closed.
    Gate(held);
    track_.end = std::max(track_.end, position_);
}

} // namespace music
