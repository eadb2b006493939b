#pragma once
#include <array>
#include <cstdint>

class CSurface;

// What each of the 256 chips of a chip sheet puts on screen when drawn
// keyed: nothing at all, every pixel, or some. Drawing a map skips empty
// chips and copies solid ones without comparing each pixel to the key; the
// picture stays the same.
class ChipCoverage {
public:
    enum Kind : uint8_t { kEmpty, kSolid, kPartial };

    // Classifies the chips of a sheet cut into cells of cellSize pixels, 16
    // to a row; chips beyond the sheet's edge are empty.
    void Measure(const CSurface& sheet, int cellSize);
    Kind Of(uint8_t chip) const { return kinds_[chip]; }

private:
    std::array<Kind, 256> kinds_{};
};
