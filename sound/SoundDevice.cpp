/*
 * Keeps the process's one mixing device in a function-local singleton that the first AddSoundUser
 * opens and the last ReleaseSoundUser destroys. Every entry point takes the singleton's mutex, so
 * the headless flag, rate and platform set beforehand are the ones the device is built with.
 */
#include "sound/SoundDevice.h"

#include <memory>
#include <mutex>

#include "sound/MixingDevice.h"

namespace {

struct DeviceSingleton {
    std::mutex lock;
    std::unique_ptr<CMixingDevice> device;
    int users = 0;
    bool headless = false;
    int sampleRate = 44100;
    IAudioPlatform* platform = nullptr;
};

DeviceSingleton& Singleton() {
    static DeviceSingleton singleton;
    return singleton;
}

} // namespace

void AddSoundUser() {
    DeviceSingleton& s = Singleton();
    std::lock_guard guard(s.lock);
    // The post-increment means only the call that takes the count from 0 to 1 opens the device.
    if (s.users++ == 0) {
        s.device = std::make_unique<CMixingDevice>(s.platform, s.headless, s.sampleRate);
    }
}

void ReleaseSoundUser() {
    DeviceSingleton& s = Singleton();
    std::lock_guard guard(s.lock);
    // Checking for a count above 0 keeps an unmatched release from taking the count negative.
    if (s.users > 0 && --s.users == 0) {
        s.device.reset();
    }
}

CDirectSound* GetDirectSound() {
    DeviceSingleton& s = Singleton();
    std::lock_guard guard(s.lock);
    // A device that exists but is not ready reads as null, the same as no device.
    return s.device != nullptr && s.device->IsReady() ? s.device.get() : nullptr;
}

void UseHeadlessSoundDevice(bool headless, int sampleRate) {
    DeviceSingleton& s = Singleton();
    std::lock_guard guard(s.lock);
    s.headless = headless;
    s.sampleRate = sampleRate;
}

void SetAudioPlatform(IAudioPlatform* platform) {
    DeviceSingleton& s = Singleton();
    std::lock_guard guard(s.lock);
    s.platform = platform;
}

IAudioPlatform* GetAudioPlatform() {
    DeviceSingleton& s = Singleton();
    std::lock_guard guard(s.lock);
    return s.platform;
}
