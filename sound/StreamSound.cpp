#include "sound/StreamSound.h"

#include <algorithm>

#include "data/ErrorLog.h"

namespace {

constexpr uint32_t kFillPieces = 16;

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
    finished_ = false;
    playing_ = true;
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
    if (CreateThread() != 0) {
        Finish();
    }
}

void CStreamSound::ThreadProc() {
    if (!Prepare()) {
        Finish();
        return;
    }
    StartBuffer();
    while (IsThreadValid() && phase_ != Phase::kDone) {
        // Sleeps on the stop event whenever there was nothing to refill.
        if (!Advance()) {
            WaitStopEvent(CDirectSound::kPollMilliseconds);
        }
    }
    if (phase_ == Phase::kDone) {
        Finish();
    }
}

void CStreamSound::Poll() {
    Advance();
    if (phase_ == Phase::kDone) {
        Finish();
    }
}

// A fresh reader, so that playback always counts from the file's start.
bool CStreamSound::Prepare() {
    std::unique_ptr<IPCMReader> reader = factory_->CreateReader(name_);
    if (reader == nullptr) {
        return false;
    }
    reader->SetLoop(loop_);
    auto helper = std::make_unique<StreamSoundHelper>();
    helper->SetReader(reader.get());
    if (!helper->CreateBuffer(kBufferSeconds)) {
        return false;
    }
    helper->Reset(reader->MsToBytes(startPos_));
    const uint32_t blockAlign = static_cast<uint32_t>(reader->GetFormat().BlockAlign());
    const uint32_t fill = helper->GetBufferSize() / 8 * 7 / blockAlign * blockAlign;
    // In pieces, so that a Stop meanwhile (a quick change of tune) waits for
    // one piece at most, not for seconds of decoding.
    const uint32_t piece = std::max(fill / kFillPieces / blockAlign * blockAlign, blockAlign);
    uint32_t written = 0;
    while (written < fill) {
        if (!device_->IsHeadless() && !IsThreadValid()) {
            return false;
        }
        const uint32_t got = helper->Update(std::min(piece, fill - written));
        written += got;
        if (got == 0) {
            written += helper->Update(0);
            break;
        }
    }
    std::lock_guard guard(lock_);
    helper->GetBuffer().SetVolume(volume_);
    helper->GetBuffer().SetFrequency(frequency_);
    playReader_ = std::move(reader);
    helper_ = std::move(helper);
    lastWrite_ = 0;
    totalWritten_ = written;
    return true;
}

void CStreamSound::StartBuffer() {
    length_ = playReader_->GetLength();
    phase_ = Phase::kStreaming;
    helper_->GetBuffer().Play(true);
}

bool CStreamSound::Advance() {
    if (phase_ == Phase::kStreaming) {
        bool moved = false;
        std::lock_guard guard(lock_);
        if (Pump(moved)) {
            // The ring plays up to where the data ends, and not beyond.
            helper_->GetBuffer().StopAt(helper_->GetWriteOffset());
            phase_ = Phase::kDraining;
        }
        return moved;
    }
    if (phase_ == Phase::kDraining && !helper_->GetBuffer().IsPlaying()) {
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

void CStreamSound::Finish() {
    if (polled_) {
        device_->RemovePollClient(this);
        polled_ = false;
    }
    phase_ = Phase::kDone;
    finished_ = true;
    playing_ = false;
}

void CStreamSound::Stop() {
    StopThread();
    Finish();
    std::lock_guard guard(lock_);
    if (helper_ != nullptr) {
        device_->RetireBuffer(helper_->TakeBuffer());
        helper_.reset();
    }
    playReader_.reset();
}

void CStreamSound::Close() {
    Stop();
    reader_.reset();
    opened_ = false;
}

int CStreamSound::GetFrequency() {
    std::lock_guard guard(lock_);
    return helper_ != nullptr ? helper_->GetBuffer().GetFrequency() : frequency_;
}

int CStreamSound::SetFrequency(int hz) {
    if (hz != 0 && (hz < 100 || hz > 100000)) {
        return 1;
    }
    std::lock_guard guard(lock_);
    frequency_ = hz;
    return helper_ != nullptr ? helper_->GetBuffer().SetFrequency(hz) : 0;
}

int CStreamSound::GetLength() { return reader_ != nullptr ? reader_->GetLength() : -1; }

int CStreamSound::GetVolume() {
    std::lock_guard guard(lock_);
    if (helper_ == nullptr) {
        return volume_;
    }
    return helper_->GetBuffer().GetVolume();
}

int CStreamSound::SetVolume(int volume) {
    std::lock_guard guard(lock_);
    if (helper_ != nullptr && helper_->GetBuffer().SetVolume(volume) != 0) {
        ErrorLog("CStreamSound::SetVolume : the buffer refused %d", volume);
        return 1;
    }
    volume_ = volume;
    return 0;
}

int CStreamSound::GetCurrentPos() {
    std::lock_guard guard(lock_);
    if (helper_ == nullptr) {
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
    const int64_t dataSize = playReader_->GetSize();
    if (dataSize == 0) {
        return 0;
    }
    const int64_t played = static_cast<int64_t>(totalWritten_ + playReader_->MsToBytes(startPos_)) - queued;
    return playReader_->BytesToMs(static_cast<uint64_t>((played % dataSize + dataSize) % dataSize));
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
    if (playReader_ != nullptr) {
        playReader_->SetLoop(loop);
    }
}
