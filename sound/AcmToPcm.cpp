/*
 * Opens a sound file for decoding when its data is not PCM the buffers can play. MPEG audio goes
 * to mpg123, everything else to libsndfile, and the decoder is handed to CDecodedReader through
 * Accept. Playable PCM and files that fail to open are refused, leaving no source behind.
 */
#include "sound/AcmToPcm.h"

#include "data/ErrorLog.h"
#include "sound/Mpg123Decoder.h"
#include "sound/RawWave.h"
#include "sound/SndfileDecoder.h"

namespace {

constexpr uint16_t kMpeg = 0x50;

std::unique_ptr<IPcmDecoder> OpenDecoder(ISoundSource& source) {
    const uint16_t tag = source.GetFormat().formatTag;
    if (tag == WaveFormat::kMpegLayer3 || tag == kMpeg) {
        auto decoder = std::make_unique<Mpg123Decoder>();
        return decoder->Open(source) ? std::move(decoder) : nullptr;
    }
    auto decoder = std::make_unique<SndfileDecoder>();
    return decoder->OpenSource(source) ? std::move(decoder) : nullptr;
}

} // namespace

bool AcmToPcm::Open(const std::string& name) {
    source_ = OpenSoundSource(name);
    // Playable PCM is refused here so that the raw reader handles it.
    if (source_ == nullptr || source_->GetFormat().IsPlayablePcm()) {
        source_.reset();
        return false;
    }
    std::unique_ptr<IPcmDecoder> decoder = OpenDecoder(*source_);
    if (decoder == nullptr) {
        ErrorLog("AcmToPcm::Open : no decoder for format 0x%x", source_->GetFormat().formatTag);
        source_.reset();
        return false;
    }
    return Accept(std::move(decoder));
}
