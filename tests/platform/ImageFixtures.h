#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Small images made in the tests: BMP by hand, GIF, JPEG and PNG through the
// libraries' encoders, alpha images stored or compressed.

// A bitmap as stored: bits are the pixel rows in file order (or the RLE
// stream), palette entries 0x00RRGGBB.
struct BmpFixture {
    int width = 0;
    int height = 0;  // negative: top-down
    int bitsPerPixel = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;  // 12 for the old core header
    std::vector<uint32_t> palette;
    std::vector<uint32_t> masks;  // red, green, blue: after a 40-byte header, inside longer ones
    std::vector<uint8_t> bits;
};
std::vector<uint8_t> WriteBmp(const BmpFixture& bmp);

// Packs rows of values (palette indices, 16-bit words or 0x00RRGGBB colours)
// at the given depth, each row padded to 4 bytes, in the order given.
std::vector<uint8_t> PackBmpRows(const std::vector<std::vector<uint32_t>>& rows, int bitsPerPixel);

// A GIF whose logical screen is screenWidth x screenHeight with one frame of
// frameWidth x frameHeight palette indices at (left, top).
struct GifFixture {
    int screenWidth = 0;
    int screenHeight = 0;
    int left = 0;
    int top = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB, 2..256 entries, a power of two
    std::vector<uint8_t> indices;
    int transparentIndex = -1;
    bool interlaced = false;
};
std::vector<uint8_t> WriteGif(const GifFixture& gif);

// A JPEG of 0x00RRGGBB pixels, top-down, at the highest quality.
std::vector<uint8_t> WriteJpeg(int width, int height, const std::vector<uint32_t>& pixels, bool progressive = false);

// A PNG from raw rows as libpng takes them (colour type and depth as in
// png.h); palette entries 0x00RRGGBB for palette images.
std::vector<uint8_t> WritePng(int width, int height, int colorType, int bitDepth,
                              const std::vector<std::vector<uint8_t>>& rows,
                              const std::vector<uint32_t>& palette = {});

// Changes the size in a PNG's header and mends the header's checksum.
void SetPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height);

// An alpha image of 0xAARRGGBB pixels with the LZSS body when compressed.
std::vector<uint8_t> WriteVra(int width, int height, const std::vector<uint32_t>& pixels, bool compressed);

// Little-endian stores for editing fixtures.
void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void PutLe16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
