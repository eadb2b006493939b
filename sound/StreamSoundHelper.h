#pragma once
#include <cstdint>
#include <memory>

#include "sound/SoundBuffer.h"

class CDirectSound;
class IPCMReader;

// Writes a reader's PCM data into a streaming buffer's ring, from its own
// write offset on, keeping what did not fit or did not arrive as a carry
// for the next write.
class StreamSoundHelper {
public:
    StreamSoundHelper() = default;
    StreamSoundHelper(const StreamSoundHelper&) = delete;
    StreamSoundHelper& operator=(const StreamSoundHelper&) = delete;

    void SetReader(IPCMReader* reader) { reader_ = reader; }
    // A silent ring of `seconds` of the reader's format on `device`; false
    // when the device cannot make one.
    bool CreateBuffer(CDirectSound& device, int seconds);
    CSoundBuffer& GetBuffer() { return *buffer_; }
    // Hands the buffer over (to fade out in the mix); the helper has none after.
    std::unique_ptr<CSoundBuffer> TakeBuffer() { return std::move(buffer_); }
    uint32_t GetBufferSize() const { return size_; }
    uint32_t GetWriteOffset() const { return writeOffset_; }

    // Writes `bytes` plus the carry; returns the bytes read from the reader.
    uint32_t Update(uint32_t bytes);
    // Empties the carry, writes from the ring's start next, and moves the
    // reader to `byteOffset`.
    void Reset(uint32_t byteOffset);

private:
    IPCMReader* reader_ = nullptr;
    std::unique_ptr<CSoundBuffer> buffer_;
    uint32_t carry_ = 0;
    uint32_t writeOffset_ = 0;
    uint32_t size_ = 0;
};
