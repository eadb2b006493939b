#pragma once
#include <memory>
#include <string>

#include "sound/PCMReader.h"

// Picks the reader for a file: plain PCM wave, then the media library's
// kinds, then compressed wave and MPEG audio.
class CPCMReaderFactory {
public:
    virtual ~CPCMReaderFactory() = default;
    // Null when no reader takes the file.
    virtual std::unique_ptr<IPCMReader> CreateReader(const std::string& name);
};
