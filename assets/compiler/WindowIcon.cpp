#include "assets/compiler/WindowIcon.h"

#include "assets/compiler/CharacterSheet.h"

namespace {

constexpr int kCell = 32;
constexpr int kScale = 2;

} // namespace

IndexedCanvas DrawWindowIcon() {
    const IndexedCanvas sheet = DrawCharacterSheet(CharacterLook::Plain);
    IndexedCanvas icon(kCell * kScale, kCell * kScale, sheet.Palette());
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            icon.FillRect(x * kScale, y * kScale, kScale, kScale, sheet.At(x, y));
        }
    }
    return icon;
}
