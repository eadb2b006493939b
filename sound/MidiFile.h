#pragma once
#include <cstddef>
#include <cstdint>

struct CMidiSong;

enum MidiFileResult : int {
    MIDIFILE_OK = 0,
    MIDIFILE_NOT_MIDI = 1,    // no header chunk
    MIDIFILE_UNSUPPORTED = 2, // format 2, or a timing the reader does not know
    MIDIFILE_CORRUPT = 3,     // a length, count or message that does not fit the file
};

// Reads a Standard MIDI File of format 0 or 1 (any division, also SMPTE time)
// into music time at 768 ticks per quarter note. System exclusive and meta
// events other than tempo, time signature and end of track are skipped. Every
// length is checked against the bytes that are there.
MidiFileResult ReadMidiFile(const uint8_t* data, size_t size, CMidiSong& song);
