#pragma once

// What the MIDI performance plays its events on: a software synthesiser
// that renders audio, or a system MIDI output that sounds by itself. Called
// only under the performance's lock.
class IMidiSynth {
public:
    virtual ~IMidiSynth() = default;
    virtual void NoteOn(int channel, int key, int velocity) = 0;
    virtual void NoteOff(int channel, int key) = 0;
    virtual void KeyPressure(int channel, int key, int value) = 0;
    virtual void ControlChange(int channel, int controller, int value) = 0;
    virtual void ProgramChange(int channel, int program) = 0;
    virtual void ChannelPressure(int channel, int value) = 0;
    // 0-16383, 8192 centred.
    virtual void PitchBend(int channel, int value) = 0;
    virtual int GetControl(int channel, int controller) const = 0;
    virtual int GetProgram(int channel) const = 0;
    // The level a main tune is mastered for (the synthesiser's gain).
    virtual void SetGain(float gain) = 0;
    // `frames` interleaved stereo frames; silence from an output that sounds
    // by itself.
    virtual void Render(float* stereo, int frames) = 0;
    virtual int ActiveVoices() const = 0;
};
