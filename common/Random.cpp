/*
 * Keeps two Mersenne Twister generators. The game generator is seeded through SeedRandom or the
 * clock; the flicker generator is never seeded here, so flicker draws never shift the game's
 * sequence. Draw reduces a 32-bit output with modulo, and FreshSeed offers a seed from the system
 * entropy source.
 */
#include "common/Random.h"

#include <random>

#include "common/Clock.h"

namespace {

constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

CMersenneTwister& Generator() {
    static CMersenneTwister generator;
    return generator;
}

CMersenneTwister& FlickerGenerator() {
    static CMersenneTwister generator;
    return generator;
}

int32_t Draw(CMersenneTwister& generator, int32_t n) {
    if (n <= 0) {
        return 0;
    }
    // A count of zero or less gives 0 without drawing, so the sequence does not advance. Otherwise
    // the result lies in 0 to n - 1; for example, n = 6 gives 0–5.
    return static_cast<int32_t>(generator.Next() % static_cast<uint32_t>(n));
}

} // namespace

void CMersenneTwister::Seed(uint32_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kStateSize; ++i) {
        // Each state word is the one before it times 69069, wrapping at 32 bits.
        state_[i] = 69069u * state_[i - 1];
    }
    // An index at the state size makes the first Next twist before reading.
    index_ = kStateSize;
}

void CMersenneTwister::Twist() {
    for (int k = 0; k < kStateSize; ++k) {
        // Joins the top bit of word k with the low 31 bits of the word after it, wrapping at the
        // end.
        const uint32_t y = (state_[k] & kUpperMask) | (state_[(k + 1) % kStateSize] & kLowerMask);
        // The update is in place, so for k near the end the word at k + 397 has already been
        // twisted in this pass.
        state_[k] = state_[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    index_ = 0;
}

uint32_t CMersenneTwister::Next() {
    if (index_ >= kStateSize) {
        Twist();
    }
    uint32_t y = state_[index_++];
    // These shifts and masks temper the raw state word before it is returned.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void SeedRandom(uint32_t seed) { Generator().Seed(seed); }

void SeedRandomFromClock() { SeedRandom(SystemClock().Milliseconds()); }

uint32_t FreshSeed() {
    // random_device reports a missing entropy source by throwing; the clock
    // is the fallback then.
    try {
        // std::random_device throws when it has no entropy source, and the clock's milliseconds
        // are the seed then.
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        return SystemClock().Milliseconds();
    }
}

int32_t Random(int32_t n) { return Draw(Generator(), n); }

int32_t FlickerRandom(int32_t n) { return Draw(FlickerGenerator(), n); }
