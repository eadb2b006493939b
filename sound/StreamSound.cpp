/*
 * Plays a music file through CStreamPlay objects, one for each Play, and keeps an opened reader of
 * its own only for the file's length, format and loop flag. On a real device, Play hands the play
 * to a worker thread. On a headless device, Play starts it at once and Poll then refills it.
 * Settings made while nothing plays are kept in fields and passed to the next play's Setup; while
 * a play lives, queries go to it.
 */
#include "sound/StreamSound.h"

#include "data/ErrorLog.h"

CStreamSound::CStreamSound() {
    AddSoundUser();
    device_ = GetDirectSound();
}

CStreamSound::~CStreamSound() {
    Close();
    ReleaseSoundUser();
}

bool CStreamSound::Open(const std::string& name, bool loop) {
    Stop();
    loop_ = loop;
    name_ = name;
    reader_ = factory_->CreateReader(name);
    if (reader_ != nullptr) {
        reader_->SetLoop(loop);
    }
    opened_ = reader_ != nullptr;
    return opened_;
}

void CStreamSound::Play() {
    Stop();
    if (!opened_ || device_ == nullptr) {
        return;
    }
    play_ = std::make_shared<CStreamPlay>(
        *device_, CStreamPlay::Setup{name_, factory_, loop_, startPos_, volume_, frequency_});
    // Headless, Start fills and starts the ring here on the caller's thread, and only then does
    // the device poll this object, one refill round per poll.
    if (device_->IsHeadless()) {
        if (!play_->Start()) {
            play_->Release();
            return;
        }
        polled_ = true;
        device_->AddPollClient(this);
        return;
    }
    // The thread holds the play, so that the play lives as long as its work.
    if (!device_->StartWorker([play = play_] { play->Run(); })) {
        // No thread took the play, so it is released here.
        play_->Release();
    }
}

void CStreamSound::Poll() {
    play_->Advance();
    if (play_->IsDone()) {
        play_->Release();
        StopPolling();
    }
}

void CStreamSound::StopPolling() {
    if (polled_) {
        device_->RemovePollClient(this);
        polled_ = false;
    }
}

void CStreamSound::Stop() {
    if (play_ == nullptr) {
        return;
    }
    play_->Stop();
    // Headless, no thread will see the stop, so the play is released here; on a real device the
    // play's own thread releases it.
    if (polled_) {
        play_->Release();
        StopPolling();
    }
    play_.reset();
}

void CStreamSound::Close() {
    Stop();
    reader_.reset();
    opened_ = false;
}

int CStreamSound::GetFrequency() { return play_ != nullptr ? play_->GetFrequency() : frequency_; }

int CStreamSound::SetFrequency(int hz) {
    // For example, 50 or 200000 returns 1 and changes nothing, while 0 or 44100 is kept for later
    // plays even when nothing plays now.
    if (hz != 0 && (hz < 100 || hz > 100000)) {
        return 1;
    }
    frequency_ = hz;
    return play_ != nullptr ? play_->SetFrequency(hz) : 0;
}

int CStreamSound::GetLength() { return reader_ != nullptr ? reader_->GetLength() : -1; }

int CStreamSound::GetVolume() { return play_ != nullptr ? play_->GetVolume() : volume_; }

int CStreamSound::SetVolume(int volume) {
    // The volume is kept only when no play exists or the play accepted it.
    if (play_ != nullptr && play_->SetVolume(volume) != 0) {
        ErrorLog("CStreamSound::SetVolume : the buffer refused %d", volume);
        return 1;
    }
    volume_ = volume;
    return 0;
}

// A finished play rests where the caller placed it.
int CStreamSound::GetCurrentPos() { return IsPlay() ? play_->GetCurrentPos() : startPos_; }

SoundBufferFormat CStreamSound::GetFormat() {
    return reader_ != nullptr ? reader_->GetFormat() : SoundBufferFormat{};
}

void CStreamSound::SetLoop(bool loop) {
    loop_ = loop;
    if (reader_ != nullptr) {
        reader_->SetLoop(loop);
    }
    if (play_ != nullptr) {
        play_->SetLoop(loop);
    }
}
