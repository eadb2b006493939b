/*
 * Writes small image files into byte vectors for the tests. Bitmaps and the vra alpha format are
 * laid out by hand with PutLe32 and PutLe16, which grow the vector as needed. GIF, JPEG and PNG go
 * through giflib, libjpeg and libpng, whose output reaches the vector through write callbacks or
 * libjpeg's memory destination. Check turns a failed library step into a std::runtime_error.
 * SetPngSize patches a written PNG header so tests can make it claim other sizes.
 */
#include "tests/platform/ImageFixtures.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "data/LzssCodec.h"

// A store past the end first grows the vector with zero bytes, so headers can be written at fixed
// offsets in any order; e.g. 4 bytes at 8 into an 8-byte vector leave 12. The value goes lowest
// byte first.
void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutLe16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

std::vector<uint8_t> WriteBmp(const BmpFixture& bmp) {
    // Size 12 selects the core header, whose width, height, planes and depth are 16-bit. Every
    // other size gets the 40-byte layout's fields, and its remaining bytes stay zero.
    const bool core = bmp.headerSize == 12;
    std::vector<uint8_t> out(14 + bmp.headerSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLe32(out, 14, bmp.headerSize);
    if (core) {
        PutLe16(out, 18, static_cast<uint16_t>(bmp.width));
        PutLe16(out, 20, static_cast<uint16_t>(bmp.height));
        PutLe16(out, 22, 1);
        PutLe16(out, 24, static_cast<uint16_t>(bmp.bitsPerPixel));
    } else {
        PutLe32(out, 18, static_cast<uint32_t>(bmp.width));
        PutLe32(out, 22, static_cast<uint32_t>(bmp.height));
        PutLe16(out, 26, 1);
        PutLe16(out, 28, static_cast<uint16_t>(bmp.bitsPerPixel));
        PutLe32(out, 30, bmp.compression);
        // Offset 34 holds the byte count of bits, and offset 46 holds the number of palette
        // entries.
        PutLe32(out, 34, static_cast<uint32_t>(bmp.bits.size()));
        PutLe32(out, 46, static_cast<uint32_t>(bmp.palette.size()));
    }
    // Headers of 52 bytes and more hold the masks themselves.
    size_t masksAt = bmp.headerSize >= 52 ? 54 : out.size();
    for (size_t i = 0; i < bmp.masks.size(); ++i) PutLe32(out, masksAt + 4 * i, bmp.masks[i]);
    // Each entry is written blue, green, red, the low three bytes of 0x00RRGGBB; only the longer
    // headers add a fourth byte.
    for (uint32_t color : bmp.palette) {
        out.push_back(static_cast<uint8_t>(color));
        out.push_back(static_cast<uint8_t>(color >> 8));
        out.push_back(static_cast<uint8_t>(color >> 16));
        if (!core) out.push_back(0x7F);  // reserved byte, must not reach the pixels
    }
    // The bits offset is stored once header, masks and palette are all in place, and the file size
    // only after the bits are appended.
    PutLe32(out, 10, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), bmp.bits.begin(), bmp.bits.end());
    PutLe32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

std::vector<uint8_t> PackBmpRows(const std::vector<std::vector<uint32_t>>& rows, int bitsPerPixel) {
    std::vector<uint8_t> out;
    for (const auto& row : rows) {
        // Rows round up to whole 32-bit words: 9 pixels at 1 bit take 4 bytes, and 3 pixels at 24
        // bits take 12, of which 3 are padding.
        size_t stride = (row.size() * bitsPerPixel + 31) / 32 * 4;
        std::vector<uint8_t> packed(stride, 0);
        for (size_t x = 0; x < row.size(); ++x) {
            uint32_t v = row[x];
            if (bitsPerPixel < 8) {
                size_t bit = x * bitsPerPixel;
                // Sub-byte pixels fill each byte from its high bits: at 4 bits, x = 0 shifts by 4
                // and x = 1 by 0, so values 1 and 15 pack as 0x1F.
                int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8);
                packed[bit / 8] |= static_cast<uint8_t>(v << shift);
            } else {
                // Whole-byte depths store the lowest byte first: 0x010203 at 24 bits becomes 03 02
                // 01.
                for (int i = 0; i < bitsPerPixel / 8; ++i) packed[x * (bitsPerPixel / 8) + i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

namespace {

int AppendToVector(GifFileType* gif, const GifByteType* bytes, int count) {
    // UserData is the vector handed to EGifOpen, and returning count reports every byte as
    // written.
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

}  // namespace

std::vector<uint8_t> WriteGif(const GifFixture& gif) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, AppendToVector, &error);
    Check(file != nullptr, "EGifOpen");
    std::vector<GifColorType> colors;
    for (uint32_t c : gif.palette)
        colors.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    Check(map != nullptr, "GifMakeMapObject");
    // The flag selects GIF89, which the graphics control extension below needs.
    EGifSetGifVersion(file, true);
    // 8 bits of colour resolution, background index 0, and the palette as the global colour table;
    // the frame passes no local table.
    Check(EGifPutScreenDesc(file, gif.screenWidth, gif.screenHeight, 8, 0, map) == GIF_OK, "screen");
    if (gif.transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = gif.transparentIndex;
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK, "gcb");
    }
    Check(EGifPutImageDesc(file, gif.left, gif.top, gif.frameWidth, gif.frameHeight, gif.interlaced, nullptr) == GIF_OK,
          "image");
    std::vector<GifPixelType> line(gif.frameWidth);
    auto putRow = [&](int y) {
        // indices is row-major with frameWidth entries per row, and each call writes one row.
        std::memcpy(line.data(), gif.indices.data() + static_cast<size_t>(y) * gif.frameWidth, line.size());
        Check(EGifPutLine(file, line.data(), gif.frameWidth) == GIF_OK, "line");
    };
    if (gif.interlaced) {
        // EGifPutLine takes rows in stored order, so an interlaced frame gets them in GIF's four
        // passes: rows 0, 8, ..., then 4, 12, ..., then 2, 6, ..., then the odd rows. For 10 rows
        // that is 0 8 4 2 6 1 3 5 7 9.
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = starts[pass]; y < gif.frameHeight; y += steps[pass]) putRow(y);
    } else {
        for (int y = 0; y < gif.frameHeight; ++y) putRow(y);
    }
    GifFreeMapObject(map);
    Check(EGifCloseFile(file, &error) == GIF_OK, "close");
    return out;
}

std::vector<uint8_t> WriteJpeg(int width, int height, const std::vector<uint32_t>& pixels, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer, jpeg_mem_dest allocates the output with malloc and sets size when
    // compression finishes; it is copied out and freed at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // No chroma subsampling, so flat colours come back within rounding.
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    // jpeg_simple_progression swaps the single scan for libjpeg's default progressive scan script.
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            // next_scanline counts the rows written so far, so it indexes the row to pack from the
            // row-major pixels.
            uint32_t p = pixels[static_cast<size_t>(info.next_scanline) * width + x];
            row[3 * x] = static_cast<uint8_t>(p >> 16);
            row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(p);
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied first because the buffer is freed right after.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

namespace {

void AppendPng(png_structp png, png_bytep bytes, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

void FlushPng(png_structp) {}

}  // namespace

std::vector<uint8_t> WritePng(int width, int height, int colorType, int bitDepth,
                              const std::vector<std::vector<uint8_t>>& rows, const std::vector<uint32_t>& palette) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Check(png && info, "png_create_write_struct");
    // libpng reports errors by longjmp back to this point, where the structs are destroyed and the
    // error becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png write");
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    for (uint32_t c : palette)
        colors.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    if (!colors.empty()) png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    std::vector<png_bytep> pointers;
    for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    // The rows must already be in libpng's packed layout, e.g. 2-bit indices four to a byte or
    // 16-bit samples high byte first; PNG_TRANSFORM_IDENTITY writes them unchanged.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> WriteVra(int width, int height, const std::vector<uint32_t>& pixels, bool compressed) {
    const uint32_t pixelBytes = static_cast<uint32_t>(pixels.size() * 4);
    std::vector<uint8_t> raw(pixelBytes);
    // Pixels are copied as the machine stores them, 4 bytes each, so the raw size is width x
    // height x 4.
    std::memcpy(raw.data(), pixels.data(), pixelBytes);
    std::vector<uint8_t> body = raw;
    if (compressed) {
        LzssCodec codec;
        uint8_t* packed = nullptr;
        uint32_t packedSize = 0;
        // A non-zero result from Encode fails the fixture; on success packed is a new[] buffer of
        // packedSize bytes, freed below.
        Check(codec.Encode(raw.data(), pixelBytes, &packed, &packedSize, true) == 0, "pixels not compressible");
        body.assign(packed, packed + packedSize);
        delete[] packed;
    }
    // The 24-byte header holds the signature, then width, height, the compressed flag, the raw
    // pixel size and the body size at 4, 8, 12, 16 and 20, with the body right after.
    std::vector<uint8_t> out = {'v', 'r', 'a', 0};
    PutLe32(out, 4, static_cast<uint32_t>(width));
    PutLe32(out, 8, static_cast<uint32_t>(height));
    PutLe32(out, 12, compressed ? 1 : 0);
    PutLe32(out, 16, pixelBytes);
    PutLe32(out, 20, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void SetPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    // IHDR: length at 8, type at 12, data at 16, checksum over type and data.
    auto putBe32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    putBe32(16, width);
    putBe32(20, height);
    // zlib's crc32 runs over the chunk type and the 13 data bytes, 17 bytes from 12, and the
    // result is stored big-endian at 29.
    putBe32(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
}
