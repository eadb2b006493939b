#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ThreadReaper.h"
#include "sound/AudioPlatform.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundMixer.h"

// The device over our own mixer: on the platform's audio output, or headless
// and pulled by Render.
class CMixingDevice : public CDirectSound {
public:
    // A device on `platform` (may be null) or, when headless, on none.
    CMixingDevice(IAudioPlatform* platform, bool headless, int sampleRate);
    ~CMixingDevice() override;

    // 0 ready; 1 the audio system could not be started; 2 no output object;
    // 3 no default output device; 4 the device would not start.
    int Initialize();
    bool IsReady() const { return headless_ || output_ != nullptr; }

    int GetSampleRate() const override { return mixer_.GetSampleRate(); }
    int GetPeriodFrames() const override { return output_ != nullptr ? output_->GetPeriodFrames() : 0; }
    void PrioritiseCallingThread() override;
    std::unique_ptr<CSoundBuffer> CreateSoundBuffer(const SoundBufferFormat& format, uint32_t bytes) override;
    void AddSource(ISampleSource* source) override { mixer_.AddSource(source); }
    void RemoveSource(ISampleSource* source) override { mixer_.RemoveSource(source); }
    void RetireBuffer(std::unique_ptr<CSoundBuffer> buffer) override { mixer_.Retire(std::move(buffer)); }
    void RetireSource(std::unique_ptr<ISampleSource> source) override { mixer_.RetireSource(std::move(source)); }
    bool StartWorker(std::function<void()> work) override { return workers_.Start(std::move(work)); }
    bool Render(int16_t* out, int frames) override;
    bool IsHeadless() const override { return headless_; }
    void AddPollClient(IPollClient* client) override;
    void RemovePollClient(IPollClient* client) override;

private:
    void PollClients();
    // A real device plays the fades still running before it closes.
    void WaitForFades();

    IAudioPlatform* platform_;
    bool headless_;
    bool platformReady_ = false;
    CSoundMixer mixer_;
    std::unique_ptr<IAudioOutput> output_;
    std::vector<IPollClient*> pollClients_;
    int framesToPoll_ = 0;
    CThreadReaper workers_;
};
