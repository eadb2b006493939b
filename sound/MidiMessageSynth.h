#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "sound/MidiSynth.h"

// A MIDI output that sounds by itself (the system's General MIDI
// synthesiser): every event leaves as a short message (status, first and
// second data byte from the low byte up), and what the channels were set to
// is remembered here, since such an output cannot be asked.
class CMidiMessageSynth : public IMidiSynth {
public:
    using Sender = std::function<void(uint32_t message)>;

    explicit CMidiMessageSynth(Sender send);

    void NoteOn(int channel, int key, int velocity) override;
    void NoteOff(int channel, int key) override;
    void KeyPressure(int channel, int key, int value) override;
    void ControlChange(int channel, int controller, int value) override;
    void ProgramChange(int channel, int program) override;
    void ChannelPressure(int channel, int value) override;
    void PitchBend(int channel, int value) override;
    int GetControl(int channel, int controller) const override;
    int GetProgram(int channel) const override;
    // The output's own level stands; a tune's mastering gain is for software
    // synthesisers.
    void SetGain(float) override {}
    void Render(float* stereo, int frames) override;
    // Nothing is rendered here, so the sequencer never waits for a block:
    // every event leaves on its own sample.
    int ActiveVoices() const override { return 0; }

private:
    void Send(int status, int channel, int data1, int data2 = 0);
    void ResetControllers(int channel);

    Sender send_;
    std::array<std::array<uint8_t, 128>, 16> controls_{};
    std::array<uint8_t, 16> programs_{};
};
