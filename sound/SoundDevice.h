#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class CSoundBuffer;
struct SoundBufferFormat;

// Something the device mixes besides its streaming buffers (the MIDI
// synthesiser). Called from the audio thread, or from Render when headless.
class ISampleSource {
public:
    virtual ~ISampleSource() = default;
    // Adds `frames` interleaved stereo frames at `sampleRate` Hz into `mix`
    // (full scale is +-1.0).
    virtual void MixInto(float* mix, int frames, int sampleRate) = 0;
};

// Work that a real device leaves to a thread of its own (a stream's refill)
// and a headless device runs inside Render instead, at a fixed interval of
// rendered time, so that tests see it at exact sample positions.
class IPollClient {
public:
    virtual ~IPollClient() = default;
    virtual void Poll() = 0;
};

// The one audio output of the process: a mixer of streaming buffers and
// sample sources over the platform's audio device, or pulled by the caller
// when headless (tests and tools: no thread, no real time).
class CDirectSound {
public:
    // Rendered time between two polls of a headless device.
    static constexpr int kPollMilliseconds = 50;

    // The sample rate of the mix: the output device's own rate, or the
    // fixed rate of a headless device.
    virtual int GetSampleRate() const = 0;
    // The frames the output's callback asks for at a time; 0 when headless.
    virtual int GetPeriodFrames() const = 0;
    // Gives the calling thread the audio thread's priority (for a thread
    // that renders what the callback plays); nothing when headless.
    virtual void PrioritiseCallingThread() = 0;
    // A streaming buffer of the given PCM format and ring size; null when the
    // format is not supported or the size holds no frame. The buffer leaves
    // the mix when destroyed; the device must outlive it.
    virtual std::unique_ptr<CSoundBuffer> CreateSoundBuffer(const SoundBufferFormat& format, uint32_t bytes) = 0;
    // The buffer fades out over 25 ms of the mix, leaves it on the audio
    // thread and is freed later on the caller's thread.
    virtual void RetireBuffer(std::unique_ptr<CSoundBuffer> buffer) = 0;
    // The source is mixed from the next block on until removed; both are
    // safe against a concurrent mix (removal waits for a running block).
    virtual void AddSource(ISampleSource* source) = 0;
    virtual void RemoveSource(ISampleSource* source) = 0;
    // An added source fades out over 25 ms, leaves the mix and is freed later.
    virtual void RetireSource(std::unique_ptr<ISampleSource> source) = 0;
    // Runs `work` on a thread of its own that nobody waits for, except the
    // device before it closes: the work may use the device to its end, but
    // no device user's lock (GetDirectSound and the like). False when no
    // thread could be started.
    virtual bool StartWorker(std::function<void()> work) = 0;
    // Headless only: mixes the next `frames` stereo frames into `out`
    // (interleaved 16-bit), polling the clients every kPollMilliseconds of
    // output, first at the start of each poll interval. False on a device
    // with its own audio thread.
    virtual bool Render(int16_t* out, int frames) = 0;
    virtual bool IsHeadless() const = 0;
    // Headless only (ignored otherwise); a client may remove itself in Poll.
    virtual void AddPollClient(IPollClient* client) = 0;
    virtual void RemovePollClient(IPollClient* client) = 0;
    virtual ~CDirectSound() = default;
};

// Reference-counted process-wide device: the first user opens it, the last
// closes it. GetDirectSound is null when no device could be opened; callers
// then stay silent.
void AddSoundUser();
void ReleaseSoundUser();
CDirectSound* GetDirectSound();
// Before the first user: make the next device headless (for tests and tools).
void UseHeadlessSoundDevice(bool headless, int sampleRate = 44100);
