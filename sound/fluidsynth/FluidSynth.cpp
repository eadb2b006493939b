/*
 * Backs the MIDI performance with the FluidSynth library. Create builds the library's settings and
 * synthesiser, loads a soundfont and wraps both in CFluidSynth. CFluidSynth forwards each MIDI
 * event to the synthesiser and renders interleaved stereo floats. MakeDevicePerformance adds that
 * performance to the device's mix and holds a sound user until the last owner lets it go.
 * ProbeMIDIDevice only checks that a soundfont and a device exist.
 */
#include "sound/MidiDevice.h"

#include <fluidsynth.h>

#include <mutex>

#include "data/ErrorLog.h"
#include "sound/MidiPerformance.h"
#include "sound/MidiSynth.h"
#include "sound/SoundDevice.h"
#include "sound/SoundFont.h"

namespace {

void SilenceSynthesiserLog() {
    static std::once_flag once;
    // Done once per process: each log level is given no log function.
    std::call_once(once, [] {
        for (int level = 0; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

// FluidSynth with a General MIDI soundfont, rendering into the mix.
class CFluidSynth : public IMidiSynth {
public:
    CFluidSynth(fluid_settings_t* settings, fluid_synth_t* synth) : settings_(settings), synth_(synth) {}
    ~CFluidSynth() override {
        // The synthesiser is deleted before the settings it was made from.
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    CFluidSynth(const CFluidSynth&) = delete;
    CFluidSynth& operator=(const CFluidSynth&) = delete;

    void NoteOn(int channel, int key, int velocity) override { fluid_synth_noteon(synth_, channel, key, velocity); }
    void NoteOff(int channel, int key) override { fluid_synth_noteoff(synth_, channel, key); }
    void KeyPressure(int channel, int key, int value) override {
        fluid_synth_key_pressure(synth_, channel, key, value);
    }
    void ControlChange(int channel, int controller, int value) override {
        fluid_synth_cc(synth_, channel, controller, value);
    }
    void ProgramChange(int channel, int program) override { fluid_synth_program_change(synth_, channel, program); }
    void ChannelPressure(int channel, int value) override { fluid_synth_channel_pressure(synth_, channel, value); }
    void PitchBend(int channel, int value) override { fluid_synth_pitch_bend(synth_, channel, value); }
    int GetControl(int channel, int controller) const override {
        int value = 0;
        fluid_synth_get_cc(synth_, channel, controller, &value);
        return value;
    }
    int GetProgram(int channel) const override {
        int font = 0;
        int bank = 0;
        int program = 0;
        // Only the program is returned; the soundfont id and bank are dropped.
        fluid_synth_get_program(synth_, channel, &font, &bank, &program);
        return program;
    }
    void SetGain(float gain) override { fluid_synth_set_gain(synth_, gain); }
    void Render(float* stereo, int frames) override {
        // Left goes to offset 0 and right to offset 1, both with a stride of 2, so frame i lands
        // at stereo[2i] and stereo[2i+1]; stereo must hold frames*2 floats.
        fluid_synth_write_float(synth_, frames, stereo, 0, 2, stereo, 1, 2);
    }
    int ActiveVoices() const override { return fluid_synth_get_active_voice_count(synth_); }

private:
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
};

} // namespace

std::unique_ptr<CMidiPerformance> CMidiPerformance::Create(int sampleRate, const std::string& soundFont,
                                                           int periodFrames, CDirectSound* device) {
    SilenceSynthesiserLog();
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) {
        ErrorLog("CMidiPerformance: no synthesiser settings");
        return nullptr;
    }
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    // The performance's own lock guards every call.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid_settings_setnum(settings, "synth.gain", kSynthGain);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) {
        ErrorLog("CMidiPerformance: the synthesiser cannot be made");
        // Each failure logs, frees what was made so far in reverse order, and returns null.
        delete_fluid_settings(settings);
        return nullptr;
    }
    // An empty soundfont name fails before any load is tried.
    if (soundFont.empty() || fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        ErrorLog("CMidiPerformance: no soundfont %s", soundFont.c_str());
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return nullptr;
    }
    // From here the CFluidSynth owns the settings and the synthesiser.
    return Create(sampleRate, std::make_unique<CFluidSynth>(settings, synth), periodFrames, device);
}

// Stands in for opening and closing the system's MIDI mapper: the
// synthesiser needs a soundfont and a device to play into.
bool ProbeMIDIDevice() {
    if (FindSoundFont().empty()) {
        return false;
    }
    // The user is added only for this check and released at once, so the probe leaves the count as
    // it found it.
    AddSoundUser();
    const bool device = GetDirectSound() != nullptr;
    ReleaseSoundUser();
    return device;
}

std::shared_ptr<CMidiPerformance> MakeDevicePerformance() {
    AddSoundUser();
    CDirectSound* device = GetDirectSound();
    std::unique_ptr<CMidiPerformance> made =
        device != nullptr ? CMidiPerformance::Create(device->GetSampleRate(), FindSoundFont(),
                                                    device->GetPeriodFrames(), device)
                          : nullptr;
    if (made == nullptr) {
        // On failure the user added above is released here; on success it is held until the
        // deleter runs.
        ReleaseSoundUser();
        return nullptr;
    }
    device->AddSource(made.get());
    // The last user's release fades the synthesiser out (released notes,
    // reverb) instead of cutting it.
    return std::shared_ptr<CMidiPerformance>(made.release(), [device](CMidiPerformance* performance) {
        // The deleter hands the object to the device as a sample source, then drops the sound user
        // this function added.
        device->RetireSource(std::unique_ptr<ISampleSource>(performance));
        ReleaseSoundUser();
    });
}
