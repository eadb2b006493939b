/*
 * Decodes GIF, JPEG and PNG files made by the fixtures through ReadGif, ReadJpeg and ReadPng and
 * checks the resulting top-down 0x00RRGGBB pixels. GIF tests cover palette lookup, placing a frame
 * on a larger or smaller screen, transparency and interlaced row order. JPEG tests allow for
 * rounding. A parameterised table covers the PNG colour types and depths. Other tests patch
 * headers so they claim sizes far beyond their data and expect kImageBadSize with no pixels kept,
 * and the last test checks that each signature test accepts only its own format.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>

#include "platform/GifReader.h"
#include "platform/JpegReader.h"
#include "platform/PngReader.h"
#include "tests/platform/ImageFixtures.h"

namespace {

const std::vector<uint32_t> kGifPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

GifFixture Gif(int width, int height, std::vector<uint8_t> indices) {
    GifFixture gif;
    gif.screenWidth = gif.frameWidth = width;
    gif.screenHeight = gif.frameHeight = height;
    gif.palette = kGifPalette;
    gif.indices = std::move(indices);
    return gif;
}

// EXPECT is used rather than ASSERT because gtest's fatal assertions only work in functions
// returning void, so the image is returned even after a failed read.
DecodedImage Decode(int (*read)(const uint8_t*, size_t, IImageTarget&), const std::vector<uint8_t>& file) {
    DecodedImage image;
    EXPECT_EQ(read(file.data(), file.size(), image), kImageOk);
    return image;
}

TEST(GifReader, DecodesPaletteColours) {
    DecodedImage image = Decode(ReadGif, WriteGif(Gif(3, 2, {1, 2, 3, 0, 3, 1})));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0x0000FF, 0xFF0000}));
}

TEST(GifReader, FramePlacedOnTheScreenWithTransparentPixelsLeftClear) {
    GifFixture gif = Gif(2, 2, {1, 2, 3, 1});
    gif.screenWidth = 4;
    gif.screenHeight = 3;
    gif.left = 1;
    gif.top = 1;
    // Index 2 is the frame's top-right pixel, which lands at screen (2, 1) and must stay 0. No
    // frame pixel uses index 0, which is also the screen's background index, so 0x777777 anywhere
    // would mean the background was painted.
    gif.transparentIndex = 2;
    gif.palette[0] = 0x777777;  // a colour that must not appear
    DecodedImage image = Decode(ReadGif, WriteGif(gif));
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 3);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0, 0, 0, 0,          //
                                                   0, 0xFF0000, 0, 0,   //
                                                   0, 0x0000FF, 0xFF0000, 0}));
}

TEST(GifReader, FrameReachingPastTheScreenIsCut) {
    GifFixture gif = Gif(2, 2, {1, 2, 3, 1});
    gif.screenWidth = gif.screenHeight = 2;
    // On a 2 x 2 screen only the frame's top-left pixel, index 1, lands inside, at (1, 1).
    gif.left = gif.top = 1;
    DecodedImage image = Decode(ReadGif, WriteGif(gif));
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0, 0, 0, 0xFF0000}));
}

// A few bytes of LZW cannot fill millions of pixels: such a claim is refused
// before anything the size of the claim is allocated.
TEST(GifReader, SizesBeyondWhatTheDataCanHoldAreRefused) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight, frameWidth, frameHeight;
        int result;
    };
    const Case cases[] = {
        {"small picture", 64, 64, 64, 64, kImageOk},
        {"huge frame", 16000, 16000, 16000, 16000, kImageBadSize},
        {"huge screen around a small frame", 16000, 16000, 2, 2, kImageBadSize},
    };
    for (const Case& c : cases) {
        // The huge cases are written as 2 x 2 frames and patched below. The index vector is sized
        // from the capped sizes, but WriteGif reads only frameWidth x frameHeight entries of it.
        GifFixture gif = Gif(c.frameWidth <= 64 ? c.frameWidth : 2, c.frameHeight <= 64 ? c.frameHeight : 2,
                             std::vector<uint8_t>(size_t(std::min(c.frameWidth, 64)) * std::min(c.frameHeight, 64), 1));
        gif.screenWidth = c.screenWidth;
        gif.screenHeight = c.screenHeight;
        std::vector<uint8_t> bytes = WriteGif(gif);
        if (c.frameWidth > 64) {
            // patch the image descriptor's size so the frame claims far more than its data holds
            size_t separator = 13 + 3 * 4;  // header, screen descriptor, 4-colour table
            while (bytes[separator] != 0x2C) ++separator;
            bytes[separator + 5] = uint8_t(c.frameWidth);
            bytes[separator + 6] = uint8_t(c.frameWidth >> 8);
            bytes[separator + 7] = uint8_t(c.frameHeight);
            bytes[separator + 8] = uint8_t(c.frameHeight >> 8);
        }
        DecodedImage image;
        EXPECT_EQ(ReadGif(bytes.data(), bytes.size(), image), c.result) << c.what;
    }
}

TEST(GifReader, InterlacedRowsComeOutInOrder) {
    std::vector<uint8_t> indices;
    // Column 0 of row y holds index y % 4, so each row's colour shows which row it was placed at.
    for (int y = 0; y < 10; ++y) indices.insert(indices.end(), {static_cast<uint8_t>(y % 4), 1});
    GifFixture gif = Gif(2, 10, indices);
    gif.interlaced = true;
    DecodedImage image = Decode(ReadGif, WriteGif(gif));
    ASSERT_EQ(image.height, 10);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(image.At(0, y), kGifPalette[y % 4]) << "row " << y;
}

// Flat 8 x 8 blocks survive JPEG at full quality within rounding.
void ExpectNear(uint32_t actual, uint32_t expected) {
    EXPECT_EQ(actual >> 24, 0u) << std::hex << actual;
    for (int shift = 0; shift < 24; shift += 8) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        EXPECT_LE(std::abs(a - e), 3) << std::hex << actual << " vs " << expected;
    }
}

std::vector<uint32_t> TwoBlocks(uint32_t left, uint32_t right) {
    // Splitting 16 x 8 at x = 8 keeps each colour inside whole 8 x 8 blocks.
    std::vector<uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = x < 8 ? left : right;
    return pixels;
}

// A few hundred bytes cannot code a picture of 16000 x 16000: refused before
// the picture's memory is taken.
TEST(JpegReader, SizeBeyondWhatTheDataCanHoldIsRefused) {
    for (bool progressive : {false, true}) {
        std::vector<uint8_t> jpeg = WriteJpeg(8, 8, std::vector<uint32_t>(64, 0x808080), progressive);
        size_t frame = 2;
        while (frame + 8 < jpeg.size() && !(jpeg[frame] == 0xFF && (jpeg[frame + 1] == 0xC0 || jpeg[frame + 1] == 0xC2))) ++frame;
        ASSERT_LT(frame + 8, jpeg.size());
        const uint16_t huge = 16000;
        jpeg[frame + 5] = jpeg[frame + 7] = uint8_t(huge >> 8);
        jpeg[frame + 6] = jpeg[frame + 8] = uint8_t(huge & 0xFF);
        DecodedImage image;
        EXPECT_EQ(ReadJpeg(jpeg.data(), jpeg.size(), image), kImageBadSize) << "progressive " << progressive;
        EXPECT_TRUE(image.pixels.empty());
    }
}

// The header of a one-pixel PNG made to claim a bigger picture: a side past
// the limit, or more rows than its few bytes could ever inflate to.
TEST(PngReader, SizeBeyondTheLimitOrTheDataIsRefused) {
    const struct {
        const char* name;
        uint32_t width, height;
    } cases[] = {{"side past the limit", 20000, 1}, {"more than the data can inflate to", 4000, 4000}};
    for (const auto& c : cases) {
        std::vector<uint8_t> png = WritePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {{0}});
        constexpr size_t kIhdrType = 12, kIhdrData = 16, kIhdrCrc = 29;
        for (int i = 0; i < 4; ++i) {
            png[kIhdrData + i] = uint8_t(c.width >> (24 - 8 * i));
            png[kIhdrData + 4 + i] = uint8_t(c.height >> (24 - 8 * i));
        }
        // The IHDR checksum covers the chunk type and data, 17 bytes from 12. It must be redone,
        // or the reader would refuse the header for its checksum rather than its size.
        const uint32_t crc = crc32(0, png.data() + kIhdrType, kIhdrCrc - kIhdrType);
        for (int i = 0; i < 4; ++i) png[kIhdrCrc + i] = uint8_t(crc >> (24 - 8 * i));
        DecodedImage image;
        EXPECT_EQ(ReadPng(png.data(), png.size(), image), kImageBadSize) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
}

TEST(JpegReader, BaselineAndProgressiveGiveTheColoursWithTopByteZero) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        DecodedImage image = Decode(ReadJpeg, WriteJpeg(16, 8, TwoBlocks(0xC03010, 0x2080F0), progressive));
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 8);
        ExpectNear(image.At(0, 0), 0xC03010);
        ExpectNear(image.At(7, 7), 0xC03010);
        ExpectNear(image.At(8, 0), 0x2080F0);
        ExpectNear(image.At(15, 7), 0x2080F0);
    }
}

struct PngCase {
    const char* name;
    int colorType;
    int bitDepth;
    std::vector<std::vector<uint8_t>> rows;  // 2 x 2
    std::vector<uint32_t> palette;
    std::vector<uint32_t> expected;
};

std::vector<PngCase> PngCases() {
    // Worked cases: the 2-bit rows 0x1B and 0xE4 hold indices 0 1 2 3 and 3 2 1 0, of which a
    // 2-wide image uses 0 1 and 3 2. The 16-bit samples are big-endian: 0x12FF, 0x3400 and 0x5680
    // must give 0x123456, the high bytes, where rounding would make red 0x13.
    return {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 250, 251, 252}}, {},
         {0x010203, 0x040506, 0x070809, 0xFAFBFC}},
        {"rgba drops alpha", PNG_COLOR_TYPE_RGB_ALPHA, 8, {{1, 2, 3, 0, 4, 5, 6, 128}, {7, 8, 9, 255, 10, 11, 12, 1}}, {},
         {0x010203, 0x040506, 0x070809, 0x0A0B0C}},
        {"gray", PNG_COLOR_TYPE_GRAY, 8, {{0, 0x40}, {0x80, 0xFF}}, {}, {0x000000, 0x404040, 0x808080, 0xFFFFFF}},
        {"2-bit palette", PNG_COLOR_TYPE_PALETTE, 2, {{0x1B}, {0xE4}}, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
         {0x000000, 0xFF0000, 0x0000FF, 0x00FF00}},
        {"16-bit rgb", PNG_COLOR_TYPE_RGB, 16,
         {{0x12, 0xFF, 0x34, 0x00, 0x56, 0x80, 0, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 2, 0, 3, 0}},
         {}, {0x123456, 0x000000, 0xFFFFFF, 0x010203}},
    };
}

void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngColourTypes : public testing::TestWithParam<PngCase> {};

TEST_P(PngColourTypes, BecomeOrdinaryPixels) {
    const PngCase& c = GetParam();
    DecodedImage image = Decode(ReadPng, WritePng(2, 2, c.colorType, c.bitDepth, c.rows, c.palette));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Png, PngColourTypes, testing::ValuesIn(PngCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Each reader gets another format's data and must say no.
TEST(ImageSignatures, EachReaderKnowsOnlyItsOwnData) {
    std::vector<uint8_t> gif = WriteGif(Gif(1, 1, {1}));
    std::vector<uint8_t> jpeg = WriteJpeg(8, 8, std::vector<uint32_t>(64, 0));
    std::vector<uint8_t> png = WritePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {{0}});
    EXPECT_TRUE(IsGif(gif.data(), gif.size()));
    EXPECT_TRUE(IsJpeg(jpeg.data(), jpeg.size()));
    EXPECT_TRUE(IsPng(png.data(), png.size()));
    EXPECT_FALSE(IsGif(png.data(), png.size()));
    EXPECT_FALSE(IsJpeg(gif.data(), gif.size()));
    EXPECT_FALSE(IsPng(jpeg.data(), jpeg.size()));
}

}  // namespace
