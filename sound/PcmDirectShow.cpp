/*
 * Opens a file by name through libsndfile, for the kinds of file the wave and MPEG readers do not
 * take.
 */
#include "sound/PcmDirectShow.h"

#include "sound/RawWave.h"
#include "sound/SndfileDecoder.h"

namespace {

// The longest name the platform's file functions took.
constexpr size_t kMaxName = 260;

bool IsOtherReadersKind(int major) {
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64 || major == SF_FORMAT_MPEG;
}

} // namespace

bool PcmDirectShow::Open(const std::string& name) {
    // Empty names and names longer than kMaxName are refused before libsndfile is asked.
    if (name.empty() || name.size() > kMaxName) {
        return false;
    }
    auto decoder = std::make_unique<SndfileDecoder>();
    // A wave or MPEG file is refused here only when OpenSoundSource can open it, which leaves it
    // to the other readers; if they refuse it, this reader keeps it.
    if (!decoder->OpenFile(name) || (IsOtherReadersKind(decoder->GetMajorFormat()) && OpenSoundSource(name) != nullptr)) {
        return false;
    }
    return Accept(std::move(decoder));
}
