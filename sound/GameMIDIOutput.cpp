/*
 * Adds overlay play and loop points to the synthesiser output; both reach the base class's play
 * start.
 */
#include "sound/GameMIDIOutput.h"

#include "sound/MidiPerformance.h"
#include "sound/MidiSong.h"

int CGameMIDIOutput::Open(const char* fileName, bool secondary) {
    const int result = Open(fileName);
    // The overlay flag is set only when the open succeeds, and a later plain Open leaves it as it
    // was.
    if (result == 0 && secondary) {
        secondary_ = true;
    }
    return result;
}

int CGameMIDIOutput::Play() {
    if (!secondary_) {
        return CMIDIOutputSynth::Play();
    }
    // Beat wins when both flags are set; with neither flag the overlay starts at once.
    const uint32_t boundary = (segmentFlags_ & kSegmentBeat)      ? MIDI_START_BEAT
                              : (segmentFlags_ & kSegmentMeasure) ? MIDI_START_MEASURE
                                                                  : MIDI_START_NOW;
    return PlayFromStart(true, boundary);
}

int CGameMIDIOutput::SetLoopPoints(int64_t start, int64_t end) {
    if (const int ready = CheckReady(true); ready != 0) {
        return ready;
    }
    const bool wholeTune = start == 0 && end == 0;
    // Apart from 0, 0, the points must form a non-empty range of ticks inside the song's length.
    if (!wholeTune && (start < 0 || end <= start || end > Song()->length)) {
        return 1;
    }
    SetLoop(start, end);
    return 0;
}
