#include "sound/WaveFormat.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::vector<uint8_t> WaveFormat::ChunkBytes() const {
    std::vector<uint8_t> out;
    Put16(out, formatTag);
    Put16(out, channels);
    Put32(out, samplesPerSec);
    Put32(out, avgBytesPerSec);
    Put16(out, blockAlign);
    Put16(out, bitsPerSample);
    Put16(out, static_cast<uint32_t>(extra.size()));
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

bool WaveFormat::IsPlayablePcm() const {
    return formatTag == kPcm && ToBufferFormat().IsSupported() && blockAlign == ToBufferFormat().BlockAlign();
}

SoundBufferFormat WaveFormat::ToBufferFormat() const {
    return SoundBufferFormat{static_cast<int>(samplesPerSec), channels, bitsPerSample};
}
