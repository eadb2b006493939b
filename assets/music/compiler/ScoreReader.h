#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChordSection.h"
#include "Score.h"
#include "TrackComposer.h"

namespace music {

// Reads a tune's source text into a Score. Line by line:
//   tempo 144 | length 61 | loop 2 61            (measures, both inclusive)
//   level 11                                     (the gain in dB the game plays it at)
//   define NAME text                             ($NAME elsewhere is the text)
//   chords NAME | F . Dm . | Bb . C . |          (1, 2 or 4 chords a measure)
//   channel 5 program=12 volume=96 pan=64 expression=100 range=c4-c7
//   track 5 [name]                               (the lines below belong to it)
// and inside a track:
//   at 2                                         (jump to a measure)
//   grid 16 | k.h.s.h.k.h.s.h. |                 (drum steps, upper case = accent)
//   gen NAME 8 0 1 2 3 ~ = *                     (chord tones over a progression)
//   o5 l8 v90 q7 c d e- f+ g4. a4^16 r4 [ceg]2 (c e)2 |
// "# " starts a comment; a line ending in "*N" counts N times.
class ScoreReader {
public:
    // False with a message naming the line when the text is not a valid tune.
    bool Read(const std::string& text, Score& score);
    const std::string& Error() const { return error_; }

private:
    void ReadLine(const std::string& line, Score& score);
    void ReadChannel(const std::vector<std::string>& words, Score& score);
    void ReadChords(const std::vector<std::string>& words);
    std::string Expand(const std::string& line) const;
    void Check(const Score& score) const;

    std::map<std::string, std::string> defines_;
    std::map<std::string, ChordSection> sections_;
    int lineNumber_ = 0;
    std::string error_;
    std::unique_ptr<TrackComposer> track_;
};

} // namespace music
