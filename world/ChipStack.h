#pragma once
#include <array>
#include <cstdint>

#include "platform/Surface.h"

// The 256 chips of a chip sheet, one above the other in a column one chip
// wide, so each chip's pixels lie together in memory: a map draw reads each
// chip as one run instead of 32 rows a sheet's width apart. Each chip keeps
// the part of it that lies on the sheet, and its coverage when drawn keyed.
class ChipStack {
public:
    enum Kind : uint8_t { kEmpty, kSolid, kPartial };

    void Build(const CSurface& sheet, int cellSize);
    Kind Of(uint8_t chip) const { return chips_[chip].kind; }
    // A keyed draw skips the key colour's pixels: nothing for an empty chip,
    // a plain copy for a solid one. An opaque draw copies every pixel of the
    // chip that lies on the sheet.
    void DrawKeyed(CSurface& target, uint8_t chip, int x, int y) const;
    void DrawOpaque(CSurface& target, uint8_t chip, int x, int y) const;

private:
    struct Chip {
        HzRect part{}; // the chip's pixels in the stack
        Kind kind = kEmpty;
    };
    CSurface stack_;
    std::array<Chip, 256> chips_{};
};
