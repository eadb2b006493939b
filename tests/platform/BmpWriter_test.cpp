/*
 * Saves surfaces with SaveBmp and checks the file bytes directly. The checks cover the header
 * fields, bottom-up 24-bit rows padded to four bytes, cropping to a rectangle clipped to the
 * surface, and the return codes when there is nothing to write or nowhere to write it. Read32,
 * Read16 and StoredPixel decode the little-endian fields and the pixels for the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/BmpWriter.h"
#include "tests/platform/SurfaceTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    // The top byte is widened before it is shifted, so a byte of 0x80 or more does not shift into
    // int's sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint32_t Read16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}

// The 0x00RRGGBB colour stored for pixel (x, y) of a bottom-up 24-bit file.
uint32_t StoredPixel(const std::vector<uint8_t>& b, int x, int y)
{
    const int width = static_cast<int>(Read32(b, 18)), height = static_cast<int>(Read32(b, 22));
    // Rows are padded to a multiple of four bytes: width 3 gives 9 bytes, stored as 12, and width
    // 321 gives 963, stored as 964. Row y lies at height-1-y after the 54-byte headers.
    const size_t rowSize = (width * 3 + 3) & ~3;
    const size_t at = 54 + rowSize * (height - 1 - y) + x * 3;
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16;
}

TEST(BmpWriter, WritesHeadersAndBottomUpRows)
{
    TempDir dir;
    const CSurface s = MakeSurface({{0xFF112233, 0x00445566, 0x00778899}, {0x00AABBCC, 0x00DDEEFF, 0x00010203}});
    ASSERT_EQ(SaveBmp(s, dir.File("shot.bmp")), 0);
    const std::vector<uint8_t> b = ReadWholeFile(dir.File("shot.bmp"));
    // A 3×2 surface gives two padded 12-byte rows after the headers, 78 bytes in all.
    ASSERT_EQ(b.size(), 54u + 12 * 2);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    struct Field {
        size_t at, size;
        uint32_t want;
    };
    // These are the file header and the 40-byte info header: size, reserved, pixel offset, info
    // size, width 3, height 2, one plane, 24 bits, no compression, image size 0, 3780 pixels per
    // metre each way, and no palette counts.
    const Field fields[] = {
        {2, 4, 78}, {6, 4, 0},  {10, 4, 54}, {14, 4, 40},   {18, 4, 3},    {22, 4, 2}, {26, 2, 1},
        {28, 2, 24}, {30, 4, 0}, {34, 4, 0},  {38, 4, 3780}, {42, 4, 3780}, {46, 4, 0}, {50, 4, 0},
    };
    for (const Field& f : fields) EXPECT_EQ(f.size == 4 ? Read32(b, f.at) : Read16(b, f.at), f.want) << "offset " << f.at;
    // Bottom row first, blue-green-red, padded to 12 bytes.
    const std::vector<uint8_t> firstRow(b.begin() + 54, b.begin() + 66);
    EXPECT_EQ(firstRow, (std::vector<uint8_t>{0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01, 0, 0, 0}));
    // The source pixel's top byte, 0xFF, is not stored.
    EXPECT_EQ(StoredPixel(b, 0, 0), 0x112233u);
    EXPECT_EQ(StoredPixel(b, 2, 0), 0x778899u);
}

TEST(BmpWriter, RectangleSelectsAndPadsRows)
{
    TempDir dir;
    CSurface wide = NumberedSurface(321, 2);
    ASSERT_EQ(SaveBmp(wide, dir.File("wide.bmp")), 0);
    const std::vector<uint8_t> b = ReadWholeFile(dir.File("wide.bmp"));
    ASSERT_EQ(b.size(), 54u + 964 * 2);
    EXPECT_EQ(StoredPixel(b, 320, 1), PixelAt(wide, 320, 1) & 0xFFFFFF);

    // The rectangle is taken as left, top, right and bottom, with right and bottom exclusive: x
    // from 100 to 103 gives width 3, and y from 1 to 2 gives height 1.
    const HzRect piece{100, 1, 103, 2};
    ASSERT_EQ(SaveBmp(wide, dir.File("piece.bmp"), &piece), 0);
    const std::vector<uint8_t> p = ReadWholeFile(dir.File("piece.bmp"));
    EXPECT_EQ(Read32(p, 18), 3u);
    EXPECT_EQ(Read32(p, 22), 1u);
    EXPECT_EQ(StoredPixel(p, 0, 0), PixelAt(wide, 100, 1) & 0xFFFFFF);

    // The rectangle is clipped to the surface: x from 319 to 321 gives width 2, and y from 0 to 1
    // gives height 1.
    const HzRect overhanging{319, -5, 400, 1};
    ASSERT_EQ(SaveBmp(wide, dir.File("edge.bmp"), &overhanging), 0);
    const std::vector<uint8_t> e = ReadWholeFile(dir.File("edge.bmp"));
    EXPECT_EQ(Read32(e, 18), 2u);
    EXPECT_EQ(Read32(e, 22), 1u);
}

TEST(BmpWriter, NothingToSaveOrNowhereToWrite)
{
    TempDir dir;
    CSurface empty;
    // An empty surface returns 0 and writes no file, while a rectangle lying wholly outside the
    // surface returns 1.
    EXPECT_EQ(SaveBmp(empty, dir.File("empty.bmp")), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.bmp")));

    const CSurface s = MakeSurface(2, 2, 0);
    const HzRect outside{5, 5, 9, 9};
    EXPECT_EQ(SaveBmp(s, dir.File("outside.bmp"), &outside), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("outside.bmp")));
    EXPECT_NE(SaveBmp(s, dir.File("no/such/folder/x.bmp")), 0);
}

} // namespace
