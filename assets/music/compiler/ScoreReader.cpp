/*
 * Parses a tune's source into a Score one line at a time. Each line loses its comment and is split
 * into words. Unless it is a define, its $names are then replaced and it goes to the tempo, level,
 * length, loop, chords, channel or track handling. Lines after a track header go to that track's
 * TrackComposer, which is given the named chord sections collected so far. After the last line,
 * Check validates the whole score with the line number cleared.
 */
#include "ScoreReader.h"

#include <cctype>
#include <sstream>

#include "ScoreError.h"

namespace music {
namespace {

// Each round replaces a single $name, so this caps both how deep definitions nest and how many $
// uses one line may hold. A define that mentions itself ends in an error instead of looping.
constexpr int kMaxExpansions = 64;
// Far beyond any tune, and small enough for every tick count to fit an int.
constexpr int kMaxMeasures = 10000;

// "# " at the start or after a blank begins a comment; "c#" and "F#m" do not.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // The blank test keeps sharps inside words. In "F#m # tonic", the first # follows F and
        // stays; the second follows a space and cuts the line to "F#m ".
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    }
    return line;
}

// Throws unless ParseNumber consumed every character of the word, so trailing text makes the word
// invalid.
int Number(const std::string& word) {
    size_t i = 0;
    const int n = ParseNumber(word, i);
    if (i != word.size()) throw ScoreError("\"" + word + "\" is not a number");
    return n;
}

int Measures(const std::string& word) {
    const int n = Number(word);
    if (n > kMaxMeasures) throw ScoreError("more than " + std::to_string(kMaxMeasures) + " measures");
    return n;
}

// "c4" is middle C (60), "f#6", "bb2".
int PitchName(const std::string& text) {
    size_t used = 0;
    const std::optional<int> pc = ParsePitchClass(text, used);
    // After the letter and accidentals, at least one character must remain for the octave, so "c"
    // alone is rejected.
    if (!pc || used >= text.size()) throw ScoreError("\"" + text + "\" is not a pitch such as c4");
    const char c = text[0];
    // Octave numbering puts c4 at (4+1)·12 + 0 = 60 and a4 at 69.
    int pitch = (Number(text.substr(used)) + 1) * 12 + *pc;
    // An accidental that crosses C moves into the neighbouring octave.
    if ((c == 'c' || c == 'C') && *pc == 11) pitch -= 12;
    if ((c == 'b' || c == 'B') && *pc == 0) pitch += 12;
    return pitch;
}

// "*3" at the end of a line: how often the line counts, and the line without it.
int TakeRepeat(std::string& line) {
    // Only the last * counts, and only when everything after it is one run of digits starting
    // right after the star. "c d e *3" counts 3 times, while "c d * 3" and "c*3x" count once and
    // keep their text.
    const size_t star = line.find_last_of('*');
    if (star == std::string::npos || star + 1 >= line.size()) return 1;
    const std::vector<std::string> after = Words(line.substr(star + 1));
    if (after.size() != 1 || !std::isdigit(static_cast<unsigned char>(line[star + 1]))) return 1;
    for (char c : after[0]) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 1;
    }
    line.erase(star);
    return Number(after[0]);
}

} // namespace

bool ScoreReader::Read(const std::string& text, Score& score) {
    std::istringstream in(text);
    std::string line;
    lineNumber_ = 0;
    // A ScoreError on any line stops reading there. Later lines are not read, and score keeps
    // whatever earlier lines had set.
    try {
        while (std::getline(in, line)) {
            ++lineNumber_;
            ReadLine(line, score);
        }
        // Cleared so that errors from the whole-score check are reported without a "line N:"
        // prefix.
        lineNumber_ = 0;
        Check(score);
    } catch (const ScoreError& e) {
        error_ = (lineNumber_ > 0 ? "line " + std::to_string(lineNumber_) + ": " : std::string()) + e.what();
        return false;
    }
    return true;
}

std::string ScoreReader::Expand(const std::string& line) const {
    std::string out = line;
    for (int round = 0; round < kMaxExpansions; ++round) {
        const size_t dollar = out.find('$');
        if (dollar == std::string::npos) return out;
        size_t end = dollar + 1;
        while (end < out.size() && (std::isalnum(static_cast<unsigned char>(out[end])) || out[end] == '_')) ++end;
        const auto found = defines_.find(out.substr(dollar + 1, end - dollar - 1));
        if (found == defines_.end()) throw ScoreError("nothing defined as " + out.substr(dollar, end - dollar));
        // The replacement is padded with blanks so it cannot fuse with neighbouring text into one
        // word. The search restarts from the left each round, so a define's text may itself hold
        // $names.
        out.replace(dollar, end - dollar, " " + found->second + " ");
    }
    throw ScoreError("definitions nest too deep");
}

void ScoreReader::ReadLine(const std::string& raw, Score& score) {
    std::string line = StripComment(raw);
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    const std::string& key = words[0];
    if (key == "define" && words.size() >= 3) {
        // The text is taken from the raw line after the name, keeping its spacing, and is not
        // expanded here; its $names are expanded where it is used. Searching only after the
        // keyword keeps the name from matching inside "define".
        const size_t at = line.find(words[1], line.find("define") + 6) + words[1].size();
        defines_[words[1]] = line.substr(at);
        return;
    }
    // words was built before expansion, so the keyword and the arguments of tempo, level, length,
    // loop, channel and track come from the unexpanded line. Only chords and track bodies see the
    // expanded text.
    line = Expand(line);
    if (key == "tempo" && words.size() == 2) {
        score.tempo = Number(words[1]);
    } else if (key == "level" && words.size() == 2) {
        score.levelDb = Number(words[1]);
    } else if (key == "length" && words.size() == 2) {
        score.measures = Measures(words[1]);
    } else if (key == "loop" && words.size() == 3) {
        // Measures are 1-based and both ends are inclusive. loop 2 61 gives ticks 3072 to 61·3072
        // = 187392.
        score.loopStart = (Measures(words[1]) - 1) * kTicksPerMeasure;
        score.loopEnd = Measures(words[2]) * kTicksPerMeasure;
    } else if (key == "chords") {
        ReadChords(Words(line));
    } else if (key == "channel") {
        ReadChannel(words, score);
    } else if (key == "track" && words.size() >= 2) {
        const int channel = Number(words[1]);
        // A track needs its channel declared first, because Check and the writer look up its
        // setup. It also needs the length set, because the composer is given the tune's length in
        // ticks.
        if (score.channels.count(channel) == 0) throw ScoreError("track on channel " + words[1] + " before its channel line");
        if (score.measures <= 0) throw ScoreError("a track before the tune's length");
        score.tracks.push_back({words.size() > 2 ? words[2] : "ch" + words[1], channel, {}, 0});
        // Replacing track_ ends the previous track, so body lines from here on go to this one.
        track_ = std::make_unique<TrackComposer>(score.tracks.back(), sections_, score.LengthTicks());
    } else if (track_) {
        // A line ending in *3 is composed three times in a row. A count of 0 skips the line.
        for (int n = TakeRepeat(line); n > 0; --n) track_->Compose(line);
    } else {
        throw ScoreError("\"" + key + "\" outside a track");
    }
}

void ScoreReader::ReadChannel(const std::vector<std::string>& words, Score& score) {
    if (words.size() < 2) throw ScoreError("channel needs a number");
    const int channel = Number(words[1]);
    if (channel > 15) throw ScoreError("channels are 0-15");
    ChannelSetup& setup = score.channels[channel];
    for (size_t w = 2; w < words.size(); ++w) {
        const size_t eq = words[w].find('=');
        if (eq == std::string::npos) throw ScoreError("\"" + words[w] + "\" is not key=value");
        const std::string name = words[w].substr(0, eq);
        const std::string value = words[w].substr(eq + 1);
        if (name == "range") {
            const size_t dash = value.find('-');
            if (dash == std::string::npos) throw ScoreError("range is low-high, such as c3-c6");
            setup.lowest = PitchName(value.substr(0, dash));
            setup.highest = PitchName(value.substr(dash + 1));
            continue;
        }
        const int n = Number(value);
        if (n > 127) throw ScoreError(name + " is 0-127");
        if (name == "program") setup.program = n;
        else if (name == "volume") setup.volume = n;
        else if (name == "pan") setup.pan = n;
        else if (name == "expression") setup.expression = n;
        else if (name == "reverb") setup.reverb = n;
        else if (name == "chorus") setup.chorus = n;
        else throw ScoreError("unknown channel setting " + name);
    }
}

void ScoreReader::ReadChords(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScoreError("chords needs a name");
    // operator[] means a second chords line with the same name appends measures to the existing
    // section instead of replacing it.
    ChordSection& section = sections_[words[1]];
    std::vector<std::string> bar;
    auto closeBar = [&] {
        if (bar.empty()) return;
        if (bar.size() != 1 && bar.size() != 2 && bar.size() != 4) throw ScoreError("a measure holds 1, 2 or 4 chords");
        // Each chord gets an equal share of the measure: 1536 ticks with 2 chords, 768 with 4.
        const int span = kTicksPerMeasure / static_cast<int>(bar.size());
        for (size_t b = 0; b < bar.size(); ++b) {
            // '.' holds the previous chord and adds no change, so "F . Dm ." changes at ticks 0
            // and 1536 of its measure. Only the section is tested, so a dot may continue a chord
            // from an earlier measure or an earlier chords line.
            if (bar[b] == ".") {
                if (section.changes.empty()) throw ScoreError("'.' before the first chord");
                continue;
            }
            const std::optional<Chord> chord = ParseChord(bar[b]);
            if (!chord) throw ScoreError("unknown chord " + bar[b]);
            // Ticks count from the section's start. In the third measure with 2 chords, the second
            // chord starts at 2·3072 + 1536 = 7680.
            section.changes.push_back({section.measures * kTicksPerMeasure + static_cast<int>(b) * span, *chord});
        }
        ++section.measures;
        bar.clear();
    };
    for (size_t w = 2; w < words.size(); ++w) {
        if (words[w] == "|") closeBar();
        else bar.push_back(words[w]);
    }
    // The last measure needs no closing bar. An empty measure, such as after a final |, is skipped
    // by the empty check.
    closeBar();
}

void ScoreReader::Check(const Score& score) const {
    if (score.measures <= 0) throw ScoreError("the tune has no length");
    const int length = score.LengthTicks();
    // A loop needs its start before its end and its end within the tune. loop 1 1 (ticks 0 to
    // 3072) passes; loop 3 2 (6144 to 6144) fails.
    if (score.loopStart >= 0 && (score.loopStart >= score.loopEnd || score.loopEnd > length)) {
        throw ScoreError("the loop must lie inside the tune");
    }
    for (const Track& track : score.tracks) {
        if (track.end > length) throw ScoreError("track " + track.name + " runs past the tune's end");
        // at() finds the channel here because a track line throws unless its channel exists.
        const ChannelSetup& setup = score.channels.at(track.channel);
        for (const Note& note : track.notes) {
            const std::string where = "track " + track.name + " at measure " + std::to_string(note.start / kTicksPerMeasure + 1);
            if (note.pitch < setup.lowest || note.pitch > setup.highest) {
                throw ScoreError(where + ": note " + std::to_string(note.pitch) + " outside the instrument's range");
            }
            // A note may start or end exactly on a loop point but may not straddle it, so nothing
            // is held across the jump back.
            for (int edge : {score.loopStart, score.loopEnd}) {
                if (edge >= 0 && note.start < edge && note.end > edge) throw ScoreError(where + ": a note sounds across a loop point");
            }
        }
    }
}

} // namespace music
