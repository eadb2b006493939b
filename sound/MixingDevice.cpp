/*
 * Mixes every source through one CSoundMixer and delivers the mix in one of two ways. Either a
 * platform output's callback pulls interleaved 16-bit stereo from the mixer, or, when headless,
 * Render pulls it and polls the registered clients once every kPollMilliseconds of audio. The
 * constructor starts the platform and calls Initialize. The destructor joins the worker threads,
 * waits for running fades, drops the output and only then shuts the platform down.
 */
#include "sound/MixingDevice.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "data/ErrorLog.h"
#include "sound/SoundBuffer.h"

CMixingDevice::CMixingDevice(IAudioPlatform* platform, bool headless, int sampleRate)
    : platform_(platform), headless_(headless), mixer_(sampleRate) {
    // Startup is tried only for a non-headless device with a platform, and the destructor calls
    // Shutdown only when this succeeded, so the two calls always come in pairs.
    platformReady_ = !headless_ && platform_ != nullptr && platform_->Startup();
    Initialize();
}

CMixingDevice::~CMixingDevice() {
    // The stream threads retire their buffers as they end: first them, then the fades.
    workers_.JoinAll();
    WaitForFades();
    output_.reset();
    if (platformReady_) {
        platform_->Shutdown();
    }
}

int CMixingDevice::Initialize() {
    // Dropping any earlier output first means a failed re-initialisation leaves no output, so
    // IsReady turns false for a non-headless device.
    output_.reset();
    if (headless_) {
        return 0;
    }
    if (!platformReady_) {
        ErrorLog("CDirectSound::CoInitializeに失敗");
        return 1;
    }
    std::unique_ptr<IAudioOutput> output = platform_->CreateOutput();
    if (output == nullptr) {
        ErrorLog("CDirectSound objectの作成に失敗");
        return 2;
    }
    // The output fills its buffer straight from the mixer, one call per period of stereo frames.
    if (!output->Open(mixer_.GetSampleRate(), [this](int16_t* out, int frames) { mixer_.Mix(out, frames); })) {
        ErrorLog("CDirectSound::Initializeに失敗");
        return 3;
    }
    // Nothing is mixed before Start, and nothing made yet knows the rate.
    mixer_.SetSampleRate(output->GetSampleRate());
    if (!output->Start()) {
        ErrorLog("CDirectSoundの初期化エラー。SetCooperativeLevelの失敗");
        return 4;
    }
    output_ = std::move(output);
    return 0;
}

void CMixingDevice::WaitForFades() {
    constexpr int kLongestWaitMs = 200;
    // Sleeps in 1 ms steps, at most 200 times, and only while an output exists, so a headless
    // device returns at once.
    for (int waited = 0; output_ != nullptr && mixer_.IsFading() && waited < kLongestWaitMs; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CMixingDevice::PrioritiseCallingThread() {
    if (output_ != nullptr) {
        output_->PrioritiseCallingThread();
    }
}

std::unique_ptr<CSoundBuffer> CMixingDevice::CreateSoundBuffer(const SoundBufferFormat& format, uint32_t bytes) {
    // Rejects unsupported formats and sizes below one block; with a block align of 4, a request of
    // 3 bytes gets null.
    if (!format.IsSupported() || bytes < static_cast<uint32_t>(format.BlockAlign())) {
        return nullptr;
    }
    mixer_.FreeRetired();
    return std::make_unique<CSoundBuffer>(&mixer_, format, bytes);
}

bool CMixingDevice::Render(int16_t* out, int frames) {
    if (!headless_) {
        return false;
    }
    // Kept at least 1: a poll interval of 0 frames would make each block empty and the loop below
    // would never end.
    const int pollFrames = std::max(1, mixer_.GetSampleRate() * kPollMilliseconds / 1000);
    while (frames > 0) {
        // framesToPoll_ carries over between calls, so polling follows audio time however the
        // caller splits it. With 441 frames per poll and two calls of 300, the clients are polled
        // at the start and again partway through the second call.
        if (framesToPoll_ == 0) {
            PollClients();
            framesToPoll_ = pollFrames;
        }
        const int block = std::min(frames, framesToPoll_);
        mixer_.Mix(out, block);
        out += 2 * block;
        frames -= block;
        framesToPoll_ -= block;
    }
    return true;
}

void CMixingDevice::AddPollClient(IPollClient* client) {
    // Only a headless device ever polls, so only it keeps clients; a client already listed is not
    // added twice.
    if (headless_ && std::find(pollClients_.begin(), pollClients_.end(), client) == pollClients_.end()) {
        pollClients_.push_back(client);
    }
}

void CMixingDevice::RemovePollClient(IPollClient* client) {
    // The entry is nulled rather than erased, so the index loop in PollClients stays valid when a
    // client removes itself during Poll.
    std::replace(pollClients_.begin(), pollClients_.end(), client, static_cast<IPollClient*>(nullptr));
}

// Clients may remove themselves while polled: removal leaves a hole that is
// swept out afterwards.
void CMixingDevice::PollClients() {
    for (size_t i = 0; i < pollClients_.size(); ++i) {
        if (pollClients_[i] != nullptr) {
            pollClients_[i]->Poll();
        }
    }
    pollClients_.erase(std::remove(pollClients_.begin(), pollClients_.end(), nullptr), pollClients_.end());
}
