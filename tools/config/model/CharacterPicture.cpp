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
    const uint32_t key = sheet.ColorKey() & 0xFFFFFF;
    for (int y = 0; y < CharacterPicture::kSize; ++y) {
        const uint32_t* row = sheet.Row(y);
        for (int x = 0; x < CharacterPicture::kSize; ++x) {
            const bool keyed = !sheet.IsAlpha() && (row[x] & 0xFFFFFF) == key;
            picture.pixels.push_back(keyed ? 0 : sheet.IsAlpha() ? row[x] : row[x] | 0xFF000000);
        }
    }
    return picture;
}
