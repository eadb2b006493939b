#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sound/SoundBuffer.h"
#include "tests/support/RunProgram.h"

// Audio files made by the tests themselves.
namespace audio_fixtures {

using Bytes = std::vector<uint8_t>;

// A RIFF WAVE file: a "fmt " chunk with `format`'s PCM fields, then "data".
Bytes PcmWave(const SoundBufferFormat& format, const Bytes& data);
Bytes Samples16(const std::vector<int16_t>& samples);

// Stereo 16-bit frames that name themselves: frame i holds i + 1, its low 16
// bits on the left, the rest on the right, so the index of any rendered
// frame can be read back and silence names no frame.
std::vector<int16_t> IndexFrames(int frames);
// The index a rendered frame names (-1 for silence).
int FrameIndex(const std::vector<int16_t>& stereo, size_t frame);

// A sine tone file made by sox with extra output options, e.g. {"-e", "ima-adpcm"}.
bool SoxTone(const std::string& path, double seconds, const std::vector<std::string>& options);

// Peak absolute sample of a stretch of rendered frames.
int Peak(const std::vector<int16_t>& stereo, size_t firstFrame, size_t frames);

} // namespace audio_fixtures
