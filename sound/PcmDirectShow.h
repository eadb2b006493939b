#pragma once
#include "sound/DecodedReader.h"

// Any other audio file the decoding library reads by name (Ogg Vorbis, FLAC,
// Opus, ...). Wave and MPEG files are left to the other readers, which also
// find them in archives.
class PcmDirectShow : public CDecodedReader {
public:
    bool Open(const std::string& name) override;
};
