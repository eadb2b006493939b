#pragma once
#include "sound/DecodedReader.h"

// Any other audio file the decoding library reads by name (Ogg Vorbis, FLAC,
// Opus, ...). Wave and MPEG files our own parsers take are left to the other
// readers, which also find them in archives; one they refuse gets its chance
// here.
class PcmDirectShow : public CDecodedReader {
public:
    bool Open(const std::string& name) override;
};
