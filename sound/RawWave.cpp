/*
 * Opens a wave or MPEG source and hands out its bytes unchanged as PCM, restarting the source at
 * its end when looping.
 */
#include "sound/RawWave.h"

#include <utility>

#include "sound/MmioFile.h"
#include "sound/Mp3File.h"

// MmioFile is tried first, and the same name is tried as Mp3File only when that fails; null means
// neither opened it.
std::unique_ptr<ISoundSource> OpenSoundSource(const std::string& name) {
    std::unique_ptr<ISoundSource> source = std::make_unique<MmioFile>();
    if (source->Open(name)) {
        return source;
    }
    source = std::make_unique<Mp3File>();
    return source->Open(name) ? std::move(source) : nullptr;
}

bool RawWave::Open(const std::string& name) {
    source_ = OpenSoundSource(name);
    // A source whose format is not playable PCM is dropped, so source_ is null after any failed
    // Open.
    if (source_ == nullptr || !source_->GetFormat().IsPlayablePcm()) {
        source_.reset();
        return false;
    }
    format_ = source_->GetFormat().ToBufferFormat();
    return true;
}

uint32_t RawWave::Read(void* buffer, uint32_t bytes) {
    uint32_t done = source_->Read(buffer, bytes);
    // The source wraps once per call: if the read after Reset also comes up short, the short count
    // is returned.
    if (done < bytes && loop_) {
        source_->Reset();
        done += source_->Read(static_cast<uint8_t*>(buffer) + done, bytes - done);
    }
    return done;
}

bool RawWave::SetPos(uint32_t byteOffset) {
    // Seek counts from the current place, so Reset first makes the offset count from the start of
    // the data.
    source_->Reset();
    return source_->Seek(byteOffset);
}

bool RawWave::SetLoop(bool loop) { return std::exchange(loop_, loop); }
