// Reads the input as a Standard MIDI File; whatever it reads must be a tune
// the sequencer can walk: channel messages in time order within the tune's
// length, and music time that converts to samples and back without overflow.
#include <cstdint>
#include <cstdlib>

#include "sound/MidiFile.h"
#include "sound/MidiSong.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMidiSong song;
    if (ReadMidiFile(data, size, song) != MIDIFILE_OK) {
        if (!song.events.empty() || song.length != 0) std::abort();
        return 0;
    }
    int64_t lastTick = 0;
    int64_t lastSample = 0;
    for (const MidiEvent& event : song.events) {
        if (event.tick < lastTick || event.tick > song.length) std::abort();
        if (event.status < 0x80 || event.status >= 0xF0 || event.data1 >= 0x80 || event.data2 >= 0x80) std::abort();
        const int64_t sample = song.tempo.TickToSample(event.tick, 44100);
        if (sample < lastSample) std::abort();
        const int64_t back = song.tempo.SampleToTick(sample, 44100);
        if (back > event.tick || song.tempo.TickToSample(back, 44100) > sample) std::abort();
        if (song.meter.NextBoundary(event.tick, true) < event.tick) std::abort();
        if (song.meter.NextBoundary(event.tick, false) < event.tick) std::abort();
        lastTick = event.tick;
        lastSample = sample;
    }
    if (song.tempo.TickToMs(song.length) < 0) std::abort();
    return 0;
}
