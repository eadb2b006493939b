#pragma once
#include <map>
#include <string>
#include <vector>

#include "ChordSection.h"
#include "Score.h"

namespace music {

// Turns the lines of one track into notes: melody text, drum grids and
// chord-tone patterns, all advancing one position in ticks.
class TrackComposer {
public:
    // Nothing may sound past `endTick`.
    TrackComposer(Track& track, const std::map<std::string, ChordSection>& sections, int endTick)
        : track_(track), sections_(sections), endTick_(endTick) {}

    // One body line (already expanded and without its comment).
    void Compose(const std::string& line);

private:
    void Melody(const std::string& text);
    void MelodyToken(const std::string& text, size_t& i);
    void Grid(const std::vector<std::string>& words);
    void Gen(const std::vector<std::string>& words);
    void At(const std::string& measure);

    int Duration(const std::string& text, size_t& i) const;
    void AddNote(int pitch, int ticks, int velocity);
    void Gate(size_t firstNote);
    void CheckBar() const;
    void Advance(int ticks);

    Track& track_;
    const std::map<std::string, ChordSection>& sections_;
    const int endTick_;
    int position_ = 0;
    int octave_ = 4;
    int length_ = kTicksPerQuarter;
    int velocity_ = 90;
    int gate_ = 7; // eighths of a note's length that sound
};

// Ticks of the note value 1/n (1 whole, 4 quarter, 12 eighth triplet …).
int NoteValueTicks(int n);
int ParseNumber(const std::string& text, size_t& i);
// The blank-separated words of a line.
std::vector<std::string> Words(const std::string& line);

} // namespace music
