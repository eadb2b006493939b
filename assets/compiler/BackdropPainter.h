#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "assets/compiler/RgbCanvas.h"

// Shapes the backdrop scenes are painted with. A scene canvas is 256 pixels
// wide: ridges repeat across that width, so its panorama tiles.
namespace backdrop_paint {

constexpr int kSceneWidth = 256;
constexpr int kPanoramaHeight = 128;
constexpr int kChip = 32;

// Where a sky tile of the scene lies: column 0-7, row 0-1 below the panorama.
inline int SkyX(int column) { return column * kChip; }
inline int SkyY(int row) { return kPanoramaHeight + row * kChip; }

// The same number for the same arguments on every build.
unsigned Hash(int x, int y, int salt);
double Unit(int x, int y, int salt);

struct Wave {
    double amplitude;
    int frequency; // times across the scene width
    double phase;
};
// A ridge line: base height plus the waves.
std::function<double(int)> Ridge(double base, std::initializer_list<Wave> waves);

// Soft blotches between two colours that repeat every 32 pixels both ways,
// so a plain sky tile (leaves, rock) joins its copies.
void Blotches(RgbCanvas& c, int x, int y, int w, int h, uint32_t dark, uint32_t light, int salt);
// A tree crown over a trunk standing at (x, ground).
void RoundTree(RgbCanvas& c, double x, double ground, double r, uint32_t crown, uint32_t light, uint32_t trunk);
void PineTree(RgbCanvas& c, double x, double ground, double height, uint32_t rgb);
void Cloud(RgbCanvas& c, double x, double y, double width, uint32_t rgb, uint32_t shade);
// A thin cloud streak lit from below, as at sunset.
void Streak(RgbCanvas& c, double x, double y, double width, uint32_t rgb, uint32_t light);
void Bird(RgbCanvas& c, int x, int y, uint32_t rgb);
// A star of 1-3 pixels with a faint cross.
void Star(RgbCanvas& c, int x, int y, int size, uint32_t rgb);
// A point hanging down (stalactite) or standing up (stalagmite, pine).
void Spike(RgbCanvas& c, double x, double base, double width, double length, uint32_t rgb);
void Crystal(RgbCanvas& c, double x, double base, double size, uint32_t rgb, uint32_t light);

} // namespace backdrop_paint
