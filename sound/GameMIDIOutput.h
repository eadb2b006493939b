#pragma once
#include <cstdint>
#include <memory>

#include "sound/MIDIOutputSynth.h"

// The game's MIDI tune: the synthesiser output with loop points and overlay
// play. An overlay (secondary) tune plays over the primary tune, starting on
// its next measure, or its next beat with kSegmentBeat.
class CGameMIDIOutput : public CMIDIOutputSynth {
public:
    static constexpr uint32_t kSegmentBeat = 0x1000;
    static constexpr uint32_t kSegmentMeasure = 0x2000;

    using CMIDIOutputSynth::CMIDIOutputSynth;
    using CMIDIOutputSynth::Open;

    // As Open; with `secondary` the tune plays as an overlay.
    int Open(const char* fileName, bool secondary);
    int Play() override;
    // Music time (768 ticks a quarter note); 0, 0 loops the whole tune.
    // -2 without a tune, 1 when the points do not fit it.
    int SetLoopPoints(int64_t start, int64_t end);
    void SetSegmentFlags(uint32_t flags) { segmentFlags_ = flags; }

private:
    bool secondary_ = false;
    uint32_t segmentFlags_ = kSegmentMeasure;
};
