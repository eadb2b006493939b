#pragma once
#include <cstdint>

#include "assets/compiler/RgbCanvas.h"

// The near foreground of our stages (layer 2, drawn colour-keyed in front of
// everything): leaves and a branch hanging from above, grass, bushes, ferns
// and flowers growing from below. Each chip tiles sideways. The sheet is
// 512 x 480; every chip not drawn is the key colour.
enum ForegroundChip : uint8_t { kFgLeaves = 1, kFgGrass, kFgBranch, kFgBush, kFgFern, kFgFlowers };

struct ForegroundColours {
    uint32_t key, leaf, flower;
};

RgbCanvas DrawForegroundSheet(const ForegroundColours& colours);
