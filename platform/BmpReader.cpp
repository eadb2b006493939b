/*
 * Decodes a BMP held in memory into 32-bit pixels of an image target. ReadBmp checks the
 * signature, then ParseHeaders reads the 12-byte core header or a header of 40 bytes or more into
 * a Bitmap, along with its masks and palette. ReadBmp then checks that uncompressed data fits,
 * asks the target for a buffer and decodes into it, row by row or as RLE8/RLE4. Bottom-up rows are
 * flipped through RowOf. Reads from the data are bounded by size checks before they happen, and
 * errors come back as image result codes.
 */
#include "platform/BmpReader.h"

#include <bit>

#include "data/LittleEndian.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// A header of at least this size carries the three masks inside it, at offset 40; smaller headers
// have the masks right after them.
constexpr uint32_t kMasksInHeaderSize = 52;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
class Channel {
public:
    Channel() = default;
    // The shift is the mask's lowest set bit and max is all ones across the shifted mask's width;
    // for example, 0x03E0 gives shift 5 and max 31.
    explicit Channel(uint32_t mask) : mask_(mask) {
        if (mask == 0) return;
        shift_ = std::countr_zero(mask);
        max_ = (uint64_t{1} << std::bit_width(mask >> shift_)) - 1;
    }
    uint32_t Extract(uint32_t pixel) const {
        if (max_ == 0) return 0;
        uint64_t value = (pixel & mask_) >> shift_;
        // Scales to 0..255 rounding to nearest: a 5-bit value of 16 gives (16·255 + 15) / 31 =
        // 132. A zero mask always yields 0.
        return static_cast<uint32_t>((value * 255 + max_ / 2) / max_);
    }

private:
    uint32_t mask_ = 0;
    int shift_ = 0;
    uint64_t max_ = 0;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    uint32_t compression = kRgb;
    Channel red, green, blue;
    // Sized for the largest paletted depth, 8 bits; ReadColorTables never sets paletteCount above
    // 256.
    uint32_t palette[256] = {};
    uint32_t paletteCount = 0;
    const uint8_t* bits = nullptr;
    size_t bitsSize = 0;

    // An index past the palette reads as black (0).
    uint32_t PaletteColor(uint32_t index) const { return index < paletteCount ? palette[index] : 0; }
    uint32_t MaskedColor(uint32_t pixel) const {
        return (red.Extract(pixel) << 16) | (green.Extract(pixel) << 8) | blue.Extract(pixel);
    }
    // Stored row i (the first stored row is 0) as an image row.
    int RowOf(int64_t i) const { return static_cast<int>(topDown ? i : height - 1 - i); }
};

// Each compression is accepted only with its own depths; any other compression value is rejected.
bool IsSupportedDepth(uint32_t compression, int bpp) {
    switch (compression) {
    case kRgb: return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    case kRle8: return bpp == 8;
    case kRle4: return bpp == 4;
    case kBitFields:
    case kAlphaBitFields: return bpp == 16 || bpp == 32;
    default: return false;
    }
}

// Reads the masks and the palette that follow the info header; size checks
// against the data come first so nothing is read past its end.
int ReadColorTables(const uint8_t* data, size_t size, uint32_t headerSize, uint32_t colorsUsed, Bitmap& bmp) {
    // Without masks to skip, the tables begin right after the header.
    size_t tables = kFileHeaderSize + headerSize;
    if (bmp.compression == kBitFields || bmp.compression == kAlphaBitFields) {
        size_t masksAt = kFileHeaderSize + kInfoHeaderSize;
        // With masks after a short header, 12 bytes hold three masks, or 16 when an alpha mask
        // follows; the alpha mask is skipped and never read.
        if (headerSize < kMasksInHeaderSize) {
            masksAt = tables;
            tables += bmp.compression == kAlphaBitFields ? 16 : 12;
        }
        // Only the three colour masks are read, so 12 bytes must be present.
        if (masksAt + 12 > size) return kImageNotDecoded;
        bmp.red = Channel(ReadLe32(data + masksAt));
        bmp.green = Channel(ReadLe32(data + masksAt + 4));
        bmp.blue = Channel(ReadLe32(data + masksAt + 8));
    } else if (bmp.bitsPerPixel == 16) {
        // Without bitfields, 16-bit pixels are 5-5-5.
        bmp.red = Channel(0x7C00);
        bmp.green = Channel(0x03E0);
        bmp.blue = Channel(0x001F);
    } else if (bmp.bitsPerPixel == 32) {
        bmp.red = Channel(0xFF0000);
        bmp.green = Channel(0x00FF00);
        bmp.blue = Channel(0x0000FF);
    }
    if (bmp.bitsPerPixel > 8) return kImageOk;

    uint32_t maxColors = 1u << bmp.bitsPerPixel;
    // A colour count of 0, or one larger than the depth allows, means the full palette; for
    // example, 4 bits gives 16 entries.
    bmp.paletteCount = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
    // Core-header palettes use 3-byte entries; the others use 4, with the fourth byte ignored.
    size_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
    if (tables + bmp.paletteCount * entrySize > size) return kImageNotDecoded;
    for (uint32_t i = 0; i < bmp.paletteCount; ++i) {
        const uint8_t* entry = data + tables + i * entrySize;
        // Entries are stored blue, green, red.
        bmp.palette[i] = (entry[2] << 16) | (entry[1] << 8) | entry[0];
    }
    return kImageOk;
}

int ParseHeaders(const uint8_t* data, size_t size, Bitmap& bmp) {
    // This read is in range because IsBmp already required more than 53 bytes.
    uint32_t headerSize = ReadLe32(data + kFileHeaderSize);
    // Header sizes between 12 and 40 bytes are rejected, and so is a header that runs past the
    // data.
    if ((headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) || kFileHeaderSize + headerSize > size)
        return kImageNotDecoded;
    const uint8_t* info = data + kFileHeaderSize;
    int64_t width, height;
    uint32_t colorsUsed = 0;
    if (headerSize == kCoreHeaderSize) {
        width = ReadLe16(info + 4);
        height = ReadLe16(info + 6);
        bmp.bitsPerPixel = ReadLe16(info + 10);
    } else {
        width = static_cast<int32_t>(ReadLe32(info + 4));
        height = static_cast<int32_t>(ReadLe32(info + 8));
        bmp.bitsPerPixel = ReadLe16(info + 14);
        bmp.compression = ReadLe32(info + 16);
        colorsUsed = ReadLe32(info + 32);
    }
    // A negative height marks top-down rows; the negation is done in 64 bits, so the most negative
    // 32-bit value does not overflow.
    bmp.topDown = height < 0;
    if (bmp.topDown) height = -height;
    if (!IsAcceptableImageSize(width, height)) return kImageBadSize;
    bmp.width = static_cast<int>(width);
    bmp.height = static_cast<int>(height);
    if (!IsSupportedDepth(bmp.compression, bmp.bitsPerPixel)) return kImageNotDecoded;

    int result = ReadColorTables(data, size, headerSize, colorsUsed, bmp);
    if (result != kImageOk) return result;

    // The pixel data offset sits at byte 10 of the file header; an offset equal to size leaves no
    // bits, which the stride check or the RLE reader then rejects.
    uint32_t bitsOffset = ReadLe32(data + 10);
    if (bitsOffset > size) return kImageBadSize;
    bmp.bits = data + bitsOffset;
    bmp.bitsSize = size - bitsOffset;
    return kImageOk;
}

size_t RowStride(const Bitmap& bmp) {
    // Rows are padded to 4 bytes: width 10 at 24 bits is 240 bits, so (240 + 31) / 32 = 8 words,
    // or 32 bytes.
    return ((static_cast<size_t>(bmp.width) * bmp.bitsPerPixel + 31) / 32) * 4;
}

void DecodeRow(const Bitmap& bmp, const uint8_t* src, uint32_t* out) {
    for (int x = 0; x < bmp.width; ++x) {
        switch (bmp.bitsPerPixel) {
        // In 1-bit rows the most significant bit is the leftmost pixel.
        case 1: out[x] = bmp.PaletteColor((src[x >> 3] >> (7 - (x & 7))) & 1); break;
        // In 4-bit rows the high nibble comes first.
        case 4: out[x] = bmp.PaletteColor((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF); break;
        case 8: out[x] = bmp.PaletteColor(src[x]); break;
        case 16: out[x] = bmp.MaskedColor(ReadLe16(src + 2 * x)); break;
        // 24-bit pixels are stored blue, green, red and use no masks.
        case 24: out[x] = (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x]; break;
        case 32: out[x] = bmp.MaskedColor(ReadLe32(src + 4 * x)); break;
        }
    }
}

int DecodeUncompressed(const Bitmap& bmp, uint32_t* pixels) {
    size_t stride = RowStride(bmp);
    for (int64_t i = 0; i < bmp.height; ++i)
        DecodeRow(bmp, bmp.bits + i * stride, pixels + static_cast<size_t>(bmp.RowOf(i)) * bmp.width);
    return kImageOk;
}

// RLE8 and RLE4. Runs that leave the image are cut at its edge; the stream
// must reach its end-of-bitmap mark or run past the last row.
int DecodeRle(const Bitmap& bmp, uint32_t* pixels) {
    const bool nibbles = bmp.compression == kRle4;
    const uint8_t* p = bmp.bits;
    const uint8_t* end = bmp.bits + bmp.bitsSize;
    int64_t x = 0, row = 0;
    auto put = [&](int64_t at, uint32_t index) {
        // Pixels past the right edge are dropped, which cuts runs at the image's edge.
        if (at < bmp.width) pixels[static_cast<size_t>(bmp.RowOf(row)) * bmp.width + at] = bmp.PaletteColor(index);
    };
    auto indexAt = [&](const uint8_t* run, int k) -> uint32_t {
        return nibbles ? (run[k >> 1] >> ((k & 1) ? 0 : 4)) & 0xF : run[k];
    };
    while (row < bmp.height) {
        if (end - p < 2) return kImageNotDecoded;
        // A nonzero count repeats value; in RLE4 it alternates high and low nibbles, so count 5
        // with 0x12 gives 1, 2, 1, 2, 1.
        int count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k) put(x + k, nibbles ? (k & 1 ? value & 0xF : value >> 4) : value);
            x += count;
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++row;
            break;
        case 1:  // end of bitmap
            return kImageOk;
        case 2:  // delta
            if (end - p < 2) return kImageNotDecoded;
            x += p[0];
            row += p[1];
            p += 2;
            break;
        default: {  // absolute run, padded to a 16-bit boundary
            // An absolute run holds literal indices; RLE4 packs two per byte, so 5 pixels take 3
            // bytes, and the odd byte is followed by one padding byte.
            size_t bytes = nibbles ? (value + 1) / 2 : value;
            if (static_cast<size_t>(end - p) < bytes) return kImageNotDecoded;
            for (int k = 0; k < value; ++k) put(x + k, indexAt(p, k));
            x += value;
            p += bytes;
            // The padding byte is skipped only when the data still has one.
            if ((bytes & 1) && p < end) ++p;
        }
        }
    }
    // Running past the last row without an end-of-bitmap mark is accepted.
    return kImageOk;
}

}  // namespace

bool IsBmp(const uint8_t* data, size_t size) {
    // 54 bytes is the smallest file holding the 14-byte file header and a 40-byte info header.
    return size > 53 && data[0] == 'B' && data[1] == 'M';
}

int ReadBmp(const uint8_t* data, size_t size, IImageTarget& target) {
    if (!IsBmp(data, size)) return kImageNotDecoded;
    Bitmap bmp;
    int result = ParseHeaders(data, size, bmp);
    if (result != kImageOk) return result;
    bool compressed = bmp.compression == kRle8 || bmp.compression == kRle4;
    // RLE streams are bounded as they are decoded; uncompressed data must hold every padded row
    // before anything is created.
    if (!compressed && RowStride(bmp) * bmp.height > bmp.bitsSize) return kImageBadSize;
    // The target's buffer is requested only after every header check has passed.
    uint32_t* pixels = target.Create(bmp.width, bmp.height);
    if (!pixels) return kImageNoTarget;
    return compressed ? DecodeRle(bmp, pixels) : DecodeUncompressed(bmp, pixels);
}
