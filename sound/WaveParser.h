#pragma once
#include <cstddef>
#include <cstdint>

#include "sound/WaveFormat.h"

// Where a RIFF WAVE file in memory keeps its format and its samples.
struct WaveLayout {
    WaveFormat format;
    size_t dataOffset = 0;
    uint32_t dataSize = 0;
};

enum class WaveParse {
    kOk,
    kNotWave,    // no RIFF form "WAVE"
    kNoFormat,   // no usable "fmt " chunk
    kNoData,     // no "data" chunk after the format
};

// Finds the "fmt " chunk and the first "data" chunk after it. A data chunk
// (or form) said to run past the end of the file holds the whole frames the
// file has; any other chunk that does, a format chunk shorter than 16 bytes
// and a format without channels, rate or block align are refused.
WaveParse ParseWave(const uint8_t* bytes, size_t size, WaveLayout& layout);
// The same from the first `available` bytes of a file of `fileSize` bytes:
// the chunks up to the data chunk's header must lie within them.
WaveParse ParseWaveStart(const uint8_t* bytes, size_t available, uint64_t fileSize, WaveLayout& layout);
