/*
 * Checks CMersenneTwister against fixed reference outputs for three seeds, including outputs on
 * both sides of the state refill at 624. It also checks Random(n), which takes the next output
 * modulo n and returns 0 without drawing when n is zero or negative. Seeding is checked against a
 * restart and shown to differ from std::mt19937.
 */
#include "common/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Outputs of the 1998 reference generator, computed once with an
// independent reimplementation.
struct Reference {
    uint32_t seed;
    uint32_t first[6];
    uint32_t at623;
    uint32_t at624; // the first output after the second twist
    uint32_t at999;
};

constexpr Reference kReferences[] = {
    {4357, {0xd13c8af5, 0xffc27482, 0x82a6958b, 0x21ac240a, 0x09110bba, 0xfe127bc0}, 0x2b9061bd, 0x8472d5cf, 0x4e087da7},
    {1, {0xe2450886, 0xf94c56fa, 0x81f0eeaf, 0xe30e8878, 0xb07a203c, 0xf179224e}, 0x2ccb41a4, 0x440f69ed, 0xfa4d81d0},
    {0xffffffff, {0x6a152a13, 0x711c746f, 0x09a0cc3a, 0x6b5eaaed, 0x382a02a9, 0x792900db}, 0xf9f4a123, 0x9130896a, 0x2f726157},
};

TEST(MersenneTwister, MatchesTheReferenceOutputs) {
    for (const Reference& ref : kReferences) {
        CMersenneTwister generator(ref.seed);
        // A thousand outputs run past index 624, where the 624-word state is regenerated, so
        // indices 623, 624 and 999 check both sides of that step.
        uint32_t outputs[1000];
        for (uint32_t& out : outputs) {
            out = generator.Next();
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(outputs[i], ref.first[i]) << "seed " << ref.seed << " output " << i;
        }
        EXPECT_EQ(outputs[623], ref.at623) << ref.seed;
        EXPECT_EQ(outputs[624], ref.at624) << ref.seed;
        EXPECT_EQ(outputs[999], ref.at999) << ref.seed;
    }
}

TEST(MersenneTwister, UnseededUsesTheDefaultSeedAndReseedingRestarts) {
    CMersenneTwister generator;
    EXPECT_EQ(generator.Next(), 0xd13c8af5u);
    // Seed restarts the sequence: after Seed(4357) the first output again equals the unseeded
    // generator's first.
    generator.Seed(1);
    EXPECT_EQ(generator.Next(), 0xe2450886u);
    generator.Seed(4357);
    EXPECT_EQ(generator.Next(), 0xd13c8af5u);
    // The seeding is not the standard library's.
    EXPECT_NE(std::mt19937(4357)(), 0xd13c8af5u);
}

TEST(Random, IsTheNextOutputModuloN) {
    SeedRandom(4357);
    // Reference outputs: 0xd13c8af5, 0xffc27482, 0x82a6958b, 0x21ac240a, 0x09110bba.
    EXPECT_EQ(Random(1), 0);
    // Random(1) still consumed the first output, so this call gets the second one, 0xffc27482. It
    // is even, so modulo 2 it is 0.
    EXPECT_EQ(Random(2), 0);
    EXPECT_EQ(Random(7), static_cast<int32_t>(0x82a6958bu % 7));
    EXPECT_EQ(Random(100), static_cast<int32_t>(0x21ac240au % 100));
    EXPECT_EQ(Random(0x7fffffff), static_cast<int32_t>(0x09110bbau % 0x7fffffffu));
}

TEST(Random, ZeroOrNegativeGivesZeroWithoutDrawing) {
    SeedRandom(4357);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    // Because the two calls above drew nothing, this call still sees the seed's first output.
    EXPECT_EQ(Random(0x7fffffff), static_cast<int32_t>(0xd13c8af5u % 0x7fffffffu));
}

} // namespace
