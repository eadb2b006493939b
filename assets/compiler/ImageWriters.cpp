/*
 * Writes canvases to image files. IndexedCanvas goes to GIF through gif_lib, to palette PNG
 * through libpng, and to an 8-bit BMP built byte by byte; AlphaCanvas goes to the vra format
 * through LzssCodec. Each writer returns an empty string on success or a message naming the path.
 * The BMP and vra writers build the whole file in memory with PutLe and write it in one call, so a
 * write failure shows up only in the final stream check.
 */
#include "assets/compiler/ImageWriters.h"

#include <gif_lib.h>
#include <png.h>

#include "data/LzssCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// gif_lib is given a 256-entry map, so the palette is copied in, entries past its end stay black,
// and a palette longer than 256 is cut.
std::vector<GifColorType> GifColors(const IndexedCanvas& canvas) {
    std::vector<GifColorType> colors(256, GifColorType{0, 0, 0});
    const auto& palette = canvas.Palette();
    for (size_t i = 0; i < palette.size() && i < 256; ++i)
        colors[i] = GifColorType{palette[i].r, palette[i].g, palette[i].b};
    return colors;
}

// Appends the value low byte first: PutLe(out, 0x0102, 2) adds 0x02, then 0x01.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::string WriteGif(const IndexedCanvas& canvas, const std::string& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return "cannot create " + path + ": " + GifErrorString(error);
    std::vector<GifColorType> colors = GifColors(canvas);
    ColorMapObject* map = GifMakeMapObject(256, colors.data());
    // The screen gets 8 bits of colour resolution and background index 0. The single image covers
    // the whole screen, is not interlaced and has no local map.
    bool ok = map && EGifPutScreenDesc(gif, canvas.Width(), canvas.Height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, canvas.Width(), canvas.Height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < canvas.Height(); ++y) {
        // Each row is copied into a writable buffer because EGifPutLine takes a non-const pointer.
        std::vector<GifPixelType> row(canvas.Row(y), canvas.Row(y) + canvas.Width());
        ok = EGifPutLine(gif, row.data(), canvas.Width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The file is closed even after a failed write so the handle is released, and a failed close
    // also counts as failure.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? std::string() : "cannot write " + path;
}

std::string WritePng(const IndexedCanvas& canvas, const std::string& path) {
    // The FILE closes itself on every early return; on success it is released and closed by hand
    // so that fclose's result can be checked.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return "cannot create " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "cannot write " + path;
    }
    // libpng reports its errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "cannot write " + path;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, canvas.Width(), canvas.Height(), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    for (const PaletteColor& c : canvas.Palette()) colors.push_back(png_color{c.r, c.g, c.b});
    // PLTE needs 1 to 256 entries, so an empty palette gets one black entry and a longer one is
    // cut to 256.
    colors.resize(std::min<size_t>(std::max<size_t>(colors.size(), 1), 256));
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    // A one-entry tRNS gives index 0 alpha 0; every other index stays opaque.
    png_byte transparent = 0;
    png_set_tRNS(png, info, &transparent, 1, nullptr);
    png_write_info(png, info);
    for (int y = 0; y < canvas.Height(); ++y) png_write_row(png, canvas.Row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file.release()) == 0 ? std::string() : "cannot write " + path;
}

std::string WriteBmp8(const IndexedCanvas& canvas, const std::string& path) {
    const int w = canvas.Width(), h = canvas.Height();
    // Rows are padded to a multiple of 4 bytes: width 13 gives stride 16, and width 320 stays 320.
    const int stride = (w + 3) & ~3;
    // A 14-byte file header, a 40-byte info header and 256 four-byte palette entries put the
    // pixels at byte 1078.
    const uint32_t pixelOffset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLe(out, pixelOffset + static_cast<uint32_t>(stride) * h, 4);
    PutLe(out, 0, 4);
    PutLe(out, pixelOffset, 4);
    // Info header: size 40, then a positive height that marks rows as bottom-up, 1 plane, 8 bits,
    // compression 0 (none), the image size, 2835 pixels per metre both ways, and 256 palette
    // colours used.
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(w), 4);
    PutLe(out, static_cast<uint32_t>(h), 4);
    PutLe(out, 1, 2);
    PutLe(out, 8, 2);
    PutLe(out, 0, 4);
    PutLe(out, static_cast<uint32_t>(stride) * h, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 256, 4);
    PutLe(out, 0, 4);
    const auto& palette = canvas.Palette();
    for (size_t i = 0; i < 256; ++i) {
        PaletteColor c = i < palette.size() ? palette[i] : PaletteColor{0, 0, 0};
        // BMP palette entries are stored blue, green, red, then a zero byte.
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    // The bottom row is written first, each row padded with zeros to the stride.
    for (int y = h - 1; y >= 0; --y) {
        out.insert(out.end(), canvas.Row(y), canvas.Row(y) + w);
        out.insert(out.end(), static_cast<size_t>(stride - w), 0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return file ? std::string() : "cannot write " + path;
}

std::string WriteVra(const AlphaCanvas& canvas, const std::string& path) {
    std::vector<uint8_t> pixels;
    pixels.reserve(canvas.Pixels().size() * 4);
    // Each 0xAARRGGBB pixel is written little-endian, so its bytes come out as BB, GG, RR, AA.
    for (uint32_t p : canvas.Pixels()) PutLe(pixels, p, 4);
    const auto size = static_cast<uint32_t>(pixels.size());
    LzssCodec codec;
    uint8_t* compressed = nullptr;
    uint32_t compressedSize = 0;
    // Packing counts as done only when Encode returns 0; otherwise the raw bytes are stored and
    // the flag is 0.
    const bool packed = codec.Encode(pixels.data(), size, &compressed, &compressedSize, true) == 0;
    // owned takes the compressed buffer, so it is released on every return.
    std::unique_ptr<uint8_t[]> owned(compressed);
    // The header is a 4-byte magic, then width, height, packed flag, raw size and stored size, 24
    // bytes in all.
    std::vector<uint8_t> out = {'v', 'r', 'a', 0};
    PutLe(out, static_cast<uint32_t>(canvas.Width()), 4);
    PutLe(out, static_cast<uint32_t>(canvas.Height()), 4);
    PutLe(out, packed ? 1 : 0, 4);
    PutLe(out, size, 4);
    PutLe(out, packed ? compressedSize : size, 4);
    if (packed) out.insert(out.end(), compressed, compressed + compressedSize);
    else out.insert(out.end(), pixels.begin(), pixels.end());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return file ? std::string() : "cannot write " + path;
}
