/*
 * Copies each chip of a sheet into its own run of rows in a stack one chip wide, classifying the
 * chip's key coverage as it copies. Draws then skip the chip, copy it opaque or blit it keyed
 * according to that class.
 */
#include "world/ChipStack.h"

#include <algorithm>

void ChipStack::Build(const CSurface& sheet, int cellSize) {
    stack_.Release();
    chips_.fill(Chip{});
    // After an empty sheet or a failed surface creation, every chip keeps its default entry.
    // DrawKeyed and DrawOpaque then draw nothing for any chip.
    if (sheet.Width() <= 0 || sheet.Height() <= 0 || stack_.CreateSurface(cellSize, cellSize * 256) != 0) return;
    const uint32_t key = sheet.ColorKey();
    stack_.Dib().SetColorKey(key);
    for (int chip = 0; chip < 256; ++chip) {
        const int left = (chip & 15) * cellSize, top = (chip >> 4) * cellSize;
        // Chips past the sheet's edge clamp to a smaller or zero size; a sheet 100 pixels wide
        // with 32-pixel cells gives chip column 3 a width of 100 - 96 = 4.
        const int width = std::clamp(sheet.Width() - left, 0, cellSize);
        const int height = std::clamp(sheet.Height() - top, 0, cellSize);
        Chip& entry = chips_[chip];
        entry.part = {0, chip * cellSize, width, chip * cellSize + height};
        int keyed = 0, drawn = 0;
        for (int y = 0; y < height; ++y) {
            const uint32_t* from = sheet.Row(top + y) + left;
            std::copy(from, from + width, stack_.Row(chip * cellSize + y));
            for (int x = 0; x < width; ++x) ++(from[x] == key ? keyed : drawn);
        }
        entry.kind = drawn == 0 ? kEmpty : keyed == 0 ? kSolid : kPartial;
    }
}

void ChipStack::DrawKeyed(CSurface& target, uint8_t chip, int x, int y) const {
    const Chip& entry = chips_[chip];
    if (entry.kind == kEmpty) return;
    if (entry.kind == kPartial) target.Blit(&stack_, x, y, &entry.part);
    else target.BlitOpaque(&stack_, x, y, &entry.part);
}

void ChipStack::DrawOpaque(CSurface& target, uint8_t chip, int x, int y) const {
    const Chip& entry = chips_[chip];
    if (entry.part.right > 0 && entry.part.bottom > entry.part.top) target.BlitOpaque(&stack_, x, y, &entry.part);
}
