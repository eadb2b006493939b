/*
 * Cuts the top-left kSize-square corner of a character's sprite sheet into 0xAARRGGBB pixels and
 * can surround the figure with a dark line. Loading turns colour-keyed pixels of keyless-alpha
 * sheets transparent and makes the rest opaque. Outlining marks each transparent pixel that
 * touches an opaque one, checked against the unchanged input.
 */
#include "tools/config/model/CharacterPicture.h"

#include "platform/Surface.h"
#include "world/SpriteSheets.h"

CharacterPicture LoadCharacterPicture(int32_t character)
{
    CharacterPicture picture;
    CSurface sheet;
    if (sheet.Load(CSpriteSheets::CharacterFile(character)) != 0 ||
        sheet.Width() < CharacterPicture::kSize || sheet.Height() < CharacterPicture::kSize)
        return picture;
    // The key and pixels are compared on their 24 colour bits only, ignoring alpha.
    const uint32_t key = sheet.ColorKey() & 0xFFFFFF;
    for (int y = 0; y < CharacterPicture::kSize; ++y) {
        const uint32_t* row = sheet.Row(y);
        for (int x = 0; x < CharacterPicture::kSize; ++x) {
            const bool keyed = !sheet.IsAlpha() && (row[x] & 0xFFFFFF) == key;
            // Sheets with alpha keep their pixels; otherwise keyed pixels become 0 and all others
            // get alpha 0xFF.
            picture.pixels.push_back(keyed ? 0 : sheet.IsAlpha() ? row[x] : row[x] | 0xFF000000);
        }
    }
    return picture;
}

namespace {

constexpr uint32_t kButtonOutline = 0xFF202030;

bool IsOpaque(const CharacterPicture& picture, int x, int y)
{
    // Coordinates outside the square count as transparent, so border pixels need no special case.
    return x >= 0 && y >= 0 && x < CharacterPicture::kSize && y < CharacterPicture::kSize &&
           (picture.pixels[y * CharacterPicture::kSize + x] >> 24) != 0;
}

bool TouchesFigure(const CharacterPicture& picture, int x, int y)
{
    // The 3×3 neighbourhood includes diagonals, so a ring one pixel wide, corners included, forms
    // around the figure.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (IsOpaque(picture, x + dx, y + dy))
                return true;
        }
    }
    return false;
}

} // namespace

CharacterPicture OutlinedForButton(const CharacterPicture& picture)
{
    CharacterPicture outlined = picture;
    // A picture that is not exactly kSize by kSize, such as an empty one, comes back unchanged.
    if (picture.pixels.size() != CharacterPicture::kSize * CharacterPicture::kSize)
        return outlined;
    for (int y = 0; y < CharacterPicture::kSize; ++y) {
        for (int x = 0; x < CharacterPicture::kSize; ++x) {
            // Tests read the input picture, not outlined, so newly drawn outline pixels never
            // spread the line further.
            if (!IsOpaque(picture, x, y) && TouchesFigure(picture, x, y))
                outlined.pixels[y * CharacterPicture::kSize + x] = kButtonOutline;
        }
    }
    return outlined;
}
