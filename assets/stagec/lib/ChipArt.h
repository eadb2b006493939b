#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The chip images of our collections, drawn by code: 512 x 480 sheets of
// 16 x 15 chips as 24-bit BMP file bytes. Chip 0 of the play and front
// sheets is filled with the sheet's colour key (the pixel at (0, 0)); the
// back sheet holds the backdrop scenes and is drawn opaque.
namespace chip_art {

enum class Style { kMeadow, kFrost };

// Layer-1 chips that the stages use, with their hit bytes.
enum PlayChip : uint8_t {
    kEmpty = 0,
    kStone = 1,     // solid, ordinary friction
    kSpikes = 2,
    kPlank = 3,     // stood on from above only
    kIce = 4,       // solid, very slippery
    kMoss = 5,      // solid, does not slide at all
    kFenceLeft = 6, // a wall only from the left: ends wind strips too
    kFenceRight = 7,
    kGrate = 8,     // a ceiling only
    kGrass = 9,     // solid, ordinary friction, grass on top
    kSlick = 10,    // solid, slippery
    kOiled = 11,    // solid, no friction
    kDamp = 12,     // solid, a little slippery
    kGrippy = 13,   // solid, slides less than ordinary
    kRough = 14,    // solid, hardly slides
    kBrick = 15,    // solid
    kFlower = 16,   // decoration
    kSign = 17,     // decoration
};

std::vector<uint8_t> HitTable();
std::vector<uint8_t> Sheet(int layer, Style style);
// The name a collection stores for a sheet. The sheets are shipped as files
// too, for the editor, so sheets that differ have names that differ: the
// backdrops are one sheet for every style.
std::string SheetFileName(int layer, Style style);

} // namespace chip_art
