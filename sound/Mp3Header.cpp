#include "sound/Mp3Header.h"

#include <cstring>

#include "data/ErrorLog.h"
#include "data/LittleEndian.h"

namespace {

// kbit/s by bit-rate index; index 0 (free format) and 15 (forbidden) have no rate.
constexpr int kBitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // MPEG-1 layer 1
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // MPEG-1 layer 2
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // MPEG-1 layer 3
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},    // MPEG-2 layer 1
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},         // MPEG-2 layers 2 and 3
};
constexpr int kSampleRates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};

constexpr uint32_t kId3v1Size = 128;

bool IsId3v2Header(const uint8_t* h) { return std::memcmp(h, "ID3", 3) == 0; }

uint32_t Id3v2TagLength(const uint8_t* h) {
    const uint32_t body = ((h[6] & 0x7F) << 21) | ((h[7] & 0x7F) << 14) | ((h[8] & 0x7F) << 7) | (h[9] & 0x7F);
    const bool footer = h[3] > 3 && (h[5] & 0x10) != 0;
    return body + (footer ? 20 : 10);
}

// The layer-3 format: identifier MPEG, padding off, one frame per block,
// the usual codec delay.
WaveFormat Layer3Format(int channels, int sampleRate, int bitRate, int frameSize) {
    WaveFormat format;
    format.formatTag = WaveFormat::kMpegLayer3;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(sampleRate);
    format.avgBytesPerSec = static_cast<uint32_t>(bitRate * 1000 / 8);
    format.blockAlign = 1;
    format.bitsPerSample = 0;
    AppendLe16(format.extra, 1);    // identifier
    AppendLe16(format.extra, 2);    // flags (32 bits)
    AppendLe16(format.extra, 0);
    AppendLe16(format.extra, static_cast<uint32_t>(frameSize));
    AppendLe16(format.extra, 1);    // frames per block
    AppendLe16(format.extra, 1393); // codec delay
    return format;
}

bool ReadFrameHeader(const uint8_t* h, WaveFormat& format) {
    if (h[0] != 0xFF || (h[1] & 0xF8) == 0) {
        return false;
    }
    const int layerBits = (h[1] >> 1) & 3;
    if (layerBits == 0) {
        ErrorLog("Mp3File::Open : invalid layer");
        return false;
    }
    const int layer = 4 - layerBits;
    const bool mpeg1 = (h[1] & 0x08) != 0;
    const int rateTable = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitRate = kBitRates[rateTable][h[2] >> 4];
    const int rateIndex = (h[2] >> 2) & 3;
    if (bitRate == 0 || rateIndex == 3) {
        return false;
    }
    const int sampleRate = kSampleRates[mpeg1 ? 1 : 0][rateIndex];
    const int channels = (h[3] >> 6) == 3 ? 1 : 2;
    format = Layer3Format(channels, sampleRate, bitRate, bitRate * 144000 / sampleRate);
    return true;
}

} // namespace

bool ParseMp3Layout(const ReadAt& read, uint64_t fileSize, Mp3Layout& layout) {
    if (fileSize <= kId3v1Size) {
        return false;
    }
    uint8_t head[10];
    if (!read(0, head, sizeof head)) {
        return false;
    }
    uint64_t offset = 0;
    uint64_t size = fileSize;
    if (IsId3v2Header(head)) {
        const uint32_t tag = Id3v2TagLength(head);
        if (tag + uint64_t{kId3v1Size} >= fileSize || !read(tag, head, 4)) {
            return false;
        }
        offset = tag;
        size -= tag;
    }
    if (!ReadFrameHeader(head, layout.format)) {
        return false;
    }
    uint8_t tail[3];
    if (read(fileSize - kId3v1Size, tail, sizeof tail) && std::memcmp(tail, "TAG", 3) == 0) {
        // A trailing tag that reaches into the frame header leaves no audio.
        if (size < kId3v1Size + 4) {
            return false;
        }
        size -= kId3v1Size;
    }
    // The decoder sees the first frame too: a Xing or Info frame there holds
    // the exact length and the encoder's delay and padding.
    layout.dataOffset = offset;
    layout.dataSize = size;
    return true;
}
