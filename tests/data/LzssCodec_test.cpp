#include "data/LzssCodec.h"
#include "PlainLzssEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Encoded {
    int result = -1;
    uint32_t size = 0;
    Bytes body;
};

Encoded Encode(const Bytes& input) {
    LzssCodec codec;
    Encoded encoded;
    uint8_t* out = nullptr;
    encoded.result = codec.Encode(input.data(), static_cast<uint32_t>(input.size()), &out, &encoded.size, true);
    std::unique_ptr<uint8_t[]> owner(out);
    if (out) encoded.body.assign(out, out + encoded.size);
    return encoded;
}

// Decodes into a buffer with a guard byte after u, which must stay untouched.
Bytes Decode(const Bytes& body, uint32_t u, int* result) {
    LzssCodec codec;
    Bytes out(u + 1, 0xA5);
    uint8_t* target = out.data();
    *result = codec.Decode(body.data(), static_cast<uint32_t>(body.size()), &target, u, false);
    EXPECT_EQ(out.back(), 0xA5) << "decoder wrote past u";
    out.pop_back();
    return out;
}

Bytes Text(const char* text) { return Bytes(text, text + std::char_traits<char>::length(text)); }

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Map layers as the editor writes them: rows of 16-bit chip numbers with
// runs of sky and ground, repeated platforms and scattered objects.
Bytes StageLikeData(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes data;
    const int width = 200;
    while (data.size() < size) {
        for (int row = 0; row < 30 && data.size() < size; ++row) {
            for (int x = 0; x < width; ++x) {
                uint16_t chip = 0;
                if (row > 24) chip = 1 + (x % 3);
                else if (row % 6 == 5 && (x / 8) % 3 == 0) chip = 10 + (x % 4);
                else if (random() % 40 == 0) chip = static_cast<uint16_t>(random() % 64);
                data.push_back(static_cast<uint8_t>(chip));
                data.push_back(static_cast<uint8_t>(chip >> 8));
            }
        }
    }
    data.resize(size);
    return data;
}

Bytes RandomData(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes data(size);
    for (auto& byte : data) byte = static_cast<uint8_t>(random());
    return data;
}

uint64_t Fnv1a(const Bytes& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

}  // namespace

// Small inputs whose bodies were worked out by hand from the format.
TEST(LzssCodecTest, EncodesHandCheckedBodies) {
    struct Case {
        const char* what;
        Bytes input;
        Bytes body;
    };
    const Bytes letters = Text("ABCDEFGHIJKLMNOPQR");
    const Case cases[] = {
        // 18 zeros match the zero ring behind the start position (4060,
        // length nibble 15); the other 14 match the byte just written (4095).
        {"zero run at the start", Bytes(32, 0), {0x00, 0xDC, 0xFF, 0xFF, 0xFB}},
        {"17 zeros, one cut match", Bytes(17, 0), {0x00, 0xDC, 0xFE}},
        // 18 literals, then the whole block again as one 18-byte match at 4078.
        {"18-byte match of earlier input",
         Concat(letters, letters),
         Concat(Concat(Concat({0xFF}, Text("ABCDEFGH")), Concat({0xFF}, Text("IJKLMNOP"))),
                {0x03, 'Q', 'R', 0xEE, 0xFF})},
        // "XY" recurs but never with a third byte: literals, no match.
        {"2-byte repetitions stay literal",
         Concat(Bytes(18, 0), Text("XYaXYbXYcXYd")),
         Concat(Concat({0xFE, 0xDC, 0xFF}, Text("XYaXYbX")), Concat({0x1F}, Text("YcXYd")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Encoded encoded = Encode(c.input);
        ASSERT_EQ(encoded.result, 0);
        EXPECT_EQ(encoded.body, c.body);
        EXPECT_EQ(encoded.size, c.body.size());
        int result = -1;
        EXPECT_EQ(Decode(c.body, static_cast<uint32_t>(c.input.size()), &result), c.input);
        EXPECT_EQ(result, 0);
    }
}

// 18 zeros then k distinct bytes: body = 2 + k + ceil((k + 1) / 8) bytes, so
// k = 55 saves exactly 9 bytes and k = 56 only 8.
TEST(LzssCodecTest, CompressesOnlyWhenTheBodyIsAtLeastNineBytesShorter) {
    struct Case {
        uint32_t literals;
        int result;
        uint32_t size;
    };
    for (const Case c : {Case{55, 0, 64}, Case{56, 1, 66}}) {
        SCOPED_TRACE(c.literals);
        Bytes input(18, 0);
        for (uint32_t i = 1; i <= c.literals; ++i) input.push_back(static_cast<uint8_t>(i));
        const Encoded encoded = Encode(input);
        EXPECT_EQ(encoded.result, c.result);
        EXPECT_EQ(encoded.size, c.size);
        EXPECT_EQ(encoded.body.empty(), c.result != 0);

        LzssCodec codec;
        uint8_t* untouched = reinterpret_cast<uint8_t*>(&codec);
        uint32_t measured = 0;
        EXPECT_EQ(codec.Encode(input.data(), static_cast<uint32_t>(input.size()), &untouched, &measured, false),
                  c.result);
        EXPECT_EQ(measured, c.size);
        EXPECT_EQ(untouched, reinterpret_cast<uint8_t*>(&codec)) << "measuring must not hand out a buffer";
    }
}

TEST(LzssCodecTest, NeverCompressesSixteenBytesOrFewer) {
    for (uint32_t n : {0u, 1u, 16u}) {
        SCOPED_TRACE(n);
        const Encoded encoded = Encode(Bytes(n, 0));
        EXPECT_EQ(encoded.result, 1);
        EXPECT_TRUE(encoded.body.empty());
    }
}

TEST(LzssCodecTest, DecodesHandWrittenBodiesUpToExactlyU) {
    struct Case {
        const char* what;
        Bytes body;
        uint32_t u;
        Bytes expected;
    };
    const Case cases[] = {
        // A match may overlap the bytes it produces: 'a' at 4078, then 5
        // bytes from 4078 repeat it.
        {"overlapping match", {0x01, 'a', 0xEE, 0xF2}, 6, Text("aaaaaa")},
        // A match starting behind the first byte written reads the zero
        // ring, then the 'a', then the zero it has just produced.
        {"match into the zero ring", {0x01, 'a', 0xED, 0xF0}, 4, {'a', 0, 'a', 0}},
        // The rest of the group (and a bogus match after it) is never read.
        {"stops mid-group after a literal", {0xFD, 'A', 0x00}, 1, Text("A")},
        {"stops mid-match", {0x00, 0xDC, 0xFF}, 5, Bytes(5, 0)},
        {"leftover flag bits", {0x03, 'Q', 'R'}, 2, Text("QR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int result = -1;
        EXPECT_EQ(Decode(c.body, c.u, &result), c.expected);
        EXPECT_EQ(result, 0);
    }
}

TEST(LzssCodecTest, ReportsABodyThatEndsEarlyAndZeroesTheRest) {
    struct Case {
        const char* what;
        Bytes body;
        uint32_t u;
        Bytes expected;
    };
    const Case cases[] = {
        {"empty body", {}, 3, Bytes(3, 0)},
        {"flag byte only", {0xFF}, 2, Bytes(2, 0)},
        {"literals run out", {0xFF, 'A', 'B'}, 4, {'A', 'B', 0, 0}},
        {"match item cut in half", {0xFE, 0xEE}, 2, Bytes(2, 0)},
        {"second group missing", {0xFF, '1', '2', '3', '4', '5', '6', '7', '8'}, 9, Concat(Text("12345678"), {0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int result = -1;
        EXPECT_EQ(Decode(c.body, c.u, &result), c.expected);
        EXPECT_EQ(result, 2);
    }
}

TEST(LzssCodecTest, DecodeAllocatesUBytesAndRejectsZero) {
    LzssCodec codec;
    const Bytes body = {0x01, 'a', 0xEE, 0xF2};
    uint8_t* out = nullptr;
    ASSERT_EQ(codec.Decode(body.data(), 4, &out, 6, true), 0);
    std::unique_ptr<uint8_t[]> owner(out);
    EXPECT_EQ(Bytes(out, out + 6), Text("aaaaaa"));

    uint8_t* none = nullptr;
    EXPECT_EQ(codec.Decode(body.data(), 4, &none, 0, true), 1);
    EXPECT_EQ(none, nullptr);
}

// The largest output a body can give is all 18-byte matches; anything a
// header claims beyond that cannot be real.
TEST(LzssCodecTest, MaxDecodedSizeIsReachable) {
    for (uint32_t bodySize : {0u, 1u, 3u, 4u, 17u, 18u, 20u, 40u}) {
        SCOPED_TRACE(bodySize);
        Bytes body;
        for (uint32_t i = 0; i < bodySize; ++i) body.push_back(i % 17 == 0 ? 0x00 : 0xFF);
        // An odd byte left in a group can only be a literal: flag bit set.
        const uint32_t rest = bodySize % 17;
        if (rest > 1 && (rest - 1) % 2 == 1) body[bodySize - rest] = static_cast<uint8_t>(1u << ((rest - 1) / 2));
        const uint64_t max = LzssCodec::MaxDecodedSize(bodySize);
        if (max == 0) continue;
        int result = -1;
        Decode(body, static_cast<uint32_t>(max), &result);
        EXPECT_EQ(result, 0) << "the bound is reachable";
        Decode(body, static_cast<uint32_t>(max + 1), &result);
        EXPECT_EQ(result, 2) << "one byte more is not";
    }
    EXPECT_EQ(LzssCodec::MaxDecodedSize(17), 144u);
    EXPECT_EQ(LzssCodec::MaxDecodedSize(20), 144u + 18 + 0);
    EXPECT_EQ(LzssCodec::MaxDecodedSize(21), 144u + 18 + 1);
    EXPECT_EQ(LzssCodec::MaxDecodedSize(UINT32_MAX), uint64_t{UINT32_MAX} / 17 * 144);
}

TEST(LzssCodecTest, RoundTripsVariedData) {
    struct Case {
        const char* what;
        Bytes input;
    };
    std::mt19937 random(7);
    Bytes sparse(70000, 0);
    for (int i = 0; i < 500; ++i) sparse[random() % sparse.size()] = static_cast<uint8_t>(random());
    Bytes period(9000);
    for (size_t i = 0; i < period.size(); ++i) period[i] = static_cast<uint8_t>("hobun"[i % 5]);
    const Case cases[] = {
        {"stage-like map layers", StageLikeData(150000, 1)},
        {"random", RandomData(20000, 2)},
        {"random with a repeated tail", Concat(RandomData(5000, 3), RandomData(5000, 3))},
        {"sparse zeros", sparse},
        {"short period", period},
        {"one byte value", Bytes(10000, 0x5A)},
        {"seventeen bytes", Text("abcabcabcabcabcab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Encoded encoded = Encode(c.input);
        if (encoded.result != 0) {
            EXPECT_GE(encoded.size, c.input.size() - 8);
            continue;
        }
        EXPECT_LE(encoded.size, c.input.size() - 9);
        int result = -1;
        EXPECT_EQ(Decode(encoded.body, static_cast<uint32_t>(c.input.size()), &result), c.input);
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(Encode(RandomData(20000, 2)).result, 1) << "random data does not shrink";
}

// One codec object reused gives the same body as a fresh one.
TEST(LzssCodecTest, ReusedCodecGivesTheSameBody) {
    const Bytes first = StageLikeData(30000, 4);
    const Bytes second = Concat(Bytes(20, 0), Text("abcdefghijklmnopqrstuvwxyz"));
    LzssCodec reused;
    uint8_t* out = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(reused.Encode(first.data(), static_cast<uint32_t>(first.size()), &out, &size, true), 0);
    delete[] out;
    ASSERT_EQ(reused.Encode(second.data(), static_cast<uint32_t>(second.size()), &out, &size, true), 0);
    std::unique_ptr<uint8_t[]> owner(out);
    EXPECT_EQ(Bytes(out, out + size), Encode(second).body);
}

// The match finder takes short cuts through an ordered list of the tree's
// strings; whatever the data, it must choose exactly what a walk from the
// root chooses. Inputs full of repeats, near-repeats and long common
// prefixes are where those short cuts run, and all run past the ring many
// times over.
TEST(LzssCodecTest, AgreesWithThePlainTreeEncoder) {
    struct Case {
        const char* what;
        Bytes input;
    };
    std::mt19937 random(11);
    Bytes twoValues(60000);
    for (auto& byte : twoValues) byte = static_cast<uint8_t>(random() % 2);
    Bytes mostlyZero(60000);
    for (auto& byte : mostlyZero) byte = random() % 9 == 0 ? static_cast<uint8_t>(1 + random() % 3) : 0;
    Bytes lattice;  // a map of 255-chip rows, ground every 12th row, chips on a slanted lattice
    for (int y = 0; y < 255; ++y)
        for (int x = 0; x < 255; ++x)
            lattice.push_back((y % 12 >= 10 || (x * 31 + y * 17) % 23 == 0) ? static_cast<uint8_t>(1 + (x + y) % 200) : 0);
    Bytes periods;
    for (int period : {1, 2, 3, 7, 17, 18, 19, 255, 256, 4095, 4096, 4097}) {
        const Bytes unit = RandomData(static_cast<size_t>(period), static_cast<uint32_t>(period));
        for (size_t i = 0; i < 9000; ++i) periods.push_back(unit[i % unit.size()]);
    }
    Bytes mutatedRepeats = RandomData(3000, 12);
    while (mutatedRepeats.size() < 80000) {
        const size_t from = random() % (mutatedRepeats.size() - 40);
        const size_t count = 3 + random() % 37;
        for (size_t i = 0; i < count; ++i) mutatedRepeats.push_back(mutatedRepeats[from + i]);
        if (random() % 3 == 0) mutatedRepeats.back() ^= static_cast<uint8_t>(1 + random() % 255);
    }
    const Case cases[] = {
        {"stage-like map layers", StageLikeData(120000, 5)},
        {"two byte values", twoValues},
        {"mostly zero", mostlyZero},
        {"slanted lattice map", lattice},
        {"periods around the string and ring lengths", periods},
        {"copies of earlier pieces, some changed", mutatedRepeats},
        {"zero run, then text, then zeros", Concat(Concat(Bytes(5000, 0), Text("the end is near the start")), Bytes(7000, 0))},
        {"just over the shortest input", Concat(Bytes(10, 0), Text("abcabcabcabc"))},
    };
    PlainLzssEncoder plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Encoded encoded = Encode(c.input);
        const Bytes expected = plain.Encode(c.input);
        EXPECT_EQ(encoded.result, expected.empty() ? 1 : 0);
        EXPECT_TRUE(encoded.body == expected) << "sizes " << encoded.body.size() << " and " << expected.size();
    }
}

// Pins the exact body for a larger input, so that speeding up the match
// finder cannot change what is written. The value was checked against a
// plain byte-by-byte string comparison.
TEST(LzssCodecTest, BodyOfStageLikeDataIsStable) {
    const Encoded encoded = Encode(StageLikeData(200000, 9));
    ASSERT_EQ(encoded.result, 0);
    EXPECT_EQ(encoded.size, 26133u);
    EXPECT_EQ(Fnv1a(encoded.body), 16189209388906907746ull);
}
