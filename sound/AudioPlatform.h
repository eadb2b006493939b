#pragma once
#include <cstdint>
#include <functional>
#include <memory>

// An opened audio output of the platform: 16-bit stereo at the device's own
// rate, pulling its data from a callback on the platform's audio thread.
// Destroying it closes the device (after a running callback has returned).
class IAudioOutput {
public:
    using Callback = std::function<void(int16_t* out, int frames)>;
    virtual ~IAudioOutput() = default;
    // Opens the default output device at its own rate, or at `sampleRate`
    // when it has none of its own; false when there is no device.
    virtual bool Open(int sampleRate, Callback callback) = 0;
    // The rate the opened device runs at.
    virtual int GetSampleRate() const = 0;
    // The frames the opened device's callback asks for at a time.
    virtual int GetPeriodFrames() const = 0;
    // Gives the calling thread the priority of the device's own audio
    // thread, as far as the system allows: for a thread whose work the
    // callback plays, so that a busy machine starves neither.
    virtual void PrioritiseCallingThread() = 0;
    // Starts the callbacks; false when the device refuses.
    virtual bool Start() = 0;
};

// The platform's audio system, registered by the program at start-up (the
// sound code itself knows no platform). Without one there is no sound.
class IAudioPlatform {
public:
    virtual ~IAudioPlatform() = default;
    // Prepares the audio system for one device; false when it is unusable.
    virtual bool Startup() = 0;
    // Undoes a successful Startup.
    virtual void Shutdown() = 0;
    // Null when no output object can be made.
    virtual std::unique_ptr<IAudioOutput> CreateOutput() = 0;
};

// The platform the next device opens on (null: none, the device fails).
void SetAudioPlatform(IAudioPlatform* platform);
IAudioPlatform* GetAudioPlatform();
