/*
 * Builds program icons by sampling one 32 × 32 cell of a sprite sheet with nearest-pixel scaling.
 * The window icon is the first table entry drawn at 64 × 64.
 */
#include "assets/compiler/WindowIcon.h"

#include "assets/compiler/CharacterSheet.h"
#include "assets/compiler/CreatureSheets.h"

namespace {

constexpr int kSheetCell = 32;
constexpr int kWindowIconSize = 64;

IndexedCanvas PlainCharacterSheet() { return DrawCharacterSheet(CharacterLook::Plain); }

} // namespace

const std::vector<AppIcon>& AppIcons() {
    static const std::vector<AppIcon> icons = {
        {"hobunz", PlainCharacterSheet, 0, 0},
        {"hzsEdit", DrawGearSpringSheet, 0, 0},
        {"hzConfig", DrawEelPitcherSheet, kSheetCell, 0},
    };
    return icons;
}

IndexedCanvas DrawAppIcon(const AppIcon& icon, int size) {
    const IndexedCanvas sheet = icon.drawSheet();
    IndexedCanvas canvas(size, size, sheet.Palette());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The source offset is x·32/size, rounded down. At size 64, x = 0 and 1 both read
            // column cellX, so each sheet pixel becomes a 2 × 2 block; at size 16, every second
            // pixel is kept.
            canvas.Set(x, y, sheet.At(icon.cellX + x * kSheetCell / size, icon.cellY + y * kSheetCell / size));
        }
    }
    return canvas;
}

IndexedCanvas DrawWindowIcon() { return DrawAppIcon(AppIcons().front(), kWindowIconSize); }
