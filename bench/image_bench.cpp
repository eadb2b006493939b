/*
 * Times CSurface loading two pictures from memory: a 320 x 240 bitmap written with SaveBmp and
 * read back from a temporary file, and a 512 x 128 sheet packed by hand into a "vra" header
 * followed by an LzssCodec body. Each image is built once into a static byte vector, registered as
 * a memory block, and loaded each iteration by the returned name plus a suffix; throughput is
 * reported in pixels.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/LzssCodec.h"
#include "platform/BmpWriter.h"
#include "platform/Surface.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A sheet-like picture: flat areas, gradients and a magenta background.
std::vector<uint32_t> SheetPixels(int width, int height, uint32_t alpha) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A pixel is inside a sprite when x % 32 lies in 5..27 and y % 32 is at least 3; x =
            // 40 gives 8 and is inside, while x = 36 gives 4 and falls on the magenta background.
            bool inSprite = (x % 32) > 4 && (x % 32) < 28 && (y % 32) > 2;
            uint32_t color = inSprite ? static_cast<uint32_t>(((x * 4) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | 0x40) : 0xFF00FF;
            pixels[static_cast<size_t>(y) * width + x] = alpha | color;
        }
    return pixels;
}

Bytes Bmp24(int width, int height) {
    std::vector<uint32_t> pixels = SheetPixels(width, height, 0);
    std::string path = (std::filesystem::temp_directory_path() / "hz-image-bench.bmp").string();
    SaveBmp(pixels.data(), width, height, width * 4, path);
    CDataFile file;
    file.Read(path);
    Bytes bytes(file.GetData(), file.GetData() + file.GetSize());
    std::remove(path.c_str());
    return bytes;
}

void PutU32(Bytes& out, uint32_t value) {
    // Writes the value least significant byte first.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

Bytes CompressedVra(int width, int height) {
    std::vector<uint32_t> pixels = SheetPixels(width, height, 0xC0000000);
    const uint32_t n = static_cast<uint32_t>(pixels.size() * 4);
    LzssCodec codec;
    uint8_t* body = nullptr;
    uint32_t bodySize = 0;
    codec.Encode(reinterpret_cast<const uint8_t*>(pixels.data()), n, &body, &bodySize, true);
    Bytes out = {'v', 'r', 'a', 0};
    // After the four tag bytes come width, height, 1, the raw size n = width * height * 4 (262144
    // for 512 x 128) and the compressed size, each as four little-endian bytes.
    for (uint32_t v : {uint32_t(width), uint32_t(height), 1u, n, bodySize}) PutU32(out, v);
    out.insert(out.end(), body, body + bodySize);
    delete[] body;
    return out;
}

void LoadFromMemory(benchmark::State& state, const Bytes& bytes, const std::string& suffix, int pixels) {
    const std::string name = RegisterMemoryBlock(bytes.data(), static_cast<uint32_t>(bytes.size())) + suffix;
    CSurface surface;
    for (auto _ : state) {
        if (surface.Load(name) != 0) state.SkipWithError("image not loaded");
        benchmark::DoNotOptimize(surface.Pixels());
    }
    UnregisterMemoryBlock(bytes.data());
    state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_LoadBmp24Screen(benchmark::State& state) {
    // Static, so the picture is built and written to disk only once, however often the benchmark
    // function runs.
    static const Bytes bytes = Bmp24(320, 240);
    LoadFromMemory(state, bytes, "", 320 * 240);
}
BENCHMARK(BM_LoadBmp24Screen);

void BM_LoadCompressedVraSheet(benchmark::State& state) {
    static const Bytes bytes = CompressedVra(512, 128);
    LoadFromMemory(state, bytes, ".vra", 512 * 128);
}
BENCHMARK(BM_LoadCompressedVraSheet);

}  // namespace
