#pragma once
#include <cstdint>

// The Mersenne Twister MT19937 with the 1998 reference seeding (a linear
// congruential fill with the multiplier 69069). This seeding differs from
// std::mt19937's, so the generator is our own.
class CMersenneTwister {
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    explicit CMersenneTwister(uint32_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t Next();

private:
    static constexpr int kStateSize = 624;
    void Twist();

    uint32_t state_[kStateSize];
    int index_ = kStateSize;
};

// The one random source of the game. Replays and tests seed it explicitly;
// the game seeds it from the millisecond clock at start-up.
void SeedRandom(uint32_t seed);
void SeedRandomFromClock();
// A seed from the system's entropy source, independent of the generator's
// state: each play attempt starts from one and its replay keeps it.
uint32_t FreshSeed();
// The next output modulo n; 0 (and no output drawn) when n is 0 or negative.
int32_t Random(int32_t n);
// The same from a second generator, for draws that are no part of any
// world's play: effects drawn a different number of times in play and in
// playback, and the screens' cosmetic choices made while a demo steps.
int32_t FlickerRandom(int32_t n);
