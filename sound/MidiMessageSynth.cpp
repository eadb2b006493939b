/*
 * Turns each synthesiser call into a packed short message for the sender. It mirrors controllers
 * and programs in per-channel tables that GetControl and GetProgram read. Rendering gives silence.
 */
#include "sound/MidiMessageSynth.h"

#include <algorithm>

namespace {

constexpr int kResetAllControllers = 121;

int DataByte(int value) { return std::clamp(value, 0, 127); }

} // namespace

CMidiMessageSynth::CMidiMessageSynth(Sender send) : send_(std::move(send)) {
    // Each channel starts with modulation, expression and pedals at their reset values, volume (7)
    // at 100 and pan (10) centred at 64.
    for (int channel = 0; channel < 16; ++channel) {
        ResetControllers(channel);
        controls_[channel][7] = 100;
        controls_[channel][10] = 64;
    }
}

void CMidiMessageSynth::Send(int status, int channel, int data1, int data2) {
    // Data bytes are clamped to 0..127 and the channel is masked to four bits, so out-of-range
    // arguments still make a valid message: NoteOn(17, 60, 200) sends 0x91, 60, 127.
    send_(static_cast<uint32_t>(status | (channel & 0x0F)) | static_cast<uint32_t>(DataByte(data1)) << 8 |
          static_cast<uint32_t>(DataByte(data2)) << 16);
}

void CMidiMessageSynth::NoteOn(int channel, int key, int velocity) { Send(0x90, channel, key, velocity); }

void CMidiMessageSynth::NoteOff(int channel, int key) { Send(0x80, channel, key, 0); }

void CMidiMessageSynth::KeyPressure(int channel, int key, int value) { Send(0xA0, channel, key, value); }

void CMidiMessageSynth::ControlChange(int channel, int controller, int value) {
    Send(0xB0, channel, controller, value);
    // Reset-all-controllers is passed on and mirrored by resetting the table, not stored as a
    // controller value.
    if (controller == kResetAllControllers) {
        ResetControllers(channel & 0x0F);
    } else {
        controls_[channel & 0x0F][DataByte(controller)] = static_cast<uint8_t>(DataByte(value));
    }
}

// What a General MIDI device resets: modulation, expression and the pedals;
// volume and pan stay.
void CMidiMessageSynth::ResetControllers(int channel) {
    controls_[channel][1] = 0;
    controls_[channel][11] = 127;
    for (int pedal = 64; pedal <= 67; ++pedal) {
        controls_[channel][pedal] = 0;
    }
}

void CMidiMessageSynth::ProgramChange(int channel, int program) {
    Send(0xC0, channel, program);
    programs_[channel & 0x0F] = static_cast<uint8_t>(DataByte(program));
}

void CMidiMessageSynth::ChannelPressure(int channel, int value) { Send(0xD0, channel, value); }

void CMidiMessageSynth::PitchBend(int channel, int value) {
    // The fourteen bits go out low seven first, so 8192 is sent as 0 and 64.
    const int bend = std::clamp(value, 0, 16383);
    Send(0xE0, channel, bend & 0x7F, bend >> 7);
}

int CMidiMessageSynth::GetControl(int channel, int controller) const {
    return controls_[channel & 0x0F][DataByte(controller)];
}

int CMidiMessageSynth::GetProgram(int channel) const { return programs_[channel & 0x0F]; }

void CMidiMessageSynth::Render(float* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, 0.0f); }
