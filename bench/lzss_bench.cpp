/*
 * Times LzssCodec encoding and decoding on two inputs of equal size: a synthetic stream laid out
 * like a stage collection's chunks, and random bytes. Both are built once through function-local
 * statics, and Random() takes its size from Stage(). Encode runs report throughput and the
 * compressed-to-input size ratio. Decode runs first produce a body, by encoding the stage stream
 * or by assembling literal-only groups, and then decode it into a preallocated buffer each
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "data/LzssCodec.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the value least significant byte first.
void AppendU32(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// About 1 MB shaped like a stage collection's chunk stream: per stage three
// map layers of 16-bit chip numbers (sky, platforms, ground, scattered
// items), then a chip image with flat areas, gradients and outlines.
Bytes StageStream() {
    std::mt19937 random(2024);
    Bytes stream;
    // Stage widths run from 150 to 240, so the layers take 3 * 30 * 2 * 1950 = 351000 bytes, the
    // ten images 614400 and the headers 320: 965720 bytes in all.
    for (int stage = 0; stage < 10; ++stage) {
        const int width = 150 + 10 * stage;
        const int height = 30;
        for (int layer = 0; layer < 3; ++layer) {
            AppendU32(stream, static_cast<uint32_t>(width * height * 2));
            // Each chunk starts with its byte length, then a tag word that adds the layer number
            // and puts the stage in the top byte.
            AppendU32(stream, 0x3050414Du + static_cast<uint32_t>(layer) + (static_cast<uint32_t>(stage) << 24));
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    uint16_t chip = 0;
                    // The bottom rows are ground: with height 30 they start at row 26, 25 or 24 as
                    // (x / 40) % 3 is 0, 1 or 2, and hold chips 1 to 3.
                    if (y >= height - 4 - (x / 40) % 3) chip = 1 + (x + y) % 3;
                    else if (y % 7 == 6 && (x / 6) % 4 == layer) chip = 20 + x % 4;
                    else if (random() % 30 == 0) chip = static_cast<uint16_t>(40 + random() % 40);
                    AppendU32(stream, chip);
                    // AppendU32 wrote four little-endian bytes; dropping the last two leaves the
                    // chip as a 16-bit little-endian value.
                    stream.resize(stream.size() - 2);
                }
            }
        }
        // A 160 x 128 chip image, 24-bit.
        const uint32_t imageSize = 160 * 128 * 3;
        AppendU32(stream, imageSize);
        AppendU32(stream, 0x50494843u + (static_cast<uint32_t>(stage) << 24));
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 160; ++x) {
                const bool outline = x % 32 == 0 || y % 32 == 0;
                const bool flat = ((x / 32) + (y / 32)) % 2 == 0;
                const uint8_t shade = outline ? 0 : flat ? 200 : static_cast<uint8_t>(x * 2 + (random() % 4));
                stream.push_back(shade);
                stream.push_back(static_cast<uint8_t>(flat ? 180 : y * 2));
                stream.push_back(static_cast<uint8_t>(outline ? 0 : 90 + stage));
            }
        }
    }
    return stream;
}

Bytes RandomStream(size_t size) {
    std::mt19937 random(99);
    Bytes stream(size);
    for (auto& byte : stream) byte = static_cast<uint8_t>(random());
    return stream;
}

const Bytes& Stage() {
    static const Bytes stream = StageStream();
    return stream;
}

const Bytes& Random() {
    // Sized to match the stage stream so both inputs report throughput over the same number of
    // bytes.
    static const Bytes stream = RandomStream(Stage().size());
    return stream;
}

void Encode(benchmark::State& state, const Bytes& input) {
    auto codec = std::make_unique<LzssCodec>();
    uint32_t size = 0;
    for (auto _ : state) {
        uint8_t* out = nullptr;
        const int result = codec->Encode(input.data(), static_cast<uint32_t>(input.size()), &out, &size, true);
        benchmark::DoNotOptimize(result);
        delete[] out;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
    // The ratio uses the compressed size from the last iteration only.
    state.counters["ratio"] = static_cast<double>(size) / static_cast<double>(input.size());
}

void BM_EncodeStage(benchmark::State& state) { Encode(state, Stage()); }
void BM_EncodeRandom(benchmark::State& state) { Encode(state, Random()); }

void BM_DecodeStage(benchmark::State& state) {
    const Bytes& input = Stage();
    LzssCodec codec;
    uint8_t* body = nullptr;
    uint32_t bodySize = 0;
    if (codec.Encode(input.data(), static_cast<uint32_t>(input.size()), &body, &bodySize, true) != 0) {
        state.SkipWithError("stage data did not compress");
        return;
    }
    // Encode hands back an array from new[], so unique_ptr<uint8_t[]> frees it with delete[] when
    // the function returns.
    const std::unique_ptr<uint8_t[]> owner(body);
    Bytes out(input.size());
    for (auto _ : state) {
        // Decode is given the address of target, so target is pointed back at out before every
        // call.
        uint8_t* target = out.data();
        benchmark::DoNotOptimize(codec.Decode(body, bodySize, &target, static_cast<uint32_t>(out.size()), false));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

// Random data never compresses, so this decodes a body of literals only:
// the decoder's slowest case per output byte.
void BM_DecodeLiterals(benchmark::State& state) {
    const Bytes& input = Random();
    Bytes body;
    // Groups of up to eight input bytes, each led by a 0xFF flag byte marking all of them as
    // literals; 965720 input bytes make 120715 groups and a body of 1086435 bytes.
    for (size_t i = 0; i < input.size(); i += 8) {
        body.push_back(0xFF);
        body.insert(body.end(), input.begin() + static_cast<std::ptrdiff_t>(i),
                    input.begin() + static_cast<std::ptrdiff_t>(std::min(i + 8, input.size())));
    }
    LzssCodec codec;
    Bytes out(input.size());
    for (auto _ : state) {
        uint8_t* target = out.data();
        benchmark::DoNotOptimize(codec.Decode(body.data(), static_cast<uint32_t>(body.size()), &target,
                                              static_cast<uint32_t>(out.size()), false));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

}  // namespace

BENCHMARK(BM_EncodeStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLiterals)->Unit(benchmark::kMillisecond);
