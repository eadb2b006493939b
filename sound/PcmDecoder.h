#pragma once
#include <cstdint>

#include "sound/SoundBuffer.h"

// A decoding library's view of one file: 16-bit PCM in whole frames.
class IPcmDecoder {
public:
    virtual ~IPcmDecoder() = default;
    const SoundBufferFormat& GetFormat() const { return format_; }
    // Decoded data size in bytes (an estimate where the library gives none).
    virtual uint64_t GetSizeBytes() = 0;
    // Whole frames of at most `bytes`; 0 at the end.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    virtual bool SeekFrame(uint64_t frame) = 0;

protected:
    SoundBufferFormat format_;
};
