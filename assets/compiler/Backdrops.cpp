#include "assets/compiler/Backdrops.h"

#include <algorithm>
#include <array>

#include "assets/compiler/BackdropPainter.h"
#include "assets/compiler/BackdropScenes.h"

namespace {

using backdrop_paint::kChip;
using backdrop_paint::Unit;

constexpr int kColumns = 8;        // of a scene
constexpr int kPanoramaRows = 4;
// Rows under the panorama, behind the ground of the play layer, which a pit
// looks down into.
constexpr int kUndergroundRows = 2;
constexpr int kSceneChips = 48;
constexpr int kSheetColumns = 16;  // of the sheet
// The panorama's last pixel rows fade into the earth below it.
constexpr int kEarthBlendRows = 16;

// Sky tiles, as scene chip numbers (row · 8 + column, the sky rows being 4 and 5).
constexpr uint8_t kPlain = 32;
constexpr uint8_t kFeature[2][2] = {{33, 34}, {41, 42}};
constexpr uint8_t kWide[2][2] = {{35, 36}, {43, 44}};
constexpr std::array<uint8_t, 6> kSingles = {37, 38, 39, 40, 45, 46};
// The earth under the ground line, in the last sky tile's place.
constexpr uint8_t kEarth = 47;

struct Scene {
    const char* name;
    void (*paint)(RgbCanvas&);
    double singles; // share of sky cells with a single detail
    double wides;   // and with a 2 x 1 one
};

const Scene kScenes[kBackdropCount] = {
    {"meadow", backdrop_scenes::MorningMeadow, 0.06, 0.08},
    {"forest", backdrop_scenes::DeepForest, 0.25, 0.12},
    {"sunset", backdrop_scenes::SunsetHills, 0.08, 0.10},
    {"night", backdrop_scenes::StarryNight, 0.55, 0.06},
    {"cave", backdrop_scenes::Cave, 0.30, 0.15},
};

// The two sky rows just above the panorama hold the feature, two thirds along.
void PlaceFeature(std::vector<uint8_t>& cells, std::vector<bool>& taken, int base, int width, int skyRows) {
    const int x = std::min(width * 2 / 3, width - 2);
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const size_t at = static_cast<size_t>((skyRows - 2 + dy) * width + x + dx);
            cells[at] = static_cast<uint8_t>(base + kFeature[dy][dx]);
            taken[at] = true;
        }
}

uint32_t AverageOfRow(const RgbCanvas& c, int y) {
    uint64_t sums[3] = {};
    for (int x = 0; x < c.Width(); ++x)
        for (int channel = 0; channel < 3; ++channel) sums[channel] += (c.At(x, y) >> (8 * channel)) & 0xFF;
    uint32_t rgb = 0;
    for (int channel = 0; channel < 3; ++channel) rgb |= static_cast<uint32_t>(sums[channel] / c.Width()) << (8 * channel);
    return rgb;
}

// Earth in the colours of the ground line, repeating without a seam both
// ways, with the panorama fading into it: however deep a pit looks, the
// ground goes on and nothing of the hills or trees repeats down there.
void PaintEarth(RgbCanvas& scene, int salt) {
    const int bottom = backdrop_paint::kPanoramaHeight - 1;
    const uint32_t ground = AverageOfRow(scene, bottom);
    RgbCanvas earth(kChip, kChip);
    backdrop_paint::Blotches(earth, 0, 0, kChip, kChip, MixRgb(ground, 0x000000, 0.35), ground, salt);
    for (int y = bottom - kEarthBlendRows + 1; y <= bottom; ++y) {
        const double amount = static_cast<double>(y - (bottom - kEarthBlendRows)) / kEarthBlendRows;
        for (int x = 0; x < scene.Width(); ++x)
            scene.Set(x, y, MixRgb(scene.At(x, y), earth.At(x % kChip, y % kChip), amount));
    }
    scene.Copy(earth, 0, 0, kChip, kChip, kEarth % kColumns * kChip, kEarth / kColumns * kChip);
}

} // namespace

bool FindBackdrop(std::string_view name, Backdrop& backdrop) {
    for (int i = 0; i < kBackdropCount; ++i)
        if (name == kScenes[i].name) {
            backdrop = static_cast<Backdrop>(i);
            return true;
        }
    return false;
}

RgbCanvas DrawBackdropSheet() {
    RgbCanvas sheet(kSheetColumns * kChip, 15 * kChip);
    for (int s = 0; s < kBackdropCount; ++s) {
        RgbCanvas scene(kColumns * kChip, 6 * kChip);
        kScenes[s].paint(scene);
        PaintEarth(scene, s + 400);
        for (int chip = 0; chip < kSceneChips; ++chip) {
            const int id = s * kSceneChips + chip;
            sheet.Copy(scene, chip % kColumns * kChip, chip / kColumns * kChip, kChip, kChip,
                       id % kSheetColumns * kChip, id / kSheetColumns * kChip);
        }
    }
    return sheet;
}

std::vector<uint8_t> BackdropCells(Backdrop backdrop, int width, int height) {
    const int s = static_cast<int>(backdrop), base = s * kSceneChips;
    const int skyRows = std::max(0, height - kPanoramaRows - kUndergroundRows);
    std::vector<uint8_t> cells(static_cast<size_t>(width * height), static_cast<uint8_t>(base + kPlain));
    std::vector<bool> taken(cells.size(), false);
    if (skyRows >= 2) PlaceFeature(cells, taken, base, width, skyRows);
    for (int y = 0; y < skyRows; ++y)
        for (int x = 0; x < width; ++x) {
            const int at = y * width + x;
            if (taken[at]) continue;
            const double u = Unit(x, y, s + 100);
            if (u < kScenes[s].wides && x + 1 < width && !taken[at + 1]) {
                const int kind = static_cast<int>(Unit(x, y, s + 200) * 2);
                cells[at] = static_cast<uint8_t>(base + kWide[kind][0]);
                cells[at + 1] = static_cast<uint8_t>(base + kWide[kind][1]);
                taken[at + 1] = true;
            } else if (u < kScenes[s].wides + kScenes[s].singles) {
                cells[at] = static_cast<uint8_t>(base + kSingles[static_cast<size_t>(Unit(x, y, s + 300) * kSingles.size())]);
            }
        }
    for (int y = skyRows; y < height; ++y) {
        const int row = y - skyRows;
        for (int x = 0; x < width; ++x)
            cells[y * width + x] = static_cast<uint8_t>(base + (row < kPanoramaRows ? row * kColumns + x % kColumns : kEarth));
    }
    return cells;
}
