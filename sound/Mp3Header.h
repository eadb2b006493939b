#pragma once
#include <cstdint>
#include <functional>

#include "sound/WaveFormat.h"

// Where the MPEG audio of a file starts and how long it runs, and the
// layer-3 wave format decoders are handed, all from the file's first frame
// header (after an ID3v2 tag) and its last 128 bytes (an ID3v1 tag).
struct Mp3Layout {
    WaveFormat format;
    uint64_t dataOffset = 0;
    uint64_t dataSize = 0;
};

// Reads `bytes` at `offset` of the file; false when they are not all there.
using ReadAt = std::function<bool(uint64_t offset, uint8_t* out, uint32_t bytes)>;

// false when the file is no MPEG audio file this reader takes.
bool ParseMp3Layout(const ReadAt& read, uint64_t fileSize, Mp3Layout& layout);
