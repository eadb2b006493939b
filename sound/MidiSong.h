#pragma once
#include <cstdint>
#include <vector>

#include "sound/MeterMap.h"
#include "sound/TempoMap.h"

// One channel message of a tune, at its place in music time.
struct MidiEvent {
    int64_t tick;
    uint8_t status; // 0x80-0xEF
    uint8_t data1;
    uint8_t data2;
};

// A Standard MIDI File as the sequencer plays it: every track's channel
// messages merged in time order, with the tune's tempo and time signatures.
struct CMidiSong {
    std::vector<MidiEvent> events;
    CTempoMap tempo;
    CMeterMap meter;
    int64_t length = 0; // music time of the last track's end
    // The tune's own mastering gain in dB, from its level mark (see
    // kLevelMark): a main tune plays through the synthesiser at this gain.
    int levelDb = 0;
};

// The level mark: a sequencer-specific meta event (0xFF 0x7F) holding the
// non-commercial maker id 0x7D and the text "level=" with a whole number of
// dB, as the music compiler writes it into the game's tunes.
inline constexpr char kLevelMark[] = "level=";
inline constexpr int kMaxLevelDb = 24;
