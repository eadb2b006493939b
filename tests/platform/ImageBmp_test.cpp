/*
 * Builds bitmaps in memory with the fixture writer and checks that ReadBmp turns every supported
 * depth, header kind and compression into top-down 0x00RRGGBB pixels. Bitmap packs rows given
 * top-down into file order, and WithMasks and WithCoreHeader then change how the header is
 * written. Each table case pairs such a fixture with the colours it must decode to. The RLE tests
 * feed hand-written escape streams through Rle and ReadIndicesAsColors, and the last test checks
 * IsBmp.
 */
#include <gtest/gtest.h>

#include "platform/BmpReader.h"
#include "tests/platform/ImageFixtures.h"

namespace {

using Rows = std::vector<std::vector<uint32_t>>;

// Rows are given top-down as they should appear; bitmaps store them
// bottom-up unless the height is negative.
BmpFixture Bitmap(int bpp, const Rows& topDown, std::vector<uint32_t> palette = {}, bool storeTopDown = false) {
    BmpFixture bmp;
    bmp.width = static_cast<int>(topDown[0].size());
    // A negative height marks a top-down bitmap, so then rows are packed as given; otherwise they
    // are reversed, e.g. rows A, B are stored as B, A.
    bmp.height = storeTopDown ? -static_cast<int>(topDown.size()) : static_cast<int>(topDown.size());
    bmp.bitsPerPixel = bpp;
    bmp.palette = std::move(palette);
    bmp.bits = PackBmpRows(storeTopDown ? topDown : Rows(topDown.rbegin(), topDown.rend()), bpp);
    return bmp;
}

BmpFixture WithMasks(BmpFixture bmp, std::vector<uint32_t> masks, uint32_t headerSize = 40) {
    // Compression 3 is bit fields. WriteBmp puts the three masks at offset 54: inside a header of
    // 52 bytes or more, or right after a 40-byte header, ahead of the palette.
    bmp.compression = 3;
    bmp.masks = std::move(masks);
    bmp.headerSize = headerSize;
    return bmp;
}

// The core header has no colour count: its palette always has 2^depth entries.
BmpFixture WithCoreHeader(BmpFixture bmp) {
    bmp.headerSize = 12;
    // Entries past the given ones get a colour no test pixel indexes, e.g. an 8-bit fixture with
    // the 6-entry kPalette grows to 256 entries.
    bmp.palette.resize(size_t{1} << bmp.bitsPerPixel, 0x654321);
    return bmp;
}

struct DepthCase {
    const char* name;
    BmpFixture bmp;
    Rows expected;  // top-down 0x00RRGGBB
};

const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xABCDEF};

std::vector<uint32_t> Palette16() {
    std::vector<uint32_t> p(16);
    for (uint32_t i = 0; i < 16; ++i) p[i] = i * 0x111111;
    return p;
}

std::vector<DepthCase> DepthCases() {
    // Worked values: in 5-5-5, 0x4210 holds 16 in each field, expected as 0x84 per channel. In
    // 5-6-5, 0x0020 is green 1 of 63, expected as 0x04. Nine 1-bit pixels need 9 bits, padded to a
    // 4-byte row. With the masks swapped, 0x00563412 takes red from the low byte and gives
    // 0x123456.
    return {
        {"1 bit across a byte boundary",
         Bitmap(1, {{1, 0, 1, 1, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0}}, {0x102030, 0xA0B0C0}),
         {{0xA0B0C0, 0x102030, 0xA0B0C0, 0xA0B0C0, 0x102030, 0x102030, 0xA0B0C0, 0x102030, 0xA0B0C0},
          {0x102030, 0xA0B0C0, 0x102030, 0x102030, 0xA0B0C0, 0xA0B0C0, 0x102030, 0xA0B0C0, 0x102030}}},
        {"4 bit", Bitmap(4, {{1, 15, 2}, {3, 4, 5}}, Palette16()),
         {{0x111111, 0xFFFFFF, 0x222222}, {0x333333, 0x444444, 0x555555}}},
        {"8 bit, an index past the palette is black", Bitmap(8, {{1, 2, 200}, {3, 4, 5}}, kPalette),
         {{0xFF0000, 0x00FF00, 0x000000}, {0x0000FF, 0x123456, 0xABCDEF}}},
        {"8 bit with the core header's 3-byte palette", WithCoreHeader(Bitmap(8, {{1, 2}, {4, 5}}, kPalette)),
         {{0xFF0000, 0x00FF00}, {0x123456, 0xABCDEF}}},
        {"16 bit 5-5-5, top bit ignored", Bitmap(16, {{0x7C00, 0x03E0, 0x001F}, {0x4210, 0x8000, 0x7FFF}}),
         {{0xFF0000, 0x00FF00, 0x0000FF}, {0x848484, 0x000000, 0xFFFFFF}}},
        {"16 bit 5-6-5 bit fields", WithMasks(Bitmap(16, {{0xF800, 0x07E0, 0x0020}}), {0xF800, 0x07E0, 0x001F}),
         {{0xFF0000, 0x00FF00, 0x000400}}},
        {"24 bit with row padding", Bitmap(24, {{0x010203, 0x040506, 0x070809}, {0xFFFFFF, 0x000000, 0x808080}}),
         {{0x010203, 0x040506, 0x070809}, {0xFFFFFF, 0x000000, 0x808080}}},
        {"24 bit top-down", Bitmap(24, {{0x112233, 0x445566}, {0x778899, 0xAABBCC}}, {}, true),
         {{0x112233, 0x445566}, {0x778899, 0xAABBCC}}},
        {"32 bit drops the top byte", Bitmap(32, {{0xFF123456, 0x80ABCDEF}}), {{0x123456, 0xABCDEF}}},
        {"32 bit bit fields with red and blue swapped",
         WithMasks(Bitmap(32, {{0x00563412, 0x000000FF}}), {0x000000FF, 0x0000FF00, 0x00FF0000}),
         {{0x123456, 0xFF0000}}},
        {"32 bit bit fields inside a version 3 header",
         WithMasks(Bitmap(32, {{0x3FF00000, 0x000FFC00}}), {0x3FF00000, 0x000FFC00, 0x000003FF}, 56),
         {{0xFF0000, 0x00FF00}}},
    };
}

// Lets gtest print the case name for a failing parameter.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class BmpDepths : public testing::TestWithParam<DepthCase> {};

// Width and height are checked against the expected table, so a decoder that clips or drops rows
// fails before the pixel loop.
TEST_P(BmpDepths, DecodesEveryPixelTopDownWithTopByteZero) {
    const DepthCase& c = GetParam();
    std::vector<uint8_t> file = WriteBmp(c.bmp);
    DecodedImage image;
    ASSERT_EQ(ReadBmp(file.data(), file.size(), image), kImageOk);
    ASSERT_EQ(image.width, static_cast<int>(c.expected[0].size()));
    ASSERT_EQ(image.height, static_cast<int>(c.expected.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            EXPECT_EQ(image.At(x, y), c.expected[y][x]) << "at " << x << "," << y;
}

// The case names contain spaces and commas, which gtest does not accept in test names, so each
// case is named by its index.
INSTANTIATE_TEST_SUITE_P(AllDepths, BmpDepths, testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

BmpFixture Rle(uint32_t compression, int width, int height, std::vector<uint8_t> stream) {
    BmpFixture bmp;
    bmp.width = width;
    bmp.height = height;
    // Compression 1 is RLE8 at 8 bits per pixel; any other value is paired with 4 bits, as RLE4
    // (compression 2) needs.
    bmp.bitsPerPixel = compression == 1 ? 8 : 4;
    bmp.compression = compression;
    bmp.palette = kPalette;
    bmp.bits = std::move(stream);
    return bmp;
}

Rows ReadIndicesAsColors(const std::vector<uint8_t>& file, int& result) {
    DecodedImage image;
    result = ReadBmp(file.data(), file.size(), image);
    Rows rows(image.height, std::vector<uint32_t>(image.width));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) rows[y][x] = image.At(x, y);
    return rows;
}

TEST(BmpRle, Rle8RunsAbsoluteRunsAndEveryEscape) {
    // Bottom row: run, end of line. Middle: padded absolute run, run, end of
    // line. Top: delta right, a run cut at the edge, end of bitmap.
    std::vector<uint8_t> stream = {2, 1, 0, 0,                    //
                                   0, 3, 2, 3, 1, 0, 1, 4, 0, 0,  //
                                   0, 2, 2, 0, 5, 2, 0, 1};
    // Trace, width 4. {2,1} paints two red pixels. {0,3} copies indices 2, 3, 1 and skips a pad
    // byte to keep the stream on 16-bit steps. {1,4} adds one pixel of index 4. On the top row the
    // delta {0,2,2,0} moves two right, so the run of five 2s fills only the last two columns.
    int result = -1;
    Rows rows = ReadIndicesAsColors(WriteBmp(Rle(1, 4, 3, stream)), result);
    ASSERT_EQ(result, kImageOk);
    const uint32_t k = 0, r = 0xFF0000, g = 0x00FF00, b = 0x0000FF, d = 0x123456;
    EXPECT_EQ(rows, (Rows{{k, k, g, g}, {g, b, r, d}, {r, r, k, k}}));
}

TEST(BmpRle, Rle4NibbleRunsDeltaDownAndAbsoluteRunCutAtTheEdge) {
    std::vector<uint8_t> stream = {5, 0x12, 0, 0,  // bottom row: 1 2 1 2 1
                                   0, 2, 3, 1,     // delta: 3 right, 1 up a row
                                   0, 3, 0x34, 0x50, 0, 1};
    // Trace, width 5. The run of 5 from 0x12 alternates indices 1 and 2. After end of line, the
    // delta moves 3 right and up to the top row. There the absolute run of nibbles 3, 4, 5 stops
    // at the edge after two pixels, and the middle row stays black.
    int result = -1;
    Rows rows = ReadIndicesAsColors(WriteBmp(Rle(2, 5, 3, stream)), result);
    ASSERT_EQ(result, kImageOk);
    const uint32_t k = 0, r = 0xFF0000, g = 0x00FF00, b = 0x0000FF, d = 0x123456;
    EXPECT_EQ(rows, (Rows{{k, k, k, b, d}, {k, k, k, k, k}, {r, g, r, g, r}}));
}

TEST(BmpRle, EndOfLineOnTheLastRowEndsTheBitmap) {
    int result = -1;
    // Height 1: the run fills the only row with index 3, and the end of line leaves no row to move
    // to, which ends the bitmap without the 0,1 escape.
    Rows rows = ReadIndicesAsColors(WriteBmp(Rle(1, 2, 1, {2, 3, 0, 0})), result);
    EXPECT_EQ(result, kImageOk);
    EXPECT_EQ(rows, (Rows{{0x0000FF, 0x0000FF}}));
}

TEST(BmpRle, DeltaPastTheTopEndsTheBitmap) {
    int result = -1;
    // One red pixel at the bottom left, then a delta of 9 rows up on a 2-row bitmap stops the
    // decode with success.
    Rows rows = ReadIndicesAsColors(WriteBmp(Rle(1, 2, 2, {1, 1, 0, 2, 0, 9})), result);
    EXPECT_EQ(result, kImageOk);
    EXPECT_EQ(rows, (Rows{{0, 0}, {0xFF0000, 0}}));
}

TEST(BmpSignature, NeedsBMAndMoreThan53Bytes) {
    std::vector<uint8_t> file = WriteBmp(Bitmap(24, {{1}}));
    // A 14-byte file header, a 40-byte info header and one 24-bit pixel padded to 4 bytes make 58.
    ASSERT_EQ(file.size(), 58u);
    EXPECT_TRUE(IsBmp(file.data(), file.size()));
    EXPECT_FALSE(IsBmp(file.data(), 53));
    file[1] = 'A';
    EXPECT_FALSE(IsBmp(file.data(), file.size()));
}

}  // namespace
