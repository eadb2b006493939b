#include "sound/StreamSound.h"

#include <cstdlib>

#include "data/ErrorLog.h"

namespace {

constexpr int kEndWindowMs = 200;
constexpr int kStopWindowMs = 100;

} // namespace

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
    totalWritten_ = 0;
    opened_ = reader_ != nullptr;
    return opened_;
}

void CStreamSound::Play() {
    Stop();
    if (!opened_ || device_ == nullptr) {
        return;
    }
    // A fresh reader, so that playback always counts from the file's start.
    reader_ = factory_->CreateReader(name_);
    if (reader_ == nullptr) {
        opened_ = false;
        return;
    }
    reader_->SetLoop(loop_);
    finished_ = false;
    if (device_->IsHeadless()) {
        if (!Prepare()) {
            Finish();
            return;
        }
        StartBuffer();
        polled_ = true;
        device_->AddPollClient(this);
        return;
    }
    started_ = false;
    if (CreateThread() != 0) {
        Finish();
        return;
    }
    std::unique_lock wait(startLock_);
    startSignal_.wait(wait, [this] { return started_; });
}

void CStreamSound::ThreadProc() {
    if (!Prepare()) {
        SignalStarted();
        Finish();
        return;
    }
    StartBuffer();
    SignalStarted();
    while (IsThreadValid() && phase_ != Phase::kDone) {
        // Sleeps on the stop event whenever there was nothing to refill.
        if (!Advance()) {
            WaitStopEvent(CDirectSound::kPollMilliseconds);
        }
    }
    helper_->GetBuffer().Stop();
    Finish();
}

void CStreamSound::Poll() {
    Advance();
    if (phase_ == Phase::kDone) {
        helper_->GetBuffer().Stop();
        Finish();
    }
}

bool CStreamSound::Prepare() {
    if (!opened_) {
        return false;
    }
    if (helper_ == nullptr) {
        helper_ = std::make_unique<StreamSoundHelper>();
        helper_->SetReader(reader_.get());
        if (!helper_->CreateBuffer(kBufferSeconds)) {
            helper_.reset();
            opened_ = false;
            return false;
        }
        helper_->GetBuffer().SetVolume(volume_);
        helper_->GetBuffer().SetFrequency(frequency_);
    }
    std::lock_guard guard(lock_);
    helper_->SetReader(reader_.get());
    helper_->GetBuffer().SetCurrentPosition(0);
    lastWrite_ = 0;
    helper_->Reset(reader_->MsToBytes(startPos_));
    const uint32_t blockAlign = static_cast<uint32_t>(reader_->GetFormat().BlockAlign());
    const uint32_t fill = helper_->GetBufferSize() / 8 * 7 / blockAlign * blockAlign;
    uint32_t written = helper_->Update(fill);
    if (written < fill) {
        written += helper_->Update(0);
    }
    totalWritten_ = written;
    return true;
}

void CStreamSound::StartBuffer() {
    helper_->GetBuffer().Play(true);
    length_ = reader_->GetLength();
    phase_ = Phase::kStreaming;
    playing_ = true;
}

bool CStreamSound::Advance() {
    if (phase_ == Phase::kStreaming) {
        bool moved = false;
        bool ended = false;
        {
            std::lock_guard guard(lock_);
            ended = Pump(moved);
        }
        if (ended && IsNearEnd(kEndWindowMs)) {
            phase_ = Phase::kDraining;
        }
        return moved;
    }
    if (phase_ == Phase::kDraining && IsNearEnd(kStopWindowMs)) {
        phase_ = Phase::kDone;
    }
    return false;
}

bool CStreamSound::Pump(bool& moved) {
    uint32_t play = 0;
    uint32_t write = 0;
    helper_->GetBuffer().GetCurrentPosition(&play, &write);
    moved = write != lastWrite_;
    if (!moved) {
        return false;
    }
    const uint32_t size = helper_->GetBufferSize();
    const uint32_t advanced = (write + size - lastWrite_) % size;
    const uint32_t room = (play + size - helper_->GetWriteOffset()) % size;
    lastWrite_ = write;
    const uint32_t written = helper_->Update(std::min(advanced, room));
    totalWritten_ += written;
    return written == 0 && !loop_;
}

bool CStreamSound::IsNearEnd(int milliseconds) { return std::abs(length_ - GetCurrentPos()) <= milliseconds; }

void CStreamSound::Finish() {
    if (polled_) {
        device_->RemovePollClient(this);
        polled_ = false;
    }
    phase_ = Phase::kDone;
    finished_ = true;
    playing_ = false;
}

void CStreamSound::SignalStarted() {
    std::lock_guard guard(startLock_);
    started_ = true;
    startSignal_.notify_all();
}

void CStreamSound::Stop() {
    StopThread();
    if (helper_ != nullptr) {
        helper_->GetBuffer().Stop();
    }
    Finish();
    helper_.reset();
}

void CStreamSound::Close() {
    Stop();
    reader_.reset();
    opened_ = false;
}

int CStreamSound::GetFrequency() {
    return helper_ != nullptr ? helper_->GetBuffer().GetFrequency() : frequency_;
}

int CStreamSound::SetFrequency(int hz) {
    if (hz != 0 && (hz < 100 || hz > 100000)) {
        return 1;
    }
    frequency_ = hz;
    return helper_ != nullptr ? helper_->GetBuffer().SetFrequency(hz) : 0;
}

int CStreamSound::GetLength() { return reader_ != nullptr ? reader_->GetLength() : -1; }

int CStreamSound::GetVolume() {
    if (helper_ == nullptr) {
        return volume_;
    }
    return helper_->GetBuffer().GetVolume();
}

int CStreamSound::SetVolume(int volume) {
    if (helper_ != nullptr && helper_->GetBuffer().SetVolume(volume) != 0) {
        ErrorLog("CStreamSound::SetVolume : the buffer refused %d", volume);
        return 1;
    }
    volume_ = volume;
    return 0;
}

int CStreamSound::GetCurrentPos() {
    std::lock_guard guard(lock_);
    if (helper_ == nullptr || reader_ == nullptr) {
        return startPos_;
    }
    uint32_t play = 0;
    helper_->GetBuffer().GetCurrentPosition(&play, nullptr);
    const uint32_t size = helper_->GetBufferSize();
    uint32_t queued = (helper_->GetWriteOffset() + size - play) % size;
    if (queued == 0) {
        if (finished_) {
            return startPos_;
        }
        queued = size;
    }
    const int64_t dataSize = reader_->GetSize();
    if (dataSize == 0) {
        return 0;
    }
    const int64_t played = static_cast<int64_t>(totalWritten_ + reader_->MsToBytes(startPos_)) - queued;
    return reader_->BytesToMs(static_cast<uint64_t>((played % dataSize + dataSize) % dataSize));
}

SoundBufferFormat CStreamSound::GetFormat() {
    return reader_ != nullptr ? reader_->GetFormat() : SoundBufferFormat{};
}

void CStreamSound::SetLoop(bool loop) {
    std::lock_guard guard(lock_);
    loop_ = loop;
    if (reader_ != nullptr) {
        reader_->SetLoop(loop);
    }
}
