#pragma once
#include <cstdint>
#include <vector>

#include "assets/compiler/IndexedCanvas.h"

// The one palette every sheet draws with. Index 0 is the colour key: magenta
// on the sprite sheets, black on the chip image (whose empty chip is drawn
// opaque as the cave's darkness).
enum : uint8_t {
    kKey,
    kOutline,   // dark brown line work
    kBody,      // cream
    kShade,
    kCheek,
    kEye,
    kFoot,      // orange
    kWhite,
    kYellow,
    kRed,
    kBlue,
    kGrey,
    kGreen,
    kLens,
    kDarkGreen,
    kIceLight,
    kIce,
    kIceDark,
    kGold,      // banana shade
    kBrown,
    kDarkGrey,
    kPurple,
    kLightGreen,
    kOrange,
    kGhost,     // Mr Frame's line, bright on the dark stages
    kSteel,
    kDarkSteel,
    kPink,
    kCyan,
    kStone,
    kStoneLight,
    kStoneDark,
    kNight,     // near-black detail that is never the key
    kMoss,
    kBone,
    kCrystal,
    kCrystalDark,
    kRust,
    kPaletteSize
};

enum class KeyColor { Magenta, Black };

std::vector<PaletteColor> GamePalette(KeyColor key = KeyColor::Magenta);
