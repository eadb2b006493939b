#pragma once
#include "assets/compiler/RgbCanvas.h"

// The five backdrop scenes, each painted on a 256 x 192 canvas: the panorama
// in the top 128 rows, the sky tiles in the two chip rows under it (column 0
// plain, columns 1-2 the 2 x 2 feature, columns 3-4 two 2 x 1 details, the
// rest single details).
namespace backdrop_scenes {

void MorningMeadow(RgbCanvas& c);
void DeepForest(RgbCanvas& c);
void SunsetHills(RgbCanvas& c);
void StarryNight(RgbCanvas& c);
void Cave(RgbCanvas& c);

} // namespace backdrop_scenes
