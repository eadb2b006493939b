/*
 * Writes a wave format out as a little-endian fmt chunk body and checks it against what the sound
 * buffers can play.
 */
#include "sound/WaveFormat.h"

#include "data/LittleEndian.h"

std::vector<uint8_t> WaveFormat::ChunkBytes() const {
    std::vector<uint8_t> out;
    AppendLe16(out, formatTag);
    AppendLe16(out, channels);
    AppendLe32(out, samplesPerSec);
    AppendLe32(out, avgBytesPerSec);
    AppendLe16(out, blockAlign);
    AppendLe16(out, bitsPerSample);
    AppendLe16(out, static_cast<uint32_t>(extra.size()));
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

bool WaveFormat::IsPlayablePcm() const {
    // The block align must equal the one the buffer format derives; avgBytesPerSec is not checked.
    return formatTag == kPcm && ToBufferFormat().IsSupported() && blockAlign == ToBufferFormat().BlockAlign();
}

SoundBufferFormat WaveFormat::ToBufferFormat() const {
    return SoundBufferFormat{static_cast<int>(samplesPerSec), channels, bitsPerSample};
}
