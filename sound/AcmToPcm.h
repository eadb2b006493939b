#pragma once
#include <memory>

#include "sound/DecodedReader.h"
#include "sound/SoundSource.h"

// Compressed wave data (ADPCM, mu-law, A-law, MPEG in a wave file), PCM the
// buffers cannot take as it is (24 or 32 bits, float) and MPEG audio files,
// decoded to 16-bit PCM as the stream asks for it. PCM the buffers play is
// the raw reader's.
class AcmToPcm : public CDecodedReader {
public:
    bool Open(const std::string& name) override;

private:
    std::unique_ptr<ISoundSource> source_;
};
