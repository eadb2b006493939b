#pragma once
#include <cstdint>

#include "platform/Surface.h"

// The ten sprite sheets the world and the shared widgets draw from. The
// surfaces live for the whole run; Load refills them, so pointers to a sheet
// stay valid across loads. A sheet whose file is missing stays empty and
// draws nothing.
class CSpriteSheets {
public:
    enum Index : int {
        kCharacter = 0,
        kIcePower = 1,
        kNeedle = 2,
        kGearSpring = 3,
        kEelPitcher = 4,
        kIceFire = 5,
        kMrFrame = 6,
        kStars = 7,
        kNavi = 8,
        kHit = 9,
        kCount = 10,
    };

    // The character sheet follows the CHARACTER setting.
    static const char* CharacterFile(int32_t character);

    void Load(int32_t character);
    void Release();
    CSurface& Get(int index) { return sheets_[index]; }

private:
    void MakeIcePower();

    CSurface sheets_[kCount];
};

CSpriteSheets& GetSpriteSheets();
