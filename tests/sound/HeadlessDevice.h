#pragma once
#include <cstdint>
#include <vector>

#include "sound/SoundDevice.h"

// A headless device held for one test: the test's own sound user.
class HeadlessDevice {
public:
    explicit HeadlessDevice(int sampleRate = 44100) {
        UseHeadlessSoundDevice(true, sampleRate);
        AddSoundUser();
    }
    ~HeadlessDevice() {
        ReleaseSoundUser();
        UseHeadlessSoundDevice(false);
    }
    HeadlessDevice(const HeadlessDevice&) = delete;
    HeadlessDevice& operator=(const HeadlessDevice&) = delete;

    CDirectSound& Device() { return *GetDirectSound(); }
    // The next `frames` stereo frames of the mix.
    std::vector<int16_t> Render(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        Device().Render(out.data(), frames);
        return out;
    }
};
