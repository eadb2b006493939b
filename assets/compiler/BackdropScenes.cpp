/*
 * Paints each backdrop scene onto a 256 × 192 canvas in two passes. The first pass draws the
 * 128-row panorama from back to front: sky gradient, far ridges, nearer ridges with their trees,
 * then the foreground. The second pass draws the two 32-pixel sky rows below it, one tile per
 * chip. Later fills cover earlier ones, so the order of calls sets what stands in front. Every
 * scattered position comes from Hash or Unit with a fixed salt, and the ridges repeat every 256
 * pixels, so the scenes come out the same each run and tile sideways.
 */
#include "assets/compiler/BackdropScenes.h"

#include <cmath>

#include "assets/compiler/BackdropPainter.h"

namespace backdrop_scenes {

using namespace backdrop_paint;

namespace {

constexpr int kSkyHeight = 2 * kChip;

// Flattens the whole sky band, rows 128 to 191, so the sky tiles start from one colour before
// their details go on.
void FillSky(RgbCanvas& c, uint32_t rgb) { c.FillRect(0, kPanoramaHeight, kSceneWidth, kSkyHeight, rgb); }

// A row of trees along a ridge, a little apart, none across the scene's wrap.
template <typename Plant>
void TreeLine(int count, int salt, const std::function<double(int)>& ridge, Plant plant) {
    for (int i = 0; i < count; ++i) {
        // Trees sit in evenly spaced slots with a 0..8 pixel jitter; for count 10 the last tree
        // stands at 230..238, so none reaches x 256 and has to wrap.
        const int x = i * kSceneWidth / count + static_cast<int>(Hash(i, 0, salt) % 9);
        // The foot goes 3 pixels below the ridge line so the tree looks planted, and Unit gives it
        // a size factor in 0..1.
        plant(x, ridge(x) + 3, Unit(i, 1, salt));
    }
}

} // namespace

void MorningMeadow(RgbCanvas& c) {
    const uint32_t sky = 0x5EA8EA;
    c.Gradient(0, 0, kSceneWidth, 100, sky, 0xDCF0FA);
    const auto far = Ridge(60, {{14, 1, 0.3}, {7, 3, 1.0}, {3, 7, 2.0}});
    c.FillBelow(far, kPanoramaHeight, 0xA6C0DE);
    // Only columns whose far ridge rises above row 52 get snow, mixed 85% toward the snow colour
    // from the ridge line down to row 51.
    for (int x = 0; x < kSceneWidth; ++x)
        for (int y = static_cast<int>(far(x)); y < 52; ++y) c.Mix(x, y, 0xF4F8FF, 0.85); // snow on the peaks
    const auto mid = Ridge(82, {{7, 2, 2.0}, {4, 5, 0.5}});
    c.FillBelow(mid, kPanoramaHeight, 0x92C874);
    // The mid trees are drawn before the near hills, which then hide their lower parts.
    TreeLine(10, 1, mid, [&](int x, double y, double u) { RoundTree(c, x, y, 3 + 2 * u, 0x6AAA5E, 0x86C070, 0x6E5A40); });
    const auto nearHills = Ridge(98, {{5, 3, 1.2}, {3, 8, 0.1}});
    c.FillBelow(nearHills, kPanoramaHeight, 0x62AC50);
    TreeLine(14, 2, nearHills, [&](int x, double y, double u) { RoundTree(c, x, y, 5 + 4 * u, 0x3A8840, 0x5AAA56, 0x5C4630); });
    c.FillBelow(Ridge(112, {{2, 4, 0}}), kPanoramaHeight, 0x70B852);
    for (int i = 0; i < 48; ++i) {
        const uint32_t petals[] = {0xFFFFFF, 0xF8E060, 0xF080A8};
        // 48 single-pixel petals in rows 114 to 126, cycling through the three petal colours.
        c.Set(static_cast<int>(Hash(i, 2, 3) % kSceneWidth), 114 + static_cast<int>(Hash(i, 3, 3) % 13), petals[i % 3]);
    }

    FillSky(c, sky);
    // The feature's centre (64, 160) is the corner shared by its four chips in columns 1–2, so a
    // glow of radius 32 fills that 64 × 64 block.
    c.Glow(SkyX(2), SkyY(1), 32, 0xFFF4C8, 0.9); // the morning sun
    c.FillDisc(SkyX(2), SkyY(1), 11, 0xFFF6D0);
    Cloud(c, SkyX(3) + 8, SkyY(0) + 17, 46, 0xFFFFFF, 0xD8E6F2);
    Cloud(c, SkyX(3) + 12, SkyY(1) + 17, 40, 0xFFFFFF, 0xD8E6F2);
    Cloud(c, SkyX(5) + 3, SkyY(0) + 18, 26, 0xF4F8FC, 0xD4E2EE);
    Bird(c, SkyX(6) + 12, SkyY(0) + 14, 0x34485A);
    Bird(c, SkyX(7) + 10, SkyY(0) + 12, 0x34485A), Bird(c, SkyX(7) + 22, SkyY(0) + 18, 0x34485A);
    Cloud(c, SkyX(0) + 8, SkyY(1) + 20, 18, 0xEEF4FA, 0xD4E2EE);
    Cloud(c, SkyX(5) + 6, SkyY(1) + 12, 20, 0xF4F8FC, 0xD4E2EE);
    Cloud(c, SkyX(6) + 2, SkyY(1) + 22, 28, 0xFFFFFF, 0xD8E6F2);
    // Repainting the plain tile last clears anything earlier shapes spilled into it, so every copy
    // of it is flat sky.
    c.FillRect(SkyX(0), SkyY(0), kChip, kChip, sky); // the plain tile
}

void DeepForest(RgbCanvas& c) {
    const uint32_t leaves = 0x163C24, leavesLight = 0x2C6438;
    c.Gradient(0, 0, kSceneWidth, kPanoramaHeight, 0x4C7A5A, 0xA8CCA8);
    // Each shaft slants one pixel right for every three rows and fades downward, with strength
    // 0.154 at row 20 and about 0.017 at row 127.
    const auto light = [&](int x0) { // shafts of sunlight through the canopy
        for (int y = 20; y < kPanoramaHeight; ++y)
            for (int x = 0; x < 14; ++x) c.Mix(x0 + x + y / 3, y, 0xF0F8C8, 0.18 * (1.0 - y / 140.0));
    };
    light(40), light(150), light(210);
    for (int i = 0; i < 12; ++i) { // far trunks in the haze
        const int x = i * kSceneWidth / 12 + static_cast<int>(Hash(i, 0, 5) % 10);
        c.FillRect(x, 10, 4 + static_cast<int>(Hash(i, 1, 5) % 3), kPanoramaHeight, 0x86A88C);
    }
    for (int i = 0; i < 5; ++i) { // nearer trunks with roots and a branch
        const int x = i * kSceneWidth / 5 + static_cast<int>(Hash(i, 0, 6) % 20), w = 10 + static_cast<int>(Hash(i, 1, 6) % 5);
        c.FillRect(x, 10, w, kPanoramaHeight, 0x4E6E52);
        c.FillRect(x + 2, 10, 2, kPanoramaHeight, 0x628464);
        // Two root flares spread 6 pixels out from the trunk's sides at its foot, and a branch
        // juts right near row 46.
        c.FillTriangle(x - 6, 118, x, 100, x + 2, 118, 0x4E6E52);
        c.FillTriangle(x + w + 6, 118, x + w, 100, x + w - 2, 118, 0x4E6E52);
        c.FillTriangle(x + w, 52, x + w + 18, 40, x + w, 46, 0x4E6E52);
    }
    // The canopy band covers rows 0–15; the disc clumps below it then hang its edge down to at
    // most row 34.
    Blotches(c, 0, 0, kSceneWidth, 16, leaves, leavesLight, 7); // the canopy, hanging down in clumps
    for (int i = 0; i < 18; ++i) {
        const double x = i * kSceneWidth / 18.0 + Hash(i, 0, 8) % 8, r = 7 + Hash(i, 1, 8) % 7;
        c.FillDisc(x, 14 + Hash(i, 2, 8) % 8, r, Hash(i, 3, 8) % 2 ? leaves : leavesLight);
    }
    const auto ferns = Ridge(108, {{4, 3, 0.4}, {3, 9, 1.1}});
    c.FillBelow(ferns, kPanoramaHeight, 0x2A5A32);
    for (int i = 0; i < 30; ++i) {
        const int x = static_cast<int>(Hash(i, 4, 8) % kSceneWidth);
        // Each frond is a triangle leaning right, rooted 2 pixels below the fern ridge and
        // reaching 9 above it.
        c.FillTriangle(x - 2, ferns(x) + 2, x + 2, ferns(x) + 2, x + 5, ferns(x) - 9, 0x3E7A42);
    }
    c.FillRect(0, 122, kSceneWidth, 6, 0x24402A);

    // Blotches repeat every 32 pixels and every sky tile starts on a multiple of 32, so here, with
    // no FillSky, the plain tile is blotches that join their copies.
    Blotches(c, 0, kPanoramaHeight, kSceneWidth, kSkyHeight, leaves, leavesLight, 7);
    c.Glow(SkyX(2), SkyY(1), 30, 0xE8F4C0, 0.85); // a gap in the leaves
    c.FillDisc(SkyX(2), SkyY(1), 12, 0xC8E4D8);
    // Eight leaf discs, 0.8 radians apart, ring the gap 13 pixels out from its centre.
    for (int i = 0; i < 8; ++i) c.FillDisc(SkyX(2) + 13 * std::cos(i * 0.8), SkyY(1) + 13 * std::sin(i * 0.8), 4, leaves);
    for (int v = 0; v < 3; ++v) { // hanging vines
        const int x = SkyX(3) + 10 + v * 20;
        // Each vine sways ±2 pixels with a sine of the row, and v shifts its phase so the three
        // vines differ.
        for (int y = 0; y < kChip; ++y) c.Set(x + static_cast<int>(2 * std::sin(y / 5.0 + v)), SkyY(0) + y, 0x3A7A3A);
        for (int y = 4; y < kChip; y += 7) c.FillDisc(x + 2, SkyY(0) + y, 2, 0x4E9A48);
    }
    for (int i = 0; i < 5; ++i) c.FillDisc(SkyX(3) + 8 + i * 12, SkyY(1) + 16 + (i % 2) * 5, 8, leavesLight);
    c.FillDisc(SkyX(5) + 16, SkyY(0) + 16, 9, leavesLight);
    c.FillDisc(SkyX(6) + 12, SkyY(0) + 10, 3, 0xC83040), c.FillDisc(SkyX(6) + 18, SkyY(0) + 14, 3, 0xC83040);
    for (int y = 0; y < 26; ++y) c.Set(SkyX(7) + 16, SkyY(0) + y, 0x3A7A3A);
    c.Glow(SkyX(0) + 16, SkyY(1) + 16, 10, 0xE8F4C0, 0.5);
    c.FillDisc(SkyX(5) + 10, SkyY(1) + 20, 6, 0x244E2C);
    Bird(c, SkyX(6) + 16, SkyY(1) + 18, 0x0E2214);
}

void SunsetHills(RgbCanvas& c) {
    const uint32_t sky = 0x46306E;
    c.Gradient(0, 0, kSceneWidth, 56, sky, 0xD25E6E);
    c.Gradient(0, 56, kSceneWidth, 100, 0xD25E6E, 0xFFCA80);
    for (int i = 0; i < 4; ++i) Streak(c, i * 64 + 10, 30 + (i % 2) * 12, 50, 0xB85278, 0xF4A08C);
    const auto far = Ridge(74, {{8, 2, 0.7}, {4, 5, 2.2}});
    c.FillBelow(far, kPanoramaHeight, 0xA25C82);
    const auto mid = Ridge(90, {{6, 3, 1.7}, {3, 7, 0.2}});
    c.FillBelow(mid, kPanoramaHeight, 0x703E6A);
    const auto nearHills = Ridge(104, {{5, 2, 3.0}, {2, 9, 0.6}});
    c.FillBelow(nearHills, kPanoramaHeight, 0x402250);
    // The pines stand on the near hills, and the 10-row band drawn next covers the bottom of the
    // panorama beneath them.
    TreeLine(9, 9, nearHills, [&](int x, double y, double u) { PineTree(c, x, y, 14 + 10 * u, 0x2A1638); });
    c.FillRect(0, 118, kSceneWidth, 10, 0x2A1638);

    FillSky(c, sky);
    c.Glow(SkyX(2), SkyY(1), 32, 0xFF9060, 0.9); // the low sun
    c.FillDisc(SkyX(2), SkyY(1), 14, 0xFFB868);
    c.FillDisc(SkyX(2) - 3, SkyY(1) - 3, 8, 0xFFD890);
    Streak(c, SkyX(3) + 2, SkyY(0) + 16, 60, 0x8E4478, 0xE6889A);
    Streak(c, SkyX(3) + 6, SkyY(1) + 12, 54, 0x7A3C70, 0xD67C92);
    Streak(c, SkyX(5) + 2, SkyY(0) + 20, 28, 0x8E4478, 0xE6889A);
    Bird(c, SkyX(6) + 14, SkyY(0) + 16, 0x1E1028);
    Star(c, SkyX(7) + 20, SkyY(0) + 8, 1, 0xFFF0D0);
    Bird(c, SkyX(5) + 10, SkyY(1) + 12, 0x1E1028), Bird(c, SkyX(5) + 22, SkyY(1) + 20, 0x1E1028);
    Streak(c, SkyX(6) + 4, SkyY(1) + 18, 24, 0x7A3C70, 0xD67C92);
}

void StarryNight(RgbCanvas& c) {
    const uint32_t sky = 0x0A0E2C;
    c.Gradient(0, 0, kSceneWidth, 100, sky, 0x28366E);
    for (int i = 0; i < 40; ++i)
        Star(c, static_cast<int>(Hash(i, 0, 11) % kSceneWidth), static_cast<int>(Hash(i, 1, 11) % 60), 1 + (i % 7 == 0),
             i % 5 ? 0xD8E0FF : 0xFFF0C0);
    const auto far = Ridge(64, {{12, 1, 2.4}, {6, 4, 0.9}, {2, 9, 0.4}});
    c.FillBelow(far, kPanoramaHeight, 0x24305C);
    // A one-pixel line just under the far ridge, mixed 60% toward a lighter colour, gives the
    // mountains a lit edge.
    for (int x = 0; x < kSceneWidth; ++x) c.Mix(x, static_cast<int>(far(x)) + 1, 0x6A7AB0, 0.6); // moonlit edge
    const auto hills = Ridge(88, {{6, 2, 0.4}, {3, 6, 1.9}});
    c.FillBelow(hills, kPanoramaHeight, 0x18204A);
    // The cottage floor sits 2 pixels below the hill line at x 150, so the house stands into the
    // slope rather than floating above it.
    const int house = 150, floor = static_cast<int>(hills(house)) + 2; // a far cottage, its window lit
    c.FillRect(house - 7, floor - 9, 14, 9, 0x10163A);
    c.FillTriangle(house - 9, floor - 9, house + 9, floor - 9, house, floor - 16, 0x10163A);
    c.Glow(house, floor - 5, 10, 0xFFD060, 0.5);
    c.FillRect(house - 2, floor - 7, 4, 3, 0xFFD860);
    const auto nearHills = Ridge(104, {{4, 3, 2.6}, {2, 8, 0.3}});
    c.FillBelow(nearHills, kPanoramaHeight, 0x0E1434);
    TreeLine(11, 12, nearHills, [&](int x, double y, double u) { PineTree(c, x, y, 16 + 12 * u, 0x080C24); });
    for (int i = 0; i < 10; ++i) { // fireflies
        const int x = static_cast<int>(Hash(i, 2, 13) % kSceneWidth), y = 100 + static_cast<int>(Hash(i, 3, 13) % 24);
        c.Glow(x, y, 4, 0xD8FF80, 0.6);
        c.Set(x, y, 0xF0FFB0);
    }

    FillSky(c, sky);
    c.Glow(SkyX(2), SkyY(1), 32, 0x8898D8, 0.7); // the moon
    c.FillDisc(SkyX(2), SkyY(1), 12, 0xF4F0D8);
    c.FillDisc(SkyX(2) + 4, SkyY(1) - 3, 3, 0xD8D2B8), c.FillDisc(SkyX(2) - 4, SkyY(1) + 4, 2, 0xD8D2B8);
    for (int i = 0; i < 40; ++i) { // a shooting star
        // Opacity rises with i from 0 to 0.975 while the trail drops a row every 3 pixels, so the
        // streak is faint at its left end and brightest at its right.
        c.Mix(SkyX(3) + 8 + i, SkyY(0) + 6 + i / 3, 0xFFFFFF, i / 40.0);
    }
    Star(c, SkyX(4) + 22, SkyY(0) + 20, 2, 0xFFFFFF);
    Cloud(c, SkyX(3) + 8, SkyY(1) + 17, 46, 0x1C2654, 0x141C44);
    const int starSizes[] = {2, 1, 1, 3, 1, 2, 1};
    const int singles[][2] = {{5, 0}, {6, 0}, {7, 0}, {0, 1}, {5, 1}, {6, 1}, {7, 1}};
    // Tile i gets 1 + i % 3 stars (1, 2 or 3), each placed 4..27 pixels into the tile; only the
    // first takes the listed size, the rest are single pixels in alternating colours.
    for (int i = 0; i < 7; ++i)
        for (int s = 0; s < 1 + i % 3; ++s)
            Star(c, SkyX(singles[i][0]) + 4 + static_cast<int>(Hash(i, s, 14) % 24),
                 SkyY(singles[i][1]) + 4 + static_cast<int>(Hash(i, s, 15) % 24), s == 0 ? starSizes[i] : 1,
                 s % 2 ? 0xC8D4FF : 0xFFF4D8);
}

void Cave(RgbCanvas& c) {
    const uint32_t rock = 0x241E2C, rockLight = 0x3A3246, pillar = 0x463A54;
    Blotches(c, 0, 0, kSceneWidth, kPanoramaHeight, rock, rockLight, 21);
    c.Gradient(0, 40, kSceneWidth, 110, 0x241E2C, 0x2E2A44); // a dim hollow behind
    // The grain adds up to 25% light rock per pixel, and its Unit lookups repeat every 32 pixels
    // like the blotches.
    for (int y = 40; y < 110; ++y)
        for (int x = 0; x < kSceneWidth; ++x) c.Mix(x, y, rockLight, 0.25 * Unit(x & 31, y & 31, 22));
    for (int i = 0; i < 4; ++i) { // columns where drips met
        // There is one column per 64-pixel quarter, starting 20..35 pixels into it and 10..15
        // wide.
        const int x = i * 64 + 20 + static_cast<int>(Hash(i, 0, 23) % 16), w = 10 + static_cast<int>(Hash(i, 1, 23) % 6);
        c.FillRect(x, 0, w, kPanoramaHeight, pillar);
        c.FillRect(x + 2, 0, 2, kPanoramaHeight, 0x584A68);
        // Flared spikes 2.4 times the column's width, one pointing down from the roof and one up
        // from row 128, join each column to roof and floor.
        Spike(c, x + w / 2.0, 0, w * 2.4, 34, pillar);
        Spike(c, x + w / 2.0, kPanoramaHeight, w * 2.4, -30, pillar);
    }
    for (int i = 0; i < 16; ++i) // stalactites along the roof
        Spike(c, i * 16 + Hash(i, 0, 24) % 8, 0, 6 + Hash(i, 1, 24) % 6, 8 + Hash(i, 2, 24) % 18, 0x1A1620);
    // The crystals go in before the floor ridge, so wherever the floor rises above their bases it
    // covers them.
    Crystal(c, 52, 112, 8, 0x60D8E8, 0xC8F8FF);
    Crystal(c, 180, 108, 6, 0xA880F0, 0xE0D0FF);
    Crystal(c, 226, 114, 5, 0x60D8E8, 0xC8F8FF);
    const auto floor = Ridge(112, {{4, 3, 0.5}, {3, 7, 1.4}});
    c.FillBelow(floor, kPanoramaHeight, 0x1A1620);
    for (int i = 0; i < 10; ++i)
        Spike(c, i * 26 + Hash(i, 3, 24) % 10, floor(i * 26) + 4, 8 + Hash(i, 4, 24) % 6, -(10.0 + Hash(i, 5, 24) % 16),
              0x1A1620);

    // The same salt as the panorama, so the sky tiles show the same rock.
    Blotches(c, 0, kPanoramaHeight, kSceneWidth, kSkyHeight, rock, rockLight, 21);
    // A dark disc of radius 22 sits at the centre of the 2 × 2 feature block, and the six crystals
    // drawn into it alternate between two colours.
    c.FillDisc(SkyX(2), SkyY(1), 22, 0x120E18); // a geode in the roof
    for (int i = 0; i < 6; ++i)
        Crystal(c, SkyX(2) - 12 + i * 5, SkyY(1) + 14 - (i % 2) * 6, 4 + i % 3, i % 2 ? 0xA880F0 : 0x60D8E8, 0xE8F8FF);
    for (int i = 0; i < 5; ++i) Spike(c, SkyX(3) + 6 + i * 13, SkyY(0), 8, 12 + (i * 7) % 16, 0x1A1620);
    for (int i = 0; i < 4; ++i) Spike(c, SkyX(3) + 8 + i * 16, SkyY(1), 10, 8 + (i * 5) % 10, 0x2E283A);
    Spike(c, SkyX(5) + 16, SkyY(0), 10, 26, 0x1A1620);
    Spike(c, SkyX(6) + 16, SkyY(0), 6, 14, 0x1A1620);
    c.FillDisc(SkyX(6) + 16, SkyY(0) + 24, 2, 0x80C8F0); // a drip
    // The bat is two wing triangles meeting at the tile centre (16, 16), with a body disc over the
    // join.
    c.FillTriangle(SkyX(7) + 6, SkyY(0) + 12, SkyX(7) + 16, SkyY(0) + 16, SkyX(7) + 12, SkyY(0) + 20, 0x0C0A10); // a bat
    c.FillTriangle(SkyX(7) + 26, SkyY(0) + 12, SkyX(7) + 16, SkyY(0) + 16, SkyX(7) + 20, SkyY(0) + 20, 0x0C0A10);
    c.FillDisc(SkyX(7) + 16, SkyY(0) + 17, 3, 0x0C0A10);
    Spike(c, SkyX(0) + 16, SkyY(1), 4, 8, 0x1A1620);
    Spike(c, SkyX(5) + 10, SkyY(1), 6, 10, 0x1A1620), Spike(c, SkyX(5) + 22, SkyY(1), 6, 16, 0x1A1620);
    for (int i = 0; i < 5; ++i) c.FillDisc(SkyX(6) + 6 + i * 5, SkyY(1) + 6 + (i % 2) * 3, 3, 0x2E5A3A); // moss
}

} // namespace backdrop_scenes
