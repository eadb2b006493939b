/*
 * Streams one file into a looping sound buffer on a worker thread. Run calls Start to decode a
 * first fill and begin playback, then Advance until the data has played out or Stop is called, and
 * finally Release hands the ring to the device to fade and free. Advance moves through streaming,
 * draining and done phases, topping the ring up as its write cursor moves. The fields other
 * threads read (buffer_, the shared offsets, volume and frequency) are guarded by lock_. Stop sets
 * stopped_ and wakes the worker's wait.
 */
#include "sound/StreamPlay.h"

#include <algorithm>
#include <chrono>

#include "sound/SoundBuffer.h"
#include "sound/SoundDevice.h"

namespace {

constexpr uint32_t kFillPieces = 16;

} // namespace

CStreamPlay::CStreamPlay(CDirectSound& device, Setup setup)
    : device_(device), setup_(std::move(setup)), loop_(setup_.loop), volume_(setup_.volume),
      frequency_(setup_.frequency) {}

CStreamPlay::~CStreamPlay() = default;

void CStreamPlay::Run() {
    // A Stop before Run means nothing opens, and Release runs on every path.
    if (!stopped_ && Start()) {
        while (!stopped_ && !IsDone()) {
            if (!Advance()) {
                // When nothing moved, the worker sleeps up to kPollMilliseconds or until Stop
                // wakes it.
                WaitForStop();
            }
        }
    }
    Release();
}

void CStreamPlay::WaitForStop() {
    std::unique_lock lock(lock_);
    // The predicate also catches a notify sent before the wait began.
    stopSignal_.wait_for(lock, std::chrono::milliseconds(CDirectSound::kPollMilliseconds),
                         [this] { return stopped_.load(); });
}

// A fresh reader, so that playback always counts from the file's start.
bool CStreamPlay::Start() {
    std::unique_ptr<IPCMReader> reader = setup_.factory->CreateReader(setup_.name);
    if (reader == nullptr) {
        return false;
    }
    reader->SetLoop(loop_);
    auto helper = std::make_unique<StreamSoundHelper>();
    helper->SetReader(reader.get());
    if (!helper->CreateBuffer(device_, kBufferSeconds)) {
        return false;
    }
    const uint32_t startBytes = reader->MsToBytes(setup_.startPos);
    helper->Reset(startBytes);
    const uint32_t blockAlign = static_cast<uint32_t>(reader->GetFormat().BlockAlign());
    // Fills 7/8 of the ring, rounded down to whole frames. For example, 176400 bytes with a block
    // of 4 gives 22050 × 7 = 154350, rounded down to 154348.
    const uint32_t fill = helper->GetBufferSize() / 8 * 7 / blockAlign * blockAlign;
    // In pieces, so that a stop meanwhile (a quick change of tune) ends the
    // fill after one piece, not after seconds of decoding.
    const uint32_t piece = std::max(fill / kFillPieces / blockAlign * blockAlign, blockAlign);
    uint32_t written = 0;
    while (written < fill) {
        if (stopped_) {
            return false;
        }
        const uint32_t got = helper->Update(std::min(piece, fill - written));
        written += got;
        if (got == 0) {
            written += helper->Update(0);
            break;
        }
    }
    // The members take ownership only here; an earlier return destroys the local reader and
    // helper.
    reader_ = std::move(reader);
    helper_ = std::move(helper);
    lastWrite_ = 0;
    totalWritten_ = written;
    phase_ = Phase::kStreaming;
    // Under the lock, so that a Stop either comes first and the ring never
    // plays, or finds it playing and fades it.
    std::lock_guard guard(lock_);
    if (stopped_) {
        return false;
    }
    CSoundBuffer& buffer = helper_->GetBuffer();
    buffer.SetVolume(volume_);
    // A new ring already plays at its format's rate; setting that again
    // would only make a converter, under the lock.
    if (frequency_ != 0) {
        buffer.SetFrequency(frequency_);
    }
    bytesPerSecond_ = reader_->GetFormat().AvgBytesPerSec();
    dataSize_ = reader_->GetSize();
    startBytes_ = startBytes;
    sharedWriteOffset_ = helper_->GetWriteOffset();
    sharedWritten_ = totalWritten_;
    buffer_ = &buffer;
    // The ring itself always loops; the end of the data is marked later with StopAt.
    buffer.Play(true);
    return true;
}

bool CStreamPlay::Advance() {
    if (phase_ == Phase::kStreaming) {
        bool moved = false;
        if (Pump(moved)) {
            // The ring plays up to where the data ends, and not beyond.
            helper_->GetBuffer().StopAt(helper_->GetWriteOffset());
            phase_ = Phase::kDraining;
        }
        return moved;
    }
    // Draining ends once the buffer has stopped at the offset given to StopAt.
    if (phase_ == Phase::kDraining && !helper_->GetBuffer().IsPlaying()) {
        phase_ = Phase::kDone;
    }
    return false;
}

bool CStreamPlay::Pump(bool& moved) {
    uint32_t play = 0;
    uint32_t write = 0;
    helper_->GetBuffer().GetCurrentPosition(&play, &write);
    // The write cursor is the play cursor, so an unchanged value means nothing has played since
    // the last pump.
    moved = write != lastWrite_;
    if (!moved) {
        return false;
    }
    const uint32_t size = helper_->GetBufferSize();
    // advanced is how far the cursor moved, modulo the ring: with a size of 1000, moving from 900
    // to 100 gives 200. room runs from the helper's write offset up to the play cursor. Writing
    // the smaller of the two keeps the writer behind the play cursor.
    const uint32_t advanced = (write + size - lastWrite_) % size;
    const uint32_t room = (play + size - helper_->GetWriteOffset()) % size;
    lastWrite_ = write;
    // loop_ is read once so that the reader and the end test see the same value.
    const bool loop = loop_;
    reader_->SetLoop(loop);
    const uint32_t written = helper_->Update(std::min(advanced, room));
    totalWritten_ += written;
    std::lock_guard guard(lock_);
    sharedWriteOffset_ = helper_->GetWriteOffset();
    sharedWritten_ = totalWritten_;
    // The data has ended only when nothing was written and the reader is not looping.
    return written == 0 && !loop;
}

void CStreamPlay::Release() {
    std::unique_ptr<CSoundBuffer> buffer;
    {
        // Clearing buffer_ under the lock makes Stop and the getters fall back to the stored
        // values before the ring is handed off. Retiring then happens outside the lock.
        std::lock_guard guard(lock_);
        buffer_ = nullptr;
        if (helper_ != nullptr) {
            buffer = helper_->TakeBuffer();
        }
    }
    if (buffer != nullptr) {
        device_.RetireBuffer(std::move(buffer));
    }
    helper_.reset();
    reader_.reset();
    phase_ = Phase::kDone;
    finished_ = true;
}

void CStreamPlay::Stop() {
    {
        std::lock_guard guard(lock_);
        stopped_ = true;
        if (buffer_ != nullptr) {
            // Fading under the lock means buffer_ cannot be released between the check and the
            // call.
            buffer_->FadeOut();
        }
    }
    stopSignal_.notify_all();
}

int CStreamPlay::GetCurrentPos() {
    std::lock_guard guard(lock_);
    if (buffer_ == nullptr) {
        return setup_.startPos;
    }
    uint32_t play = 0;
    buffer_->GetCurrentPosition(&play, nullptr);
    const uint32_t size = buffer_->GetSize();
    // queued is the bytes written but not yet played. An equal write offset and play cursor is
    // taken as a full ring.
    uint32_t queued = (sharedWriteOffset_ + size - play) % size;
    if (queued == 0) {
        queued = size;
    }
    if (dataSize_ == 0 || bytesPerSecond_ == 0) {
        return 0;
    }
    const int64_t played = static_cast<int64_t>(sharedWritten_ + startBytes_) - queued;
    // The position wraps within the data size, since a looping stream runs past it, and converts
    // to milliseconds. For example, 441000 bytes at 176400 bytes per second is 2500 ms.
    return static_cast<int>((played % dataSize_ + dataSize_) % dataSize_ * 1000 / bytesPerSecond_);
}

int CStreamPlay::SetVolume(int volume) {
    std::lock_guard guard(lock_);
    // The volume is kept only when the live buffer accepts it.
    if (buffer_ != nullptr && buffer_->SetVolume(volume) != 0) {
        return 1;
    }
    volume_ = volume;
    return 0;
}

int CStreamPlay::GetVolume() {
    std::lock_guard guard(lock_);
    return buffer_ != nullptr ? buffer_->GetVolume() : volume_;
}

int CStreamPlay::SetFrequency(int hz) {
    std::lock_guard guard(lock_);
    // The rate is stored for a ring that a later Start creates, which applies it when it is not 0.
    frequency_ = hz;
    return buffer_ != nullptr ? buffer_->SetFrequency(hz) : 0;
}

int CStreamPlay::GetFrequency() {
    std::lock_guard guard(lock_);
    return buffer_ != nullptr ? buffer_->GetFrequency() : frequency_;
}
