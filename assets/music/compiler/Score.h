#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A tune as the compiler builds it: 4/4 measures of 768-tick quarter notes.
namespace music {

constexpr int kTicksPerQuarter = 768;
constexpr int kTicksPerMeasure = 4 * kTicksPerQuarter;

struct Note {
    int start = 0;
    int end = 0;
    int pitch = 0;
    int velocity = 0;
};

// What a channel is set to before its first note.
struct ChannelSetup {
    int program = -1; // -1: none (drums)
    int volume = 100;
    int pan = 64;
    int expression = 100;
    int reverb = 40;
    int chorus = 0;
    int lowest = 0;   // the instrument's playable range
    int highest = 127;
};

struct Track {
    std::string name;
    int channel = 0;
    std::vector<Note> notes;
    int end = 0; // where its last note or rest ends
};

struct Score {
    int tempo = 120;         // quarter notes per minute
    int measures = 0;        // the file's length
    int loopStart = -1;      // ticks; -1: the tune does not loop
    int loopEnd = -1;
    int levelDb = 0;         // the gain the game plays the tune at (mastering)
    std::map<int, ChannelSetup> channels;
    std::vector<Track> tracks;

    int LengthTicks() const { return measures * kTicksPerMeasure; }
};

} // namespace music
