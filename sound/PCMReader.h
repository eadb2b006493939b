#pragma once
#include <cstdint>
#include <string>

#include "sound/SoundBuffer.h"

// A decoder handing out PCM bytes of one file in the format it reports,
// from the beginning again when looping.
class IPCMReader {
public:
    virtual ~IPCMReader() = default;
    virtual bool Open(const std::string& name) = 0;
    // Up to `bytes`; with looping, reads on from the beginning at the end.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    virtual int GetCurrentPos() = 0; // ms
    virtual int GetLength() = 0;     // ms
    virtual bool SetPos(uint32_t byteOffset) = 0;
    // Returns the previous setting.
    virtual bool SetLoop(bool loop) = 0;
    virtual const SoundBufferFormat& GetFormat() const = 0;
    // The PCM data's size in bytes.
    virtual uint32_t GetSize() = 0;

    uint32_t BytesForSeconds(int seconds) const;
    // Whole sample frames only, so that any result is a place to read from.
    uint32_t MsToBytes(int ms) const;
    int BytesToMs(uint64_t bytes) const;
};
