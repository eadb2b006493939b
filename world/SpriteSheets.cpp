/*
 * Fills the global set of sheets from a fixed file list, choosing the character sheet's file by
 * the CHARACTER value, and then builds the ice-power sheet as a tinted copy of that character
 * sheet. A sheet whose load fails is released.
 */
#include "world/SpriteSheets.h"

namespace {

// Entries follow CSpriteSheets::Index; the two null ones are filled by Load and MakeIcePower, not
// straight from a file.
constexpr const char* kSheetFiles[CSpriteSheets::kCount] = {
    nullptr, // chosen by CHARACTER
    nullptr, // made from the character sheet
    "resource/Needle.gif",
    "resource/Geasprin.gif",
    "resource/EelPitcher.gif",
    "resource/IceFire.vra",
    "resource/mrframe.gif",
    "resource/Stars.gif",
    "resource/Navi.gif",
    "resource/Hit.bmp",
};

} // namespace

const char* CSpriteSheets::CharacterFile(int32_t character) {
    switch (character) {
    case 1:
        return "resource/glasses.gif";
    case 45:
        return "resource/anko.gif";
    case 71:
        return "resource/mrframe.gif";
    default:
        return "resource/main.gif";
    }
}

void CSpriteSheets::Load(int32_t character) {
    for (int i = 0; i < kCount; ++i) {
        // kIcePower has no file, so this loop passes over it.
        const char* file = i == kCharacter ? CharacterFile(character) : kSheetFiles[i];
        if (file != nullptr && sheets_[i].Load(file) != 0) {
            sheets_[i].Release();
        }
    }
    // It runs after the loop so that the tint copies the character sheet just loaded.
    MakeIcePower();
}

// The character tinted cold: an opaque copy with cyan added and red taken
// away, keyed again on its own corner pixel.
void CSpriteSheets::MakeIcePower() {
    CSurface& ice = sheets_[kIcePower];
    const CSurface& character = sheets_[kCharacter];
    // Released first so that a reload never keeps the previous character's tint; a failed
    // CreateSurface leaves it empty.
    ice.Release();
    int width = 0;
    int height = 0;
    character.GetSize(&width, &height);
    if (ice.CreateSurface(width, height) != 0) {
        return;
    }
    ice.BlitOpaque(&character, 0, 0);
    ice.AddColor(RGB(0, 32, 32));
    ice.SubColor(RGB(64, 0, 0));
    ice.SetColorKeyFromPixel(0, 0);
}

void CSpriteSheets::Release() {
    for (CSurface& sheet : sheets_) {
        sheet.Release();
    }
}

CSpriteSheets& GetSpriteSheets() {
    static CSpriteSheets sheets;
    return sheets;
}
