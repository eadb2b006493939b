/*
 * Checks the VRA reader against files built by WriteVra, whose last argument picks a compressed
 * body over a stored one. Each case writes pixels, reads them back through ReadVra, which returns
 * 0 on success, and compares the width, the height and the pixel vector.
 */
#include <gtest/gtest.h>

#include "platform/VraReader.h"
#include "tests/platform/ImageFixtures.h"

namespace {

TEST(VraReader, StoredTwoByOneIsHeaderAndEightBytesWithAlphaKept) {
    std::vector<uint8_t> file = WriteVra(2, 1, {0x80FF00FF, 0x00123456}, false);
    // A 24-byte header plus four bytes per pixel gives 24 + 2 × 4 = 32.
    ASSERT_EQ(file.size(), 32u);
    EXPECT_EQ(file[24], 0xFF);  // blue byte first
    // Byte 27 is the fourth byte of the first pixel, so its top byte 0x80 is written last and
    // survives the round trip.
    EXPECT_EQ(file[27], 0x80);
    DecodedImage image;
    ASSERT_EQ(ReadVra(file.data(), file.size(), image), 0);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0x80FF00FF, 0x00123456}));
}

TEST(VraReader, CompressedBodyDecodesToThePixels) {
    std::vector<uint32_t> pixels(16 * 12);
    // Pixels in one 16-pixel row share a value, except every seventh pixel, which gives the
    // compressor runs to shrink.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 7 == 0) ? 0xFF00FF00 : 0x40000000 | static_cast<uint32_t>(i / 16);
    std::vector<uint8_t> file = WriteVra(16, 12, pixels, true);
    // This proves the body really was compressed: it must be smaller than the 24-byte header plus
    // 192 × 4 = 768 stored bytes.
    ASSERT_LT(file.size(), 24 + pixels.size() * 4);
    DecodedImage image;
    ASSERT_EQ(ReadVra(file.data(), file.size(), image), 0);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 12);
    EXPECT_EQ(image.pixels, pixels);
}

TEST(VraReader, MagicIsNotChecked) {
    std::vector<uint8_t> file = WriteVra(1, 1, {0x01020304}, false);
    // Overwriting the first byte must not stop the read.
    file[0] = 'x';
    DecodedImage image;
    EXPECT_EQ(ReadVra(file.data(), file.size(), image), 0);
}

}  // namespace
