#include "platform/VraReader.h"

#include <cstring>

#include "data/LittleEndian.h"
#include "data/LzssCodec.h"

namespace {

enum VraResult { kVraOk = 0, kVraTooShort = 1, kVraNoSurface = 2, kVraBadBody = 3 };

// The most body bytes can give: a group of one flag byte and eight 2-byte
// matches of 18 bytes each turns 17 bytes into 144.
constexpr uint64_t kMaxLzssExpansion = 9;
constexpr uint64_t kLastGroupOutput = 144;

bool BodyCanHold(bool compressed, uint64_t bodySize, uint64_t pixelBytes) {
    if (!compressed) return bodySize >= pixelBytes;
    return pixelBytes <= bodySize * kMaxLzssExpansion + kLastGroupOutput;
}

}  // namespace

int ReadVra(const uint8_t* data, size_t size, IImageTarget& target) {
    if (size < kVraHeaderSize) return kVraTooShort;
    uint32_t width = ReadLe32(data + 4), height = ReadLe32(data + 8);
    bool compressed = ReadLe32(data + 12) != 0;
    uint32_t pixelDataSize = ReadLe32(data + 16);
    if (!IsAcceptableImageSize(width, height)) return kVraNoSurface;

    // The body is whatever follows the header; its size field is not needed
    // to read it, and the bytes present bound every read.
    const uint8_t* body = data + kVraHeaderSize;
    uint64_t bodySize = size - kVraHeaderSize;
    uint64_t pixelBytes = uint64_t{width} * height * 4;
    if (pixelDataSize != pixelBytes || !BodyCanHold(compressed, bodySize, pixelBytes)) return kVraBadBody;
    uint32_t* pixels = target.Create(static_cast<int>(width), static_cast<int>(height));
    if (!pixels) return kVraNoSurface;

    uint8_t* out = reinterpret_cast<uint8_t*>(pixels);
    if (!compressed) {
        std::memcpy(out, body, pixelDataSize);
        return kVraOk;
    }
    LzssCodec codec;
    return codec.Decode(body, static_cast<uint32_t>(bodySize), &out, pixelDataSize, false) == 0 ? kVraOk : kVraBadBody;
}
