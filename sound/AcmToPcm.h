#pragma once
#include <memory>

#include "sound/DecodedReader.h"
#include "sound/SoundSource.h"

// Compressed wave data (ADPCM, mu-law, A-law, MPEG in a wave file) and MPEG
// audio files, decoded to 16-bit PCM as the stream asks for it. Plain PCM is
// the raw reader's.
class AcmToPcm : public CDecodedReader {
public:
    bool Open(const std::string& name) override;

private:
    std::unique_ptr<ISoundSource> source_;
};
