/*
 * Draws chips and markers in code into a black canvas. Each filled square keeps an unfilled border
 * inside its 32 x 32 cell, and chip 0 stays black. DeriveMask, keyed on the black pixel (0, 0),
 * therefore makes those parts transparent.
 */
#include "tools/editor/model/DefaultPictures.h"

namespace {

void FillSquare(ChipImage& image, int left, int top, int inset, uint32_t rgb) {
    for (int y = top + inset; y < top + kChipSize - inset; ++y)
        for (int x = left + inset; x < left + kChipSize - inset; ++x) image.SetPixel(x, y, rgb);
}

} // namespace

ChipImage FallbackChips() {
    ChipImage image(kChipImageWidth, kChipImageHeight);
    for (int chip = 1; chip < 240; ++chip) {
        const auto shade = static_cast<uint32_t>(96 + (chip % 16) * 9);
        // Red and green rise with the column, blue with the row: chip 17 (column 1, row 1) gives
        // shade 105 and the colour 0x696910.
        FillSquare(image, chip % 16 * kChipSize, chip / 16 * kChipSize, 1, shade << 16 | shade << 8 | (chip / 16) * 16);
    }
    image.DeriveMask();
    return image;
}

ChipImage FallbackMarkers() {
    ChipImage image(kMarkerCount * kChipSize, kChipSize);
    for (int marker = 0; marker < kMarkerCount; ++marker) {
        const uint32_t rgb = 0x404040u + static_cast<uint32_t>(marker * 0x0B0713);
        FillSquare(image, marker * kChipSize, 0, 6, rgb | 0x808080);
    }
    image.DeriveMask();
    return image;
}
