#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/compiler/RgbCanvas.h"

// The far backgrounds of our stages: five scenes on one layer-0 chip sheet.
// Each scene has 48 chips: a panorama 8 chips wide and 4 high that tiles
// sideways (distant hills or cave walls down to the ground), 15 chips of the
// sky above it: plain, one 2 x 2 feature (the sun, the moon ...), two 2 x 1
// and six single details, and one of the earth below the ground line.
enum class Backdrop { kMeadow, kForest, kSunset, kNight, kCave };
constexpr int kBackdropCount = 5;

// By name: "meadow", "forest", "sunset", "night", "cave".
bool FindBackdrop(std::string_view name, Backdrop& backdrop);
// The 512 x 480 sheet; the chips after the five scenes are black.
RgbCanvas DrawBackdropSheet();
// The cells of a width x height back layer showing the scene: the panorama
// in four rows over two rows of earth (which the ground of the play layer
// hides but for its pits), the sky with its details above.
std::vector<uint8_t> BackdropCells(Backdrop backdrop, int width, int height);
