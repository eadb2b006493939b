#include "sound/WaveParser.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The chunks of the form, one after another; each body lies inside the
// form, which itself is cut to the file.
class ChunkWalker {
public:
    // Chunks end by `end` (the form's end); only `available` bytes are there to read.
    ChunkWalker(const uint8_t* bytes, size_t available, uint64_t end)
        : bytes_(bytes), available_(available), end_(end) {}

    enum Step { kChunk, kEnd, kBroken };

    // With `clampToEnd`, a wanted chunk that runs past the end is cut to
    // what the file holds (the size a program writing to a pipe leaves).
    Step Next(const char* wanted, size_t& body, uint32_t& size, bool clampToEnd = false) {
        while (pos_ + 8 <= end_ && pos_ + 8 <= available_) {
            const uint8_t* header = bytes_ + pos_;
            size = Get32(header + 4);
            body = pos_ + 8;
            if (size > end_ - body) {
                if (!clampToEnd || std::memcmp(header, wanted, 4) != 0) {
                    return kBroken;
                }
                size = static_cast<uint32_t>(end_ - body);
            }
            pos_ = body + uint64_t{size} + (size & 1);
            if (std::memcmp(header, wanted, 4) == 0) {
                return clampToEnd || size <= available_ - body ? kChunk : kBroken;
            }
        }
        return kEnd;
    }

private:
    const uint8_t* bytes_;
    size_t available_;
    uint64_t end_;
    uint64_t pos_ = 12;
};

bool ReadFormat(const uint8_t* body, uint32_t size, WaveFormat& format) {
    if (size < 16) {
        return false;
    }
    format.formatTag = Get16(body);
    format.channels = Get16(body + 2);
    format.samplesPerSec = Get32(body + 4);
    format.avgBytesPerSec = Get32(body + 8);
    format.blockAlign = Get16(body + 12);
    format.bitsPerSample = Get16(body + 14);
    format.extra.clear();
    if (size >= 18) {
        const uint32_t extraSize = std::min<uint32_t>(Get16(body + 16), size - 18);
        format.extra.assign(body + 18, body + 18 + extraSize);
    }
    return format.channels != 0 && format.samplesPerSec != 0 && format.blockAlign != 0;
}

} // namespace

WaveParse ParseWave(const uint8_t* bytes, size_t size, WaveLayout& layout) {
    return ParseWaveStart(bytes, size, size, layout);
}

WaveParse ParseWaveStart(const uint8_t* bytes, size_t available, uint64_t fileSize, WaveLayout& layout) {
    if (available < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return WaveParse::kNotWave;
    }
    const uint64_t formEnd = std::min<uint64_t>(fileSize, uint64_t{8} + Get32(bytes + 4));
    ChunkWalker walker(bytes, available, formEnd);
    size_t body = 0;
    uint32_t chunkSize = 0;
    if (walker.Next("fmt ", body, chunkSize) != ChunkWalker::kChunk ||
        !ReadFormat(bytes + body, chunkSize, layout.format)) {
        return WaveParse::kNoFormat;
    }
    if (walker.Next("data", body, chunkSize, true) != ChunkWalker::kChunk) {
        return WaveParse::kNoData;
    }
    layout.dataOffset = body;
    layout.dataSize = chunkSize - chunkSize % layout.format.blockAlign;
    return WaveParse::kOk;
}
