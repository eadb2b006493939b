#pragma once
#include <cstdint>
#include <string>

#include "sound/WaveFormat.h"

// Encoded or PCM audio data of one file, as a readers' decoders take it: a
// format and a run of data bytes with a read position.
class ISoundSource {
public:
    virtual ~ISoundSource() = default;
    virtual bool Open(const std::string& name) = 0;
    // Up to `bytes` from the position on; fewer at the end of the data.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    // Back to the start of the data.
    virtual void Reset() = 0;
    // Moves relative to the position, kept within the data; false when the
    // target lay outside.
    virtual bool Seek(int64_t bytes) = 0;
    // Bytes from the start of the data.
    virtual uint32_t GetPos() const = 0;
    virtual const WaveFormat& GetFormat() const = 0;
    // The data's size in bytes.
    virtual uint32_t GetSize() const = 0;
};
