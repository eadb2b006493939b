#pragma once
#include <cstdint>
#include <vector>

// Time signatures in music time: where the measures and beats of a tune fall.
// A change of signature starts a new measure.
class CMeterMap {
public:
    CMeterMap();
    // Changes must come in tick order. A signature with no beats or a
    // denominator finer than 1/1024 is ignored.
    void AddChange(int64_t tick, int numerator, int denominatorPower);
    // The first measure start (or beat, with `beat`) at or after `tick`.
    int64_t NextBoundary(int64_t tick, bool beat) const;

private:
    struct Change {
        int64_t tick;
        int64_t beatTicks;
        int64_t measureTicks;
    };
    std::vector<Change> changes_;
};
