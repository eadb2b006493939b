/*
 * Loads images through CSurface::Load from files in a temporary folder, from registered memory
 * blocks and from a "vuropack" archive, covering BMP, GIF, JPEG, PNG and the vra alpha format. The
 * tested names ending in .vra, in any letter case, take the alpha route; other names are read by
 * the data's signature. The top-left pixel becomes the colour key. A table of damaged files checks
 * each failing Load's result code and that the surface is left empty even when it held an image
 * before.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "data/DataFile.h"
#include "platform/ImageLoader.h"
#include "platform/Surface.h"
#include "tests/platform/ImageFixtures.h"
#include "tests/support/TempDir.h"

namespace {

// 2 x 2 images whose top-left pixel is magenta.
constexpr uint32_t kMagenta = 0xFF00FF;

// Read top-down the pixels are magenta, blue over green, magenta; MagentaGif and MagentaPng hold
// the same pixels.
std::vector<uint8_t> MagentaBmp() {
    BmpFixture bmp;
    bmp.width = 2;
    bmp.height = 2;
    bmp.bitsPerPixel = 24;
    bmp.bits = PackBmpRows({{0x00FF00, kMagenta}, {kMagenta, 0x0000FF}}, 24);  // bottom row first
    return WriteBmp(bmp);
}

std::vector<uint8_t> MagentaGif() {
    GifFixture gif;
    gif.screenWidth = gif.frameWidth = 2;
    gif.screenHeight = gif.frameHeight = 2;
    gif.palette = {kMagenta, 0x0000FF, 0x00FF00, 0};
    // Indices 0, 1, 2, 0 give magenta, blue over green, magenta, matching the bitmap.
    gif.indices = {0, 1, 2, 0};
    return WriteGif(gif);
}

std::vector<uint8_t> MagentaPng() {
    return WritePng(2, 2, PNG_COLOR_TYPE_RGB, 8, {{0xFF, 0, 0xFF, 0, 0, 0xFF}, {0, 0xFF, 0, 0xFF, 0, 0xFF}});
}

std::vector<uint8_t> MagentaJpeg() {
    // 8 x 8 rather than 2 x 2, so the image is one whole JPEG block of a single colour.
    std::vector<uint32_t> pixels(64, kMagenta);
    return WriteJpeg(8, 8, pixels);
}

struct FormatCase {
    const char* name;
    std::vector<uint8_t> (*make)();
    // The expected width and height.
    int size;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class LoadEachFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(LoadEachFormat, GivesAnOrdinaryImageKeyedOnItsTopLeftPixel) {
    TempDir dir;
    std::string path = dir.Write(GetParam().name, GetParam().make());
    CSurface surface;
    ASSERT_EQ(surface.Load(path), 0);
    int w = 0, h = 0;
    surface.GetSize(&w, &h);
    EXPECT_EQ(w, GetParam().size);
    EXPECT_EQ(h, GetParam().size);
    EXPECT_TRUE(surface.IsLoaded());
    EXPECT_FALSE(surface.IsAlpha());
    EXPECT_EQ(surface.Row(0)[0] >> 24, 0u);
    // The key equals the top-left pixel, and with the top byte 0 that pixel's alpha reads 0.
    EXPECT_EQ(surface.ColorKey(), surface.Row(0)[0]);
    EXPECT_EQ(surface.GetPixelAlpha(0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadEachFormat,
                         testing::Values(FormatCase{"a.bmp", MagentaBmp, 2}, FormatCase{"a.gif", MagentaGif, 2},
                                         FormatCase{"a.jpg", MagentaJpeg, 8}, FormatCase{"a.png", MagentaPng, 2},
                                         FormatCase{"gif-named.bmp", MagentaGif, 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LoadImage, MagentaTopLeftMakesEveryMagentaPixelTransparent) {
    TempDir dir;
    CSurface sprite, target;
    ASSERT_EQ(sprite.Load(dir.Write("m.bmp", MagentaBmp())), 0);
    ASSERT_EQ(target.CreateSurface(2, 2), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) target.Row(y)[x] = 0x111111;
    // Draw skips pixels equal to the sprite's key: the two magenta corners leave 0x111111, and the
    // blue and green ones are copied.
    target.Draw(&sprite, 0, 0);
    EXPECT_EQ(target.Row(0)[0], 0x111111u);
    EXPECT_EQ(target.Row(0)[1], 0x0000FFu);
    EXPECT_EQ(target.Row(1)[0], 0x00FF00u);
    EXPECT_EQ(target.Row(1)[1], 0x111111u);
}

TEST(LoadImage, AlphaImageSetsAlphaFlagAndKeyWithoutTheTopByte) {
    TempDir dir;
    for (const char* name : {"a.vra", "B.VRA", "c.Vra"}) {
        SCOPED_TRACE(name);
        for (bool compressed : {false, true}) {
            std::vector<uint32_t> pixels(8 * 8, 0x80FF00FF);
            // Index 9 of an 8-wide image is pixel (1, 1).
            pixels[9] = 0xFF123456;
            CSurface surface;
            ASSERT_EQ(surface.Load(dir.Write(name, WriteVra(8, 8, pixels, compressed))), 0);
            EXPECT_TRUE(surface.IsLoaded());
            EXPECT_TRUE(surface.IsAlpha());
            EXPECT_EQ(surface.Row(0)[0], 0x80FF00FFu);
            EXPECT_EQ(surface.Row(1)[1], 0xFF123456u);
            // The key is the top-left pixel 0x80FF00FF with its top byte cleared, while the pixel
            // itself keeps its alpha of 0x80.
            EXPECT_EQ(surface.ColorKey(), 0x00FF00FFu);
            EXPECT_EQ(surface.GetPixelAlpha(0, 0), 0x80);
        }
    }
}

TEST(LoadImage, ExtensionVraDecidesTheRouteNotTheData) {
    TempDir dir;
    CSurface surface;
    // A bitmap read as an alpha image: its reserved bytes make the width 0.
    EXPECT_EQ(surface.Load(dir.Write("bmp.vra", MagentaBmp())), 2);
    // A .bmp name holding vra data goes by signature, and 'v', 'r', 'a' match none, so the result
    // is 1.
    EXPECT_EQ(surface.Load(dir.Write("vra.bmp", WriteVra(1, 1, {0}, false))), 1);
}

TEST(LoadImage, ReadsRegisteredMemoryBlocks) {
    std::vector<uint8_t> bytes = MagentaPng();
    std::string name = RegisterMemoryBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CSurface surface;
    // The name from RegisterMemoryBlock loads like a path until the block is unregistered; after
    // that Load gives 1 and the earlier image is gone.
    EXPECT_EQ(surface.Load(name), 0);
    EXPECT_EQ(surface.Row(1)[0], 0x00FF00u);
    UnregisterMemoryBlock(bytes.data());
    EXPECT_EQ(surface.Load(name), 1);
    EXPECT_FALSE(surface.IsLoaded());
}

// A "vuropack" archive standing in for the folder "res".
std::vector<uint8_t> Archive(const std::string& member, const std::vector<uint8_t>& data) {
    // An 8-byte signature, an entry count of 1 at 8, then one 40-byte entry at 12 holding a
    // 32-byte name, the data offset at 44 and the size at 48. The offset is 52, the end of the
    // table, where the data is appended.
    std::vector<uint8_t> out = {'v', 'u', 'r', 'o', 'p', 'a', 'c', 'k'};
    PutLe32(out, 8, 1);
    out.resize(12 + 40, 0);
    std::memcpy(out.data() + 12, member.data(), member.size());
    PutLe32(out, 12 + 32, static_cast<uint32_t>(out.size()));
    PutLe32(out, 12 + 36, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(LoadImage, ReadsArchiveMembers) {
    TempDir dir;
    dir.Write("res.dat", Archive("sub\\Pic.gif", MagentaGif()));
    CSurface surface;
    // The member was stored as "sub\Pic.gif", and a path under res/ finds it with forward slashes
    // and in lower case.
    ASSERT_EQ(surface.Load(dir.File("res/sub/pic.gif")), 0);
    EXPECT_EQ(surface.Row(0)[1], 0x0000FFu);
}

struct BadInput {
    const char* name;
    const char* file;
    std::vector<uint8_t> bytes;
    // Load's expected result; the extension in file decides between the vra route and the
    // signature route.
    int expected;
};

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

template <class Edit>
std::vector<uint8_t> Edited(std::vector<uint8_t> bytes, Edit edit) {
    edit(bytes);
    return bytes;
}

// 40 x 30 at 8 bits: each row is exactly 40 bytes, so the bits are 1200 bytes after 54 header
// bytes and an 8-byte palette, 1262 in all.
std::vector<uint8_t> BigBmp() {
    BmpFixture bmp;
    bmp.width = 40;
    bmp.height = 30;
    bmp.bitsPerPixel = 8;
    bmp.palette = {0, 0xFFFFFF};
    bmp.bits.assign(40 * 30, 1);
    return WriteBmp(bmp);
}

std::vector<uint8_t> RleBmp(std::vector<uint8_t> stream) {
    BmpFixture bmp;
    bmp.width = 4;
    bmp.height = 2;
    bmp.bitsPerPixel = 8;
    bmp.compression = 1;
    bmp.palette = {0, 0xFFFFFF};
    bmp.bits = std::move(stream);
    return WriteBmp(bmp);
}

std::vector<uint8_t> BigGif() {
    GifFixture gif;
    gif.screenWidth = gif.frameWidth = 32;
    gif.screenHeight = gif.frameHeight = 32;
    gif.palette = {0, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 32 * 32; ++i) gif.indices.push_back(static_cast<uint8_t>((i * 7 / 3) % 4));
    return WriteGif(gif);
}

std::vector<uint8_t> BigJpeg() {
    std::vector<uint32_t> pixels(64 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    return WriteJpeg(64, 64, pixels);
}

std::vector<uint8_t> BigPng() {
    std::vector<std::vector<uint8_t>> rows(32, std::vector<uint8_t>(32 * 3));
    for (int y = 0; y < 32; ++y)
        for (int i = 0; i < 32 * 3; ++i) rows[y][i] = static_cast<uint8_t>((y * 131 + i * 71) ^ (i * y));
    return WritePng(32, 32, PNG_COLOR_TYPE_RGB, 8, rows);
}

std::vector<uint8_t> PatternedVra(bool compressed) {
    std::vector<uint32_t> pixels(16 * 16);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 5 == 0 ? 0xFF000000 : static_cast<uint32_t>(i % 3);
    return WriteVra(16, 16, pixels, compressed);
}

// SOF0 (or SOF2) width and height are big-endian at the marker + 5 and + 7.
std::vector<uint8_t> JpegWithSize(uint16_t width, uint16_t height) {
    std::vector<uint8_t> jpeg = BigJpeg();
    // Writes height at +5 and width at +7, big-endian, at the first SOF0 or SOF2 marker; if none
    // is found the bytes come back unchanged.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

std::vector<BadInput> BadInputs() {
    const std::vector<uint8_t> bmp = BigBmp(), gif = BigGif(), jpeg = BigJpeg(), png = BigPng();
    const std::vector<uint8_t> stored = PatternedVra(false), packed = PatternedVra(true);
    // Each of these returns an edit for Edited that stores one value at a fixed offset.
    auto le32 = [](size_t at, uint32_t v) { return [=](std::vector<uint8_t>& b) { PutLe32(b, at, v); }; };
    auto le16 = [](size_t at, uint16_t v) { return [=](std::vector<uint8_t>& b) { PutLe16(b, at, v); }; };
    // Traced cases: cutting to 60 bytes leaves 6 of the 8 palette bytes. The GIF frame width sits
    // at 30, 5 past the image descriptor at 25, since that fixture writes no extension. The stream
    // {4,1,0,0} fills the bottom row, then its end of line leaves a second row with no data.
    // 0x40000000 is exactly 16384 x 16384 x 4, so the sizes agree and only the short compressed
    // body is wrong.
    return {
        {"empty file", "e.bmp", {}, 1},
        {"unknown signature", "u.bmp", std::vector<uint8_t>(100, 'x'), 1},
        {"BMP of 53 bytes", "s.bmp", Cut(bmp, 53), 1},
        {"BMP rows cut short", "t.bmp", Cut(bmp, bmp.size() - 1), 2},
        {"BMP palette cut short", "p.bmp", Cut(bmp, 60), 1},
        {"BMP wider than 16384", "w.bmp", Edited(bmp, le32(18, 16385)), 2},
        {"BMP 16384 high with 30 rows of data", "h.bmp", Edited(bmp, le32(22, 16384)), 2},
        {"BMP of width 0", "z.bmp", Edited(bmp, le32(18, 0)), 2},
        {"BMP of the most negative height", "n.bmp", Edited(bmp, le32(22, 0x80000000)), 2},
        {"BMP bits offset past the end", "o.bmp", Edited(bmp, le32(10, 0xFFFFFFF0)), 2},
        {"BMP header size past the end", "i.bmp", Edited(bmp, le32(14, 0xFFFFFFF0)), 1},
        {"BMP header size 20", "j.bmp", Edited(bmp, le32(14, 20)), 1},
        {"BMP 7 bits per pixel", "d.bmp", Edited(bmp, le16(28, 7)), 1},
        {"BMP RLE8 at 24 bits", "r.bmp", Edited(bmp, [](auto& b) { PutLe16(b, 28, 24), PutLe32(b, 30, 1); }), 1},
        {"BMP JPEG compression", "c.bmp", Edited(bmp, le32(30, 4)), 1},
        {"RLE stream ending without end of bitmap", "a.bmp", RleBmp({4, 1, 0, 0}), 1},
        {"RLE absolute run past the data", "b.bmp", RleBmp({0, 0x40, 1, 1}), 1},
        {"RLE delta cut off", "f.bmp", RleBmp({0, 2, 1}), 1},
        {"GIF cut in half", "a.gif", Cut(gif, gif.size() / 2), 1},
        {"GIF of its header only", "b.gif", Cut(gif, 13), 1},
        {"GIF screen wider than 16384", "c.gif", Edited(gif, le16(6, 20000)), 2},
        {"GIF frame wider than 16384", "d.gif", Edited(gif, le16(13 + 12 + 5, 20000)), 2},
        {"GIF without a frame", "e.gif", Edited(Cut(gif, 13 + 12), [](auto& b) { b.push_back(0x3B); }), 1},
        {"JPEG cut in half", "a.jpg", Cut(jpeg, jpeg.size() / 2), 1},
        {"JPEG of its marker only", "b.jpg", Cut(jpeg, 3), 1},
        {"JPEG wider than 16384", "c.jpg", JpegWithSize(20000, 64), 2},
        {"JPEG of width 0", "d.jpg", JpegWithSize(0, 64), 1},
        {"PNG cut in half", "a.png", Cut(png, png.size() / 2), 1},
        {"PNG of its signature only", "b.png", Cut(png, 8), 1},
        {"PNG wider than 16384", "c.png", Edited(png, [](auto& b) { SetPngSize(b, 20000, 32); }), 2},
        {"PNG larger than its data can hold", "d.png", Edited(png, [](auto& b) { SetPngSize(b, 16384, 16384); }), 2},
        {"PNG header with a bad checksum", "e.png", Edited(png, [](auto& b) { b[16] ^= 1; }), 1},
        {"vra shorter than its header", "a.vra", Cut(stored, 23), 1},
        {"vra of width 0", "b.vra", Edited(stored, le32(4, 0)), 2},
        {"vra higher than 16384", "c.vra", Edited(stored, le32(8, 16385)), 2},
        {"vra pixel data size not width x height x 4", "d.vra", Edited(stored, le32(16, 16)), 3},
        {"vra stored body one byte short", "e.vra", Cut(stored, stored.size() - 1), 3},
        {"vra compressed body cut short", "f.vra", Cut(packed, packed.size() - 8), 3},
        {"vra compressed claiming the largest size",
         "g.vra",
         Edited(packed, [](auto& b) { PutLe32(b, 4, 16384), PutLe32(b, 8, 16384), PutLe32(b, 16, 0x40000000); }), 3},
    };
}

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class LoadBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(LoadBadInput, GivesItsResultAndAnEmptySurface) {
    const BadInput& c = GetParam();
    SCOPED_TRACE(c.name);
    TempDir dir;
    CSurface surface;
    // The surface first holds a 3 x 3 image, so the checks below show that a failing Load also
    // drops what was already there.
    ASSERT_EQ(surface.CreateSurface(3, 3), 0);
    EXPECT_EQ(surface.Load(dir.Write(c.file, c.bytes)), c.expected);
    int w = -1, h = -1;
    surface.GetSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(surface.IsLoaded());
    EXPECT_FALSE(surface.IsAlpha());
}

INSTANTIATE_TEST_SUITE_P(Table, LoadBadInput, testing::ValuesIn(BadInputs()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LoadImage, MissingFileAndEmptyNameGiveOne) {
    TempDir dir;
    CSurface surface;
    EXPECT_EQ(surface.Load(dir.File("absent.bmp")), 1);
    // A missing file and an empty name both give 1, on the signature route and on the vra route.
    EXPECT_EQ(surface.Load(""), 1);
    EXPECT_EQ(surface.Load(dir.File("absent.vra")), 1);
}

}  // namespace
