#pragma once
#include <cstdint>
#include <vector>

#include "sound/SoundBuffer.h"

// A wave format as a RIFF "fmt " chunk holds it: the common fields and the
// codec's extra bytes.
struct WaveFormat {
    static constexpr uint16_t kPcm = 1;
    static constexpr uint16_t kMpegLayer3 = 0x55;

    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra;

    // The chunk body: 18 bytes with the extra size, then the extra bytes.
    std::vector<uint8_t> ChunkBytes() const;
    // A PCM format the buffers play: 1 or 2 channels of 8 or 16 bits, laid
    // out as the block align says.
    bool IsPlayablePcm() const;
    SoundBufferFormat ToBufferFormat() const;
};
