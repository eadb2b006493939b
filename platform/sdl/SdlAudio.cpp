/*
 * Provides the single SDL audio platform, whose outputs open the default playback device as 16-bit
 * stereo. Those outputs pull samples from the caller's callback on SDL's audio thread. Open
 * records the rate and block size SDL granted, which the getters report. Start unpauses the
 * device. Startup must have succeeded first, since SDL cannot open a device without its audio
 * subsystem.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <utility>

#include "sound/AudioPlatform.h"

namespace {

class CSdlAudioOutput : public IAudioOutput {
public:
    // Closing the device stops SDL's calls to Fill, which points at this object.
    ~CSdlAudioOutput() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
    }

    bool Open(int sampleRate, Callback callback) override {
        // Stored before opening, because Fill reaches it through userdata once the device runs.
        callback_ = std::move(callback);
        SDL_AudioSpec wanted{};
        SDL_AudioSpec own{};
        // The default device's own rate wins; sampleRate is used only when that query fails or
        // reports no rate. For example, a 48000 device with 44100 asked gives 48000.
        wanted.freq = SDL_GetDefaultAudioInfo(nullptr, &own, 0) == 0 && own.freq > 0 ? own.freq : sampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &CSdlAudioOutput::Fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // The mix runs at the device's rate, so that SDL never resamples it
        // again; format and block size stay ours.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        // These are the values SDL granted; on a failed open they stay at obtained's zeros and
        // Open returns false.
        sampleRate_ = obtained.freq;
        periodFrames_ = obtained.samples;
        return device_ != 0;
    }

    int GetSampleRate() const override { return sampleRate_; }
    int GetPeriodFrames() const override { return periodFrames_; }
    // SDL raises its own audio thread the same way; a refusal leaves the
    // thread as it was.
    void PrioritiseCallingThread() override { SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL); }

    bool Start() override {
        SDL_PauseAudioDevice(device_, 0);
        // True only when the device is actually playing, so a device that failed to open reads
        // false.
        return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
    }

private:
    // Runs on SDL's audio thread.
    static void Fill(void* self, Uint8* stream, int bytes) {
        auto* output = static_cast<CSdlAudioOutput*>(self);
        // One stereo 16-bit frame is 4 bytes, so a 4096-byte block is 1024 frames.
        output->callback_(reinterpret_cast<int16_t*>(stream), bytes / 4);
    }

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
    int periodFrames_ = 0;
    Callback callback_;
};

class CSdlAudioPlatform : public IAudioPlatform {
public:
    bool Startup() override { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
    void Shutdown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    std::unique_ptr<IAudioOutput> CreateOutput() override { return std::make_unique<CSdlAudioOutput>(); }
};

} // namespace

IAudioPlatform& SdlAudioPlatform() {
    // Created on first call; every caller shares this one instance.
    static CSdlAudioPlatform platform;
    return platform;
}
