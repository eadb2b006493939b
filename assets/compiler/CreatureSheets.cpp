/*
 * Draws the creature sprite sheets (a spiked ball, a gear spring and a pitcher plant) as pixel art
 * in palette indices on an IndexedCanvas. Each public Draw…Sheet function creates its canvas with
 * GamePalette(), calls the helper painters in this namespace at fixed cell origins, and returns
 * the canvas. Facing variants are drawn only once, facing right, and CopyMirrored then fills in
 * the left-facing cells, so the source cell must be finished before it is copied. Every sheet sets
 * pixel (0, 0) to kKey as its last step.
 */
#include "assets/compiler/CreatureSheets.h"

#include <cmath>

#include "assets/compiler/GamePalette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// std::lround rounds halfway cases away from zero, so points that mirror each other around a
// centre land on matching pixels.
int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

// A cog seen from the side: teeth on a ring; `turn` rotates it by half a tooth.
void DrawCog(IndexedCanvas& c, int cx, int cy, int radius, bool turn, uint8_t fill, uint8_t edge) {
    const int teeth = 8;
    for (int t = 0; t < teeth; ++t) {
        // Eight teeth are spaced 45° apart, so `turn` adds half a step, 22.5°. Tooth 0 sits at 0°
        // when `turn` is false and at 22.5° when it is true.
        const double a = (t + (turn ? 0.5 : 0.0)) * 2 * kPi / teeth;
        const int tx = cx + RoundToInt(std::cos(a) * (radius + 1)), ty = cy + RoundToInt(std::sin(a) * (radius + 1));
        c.FillRect(tx - 1, ty - 1, 3, 3, edge);
    }
    // The body is filled after the 3 × 3 teeth, which sit at radius + 1, so it covers their inner
    // pixels and only the outer parts stick out.
    c.FillEllipse(cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1, fill);
    c.StrokeEllipse(cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1, edge);
}

enum class GearMood { Calm, Step, Squashed, Wobble, Falling, Dizzy, Frozen };

// One gear spring body facing right, in the 32 × 32 cell at (x, y). The body
// stays inside x 8..24 and below y 8, where its springs attach.
void DrawGearBody(IndexedCanvas& c, int x, int y, GearMood mood, bool turn) {
    const bool frozen = mood == GearMood::Frozen;
    // Squashed lowers the centre by 3 / 2 = 1 and shrinks the radius to 7. Because the division is
    // integer, Wobble's squash of 1 moves neither value.
    const int squash = mood == GearMood::Squashed ? 3 : mood == GearMood::Wobble ? 1 : 0;
    const int cx = x + 16, cy = y + 20 + squash / 2;
    const uint8_t fill = frozen ? kIce : kSteel, edge = frozen ? kIceDark : kDarkSteel;
    DrawCog(c, cx, cy, 8 - squash / 2, turn, fill, edge);
    c.FillEllipse(cx - 4, cy - 6, 6, 4, frozen ? kIceLight : kWhite);  // shine
    // little feet
    const uint8_t foot = frozen ? kIceDark : kRust;
    const int lift = mood == GearMood::Falling ? -2 : 0;
    // On turned frames the two feet shift one pixel toward each other, which alternates the stance
    // between step frames.
    c.FillRect(x + 9 + (turn ? 1 : 0), y + 29 + lift, 4, 3, foot);
    c.FillRect(x + 19 - (turn ? 1 : 0), y + 29 + lift, 4, 3, foot);
    // a face that looks to the right
    const int ey = cy - 2;
    // Eyes and mouth sit to the right of cx, which makes the face look right. Calm, Step, Wobble
    // and Frozen all take the default face.
    switch (mood) {
    case GearMood::Dizzy:
        c.Line(cx, ey - 1, cx + 2, ey + 1, kEye), c.Line(cx, ey + 1, cx + 2, ey - 1, kEye);
        c.Line(cx + 4, ey - 1, cx + 6, ey + 1, kEye), c.Line(cx + 4, ey + 1, cx + 6, ey - 1, kEye);
        break;
    case GearMood::Falling:
        c.FillRect(cx, ey - 2, 3, 4, kWhite), c.FillRect(cx + 4, ey - 2, 3, 4, kWhite);
        c.Set(cx + 1, ey - 1, kEye), c.Set(cx + 5, ey - 1, kEye);
        c.FillRect(cx + 2, ey + 4, 2, 2, kEye);
        break;
    case GearMood::Squashed:
        c.Line(cx, ey, cx + 2, ey + 1, kEye), c.Line(cx + 4, ey + 1, cx + 6, ey, kEye);
        break;
    default:
        c.FillRect(cx + 1, ey - 1, 2, 3, kEye), c.FillRect(cx + 5, ey - 1, 2, 3, kEye);
        c.Line(cx + 2, ey + 4, cx + 4, ey + 4, kEye);
        break;
    }
    // The highlight and shadow lines outline a block from y + 9 to the cell floor around the body,
    // which reads as ice.
    if (frozen) {
        c.Line(x + 6, y + 9, x + 26, y + 9, kIceLight);
        c.Line(x + 6, y + 9, x + 6, y + 31, kIceLight);
        c.Line(x + 26, y + 9, x + 26, y + 31, kIceDark);
        c.Line(x + 8, y + 12, x + 11, y + 12, kWhite);
    }
}

// A coil from its pad at the start outward; vertical coils run downward.
void DrawCoil(IndexedCanvas& c, int x, int y, int length, bool vertical, bool padAtEnd) {
    // The coil is described in along/across coordinates. For vertical coils the lambda swaps them,
    // so one loop draws both orientations.
    auto point = [&](int along, int across, uint8_t colour) {
        vertical ? c.Set(x + across, y + along, colour) : c.Set(x + along, y + across, colour);
    };
    for (int a = 0; a < length; ++a) {
        const int phase = a % 6;
        // The across offset zigzags with a period of 6: phases 0 to 5 give 4, 7, 10, 13, 10, 7.
        // With the ±1 band the coil stays within across 3..14.
        const int across = phase < 3 ? 4 + phase * 3 : 13 - (phase - 3) * 3;
        for (int k = -1; k <= 1; ++k) point(a, across + k, k == 0 ? kSteel : kDarkSteel);
    }
    // The pad covers three rows across 1..14 and overdraws the coil there. Its middle row is red
    // and the others are outline-coloured.
    const int padStart = padAtEnd ? length - 3 : 0;
    for (int a = padStart; a < padStart + 3; ++a)
        for (int across = 1; across < 15; ++across) point(a, across, a == padStart + 1 ? kRed : kOutline);
}

void DrawNeedleBall(IndexedCanvas& c) {
    const int cx = 15, cy = 15;
    // Twelve spikes are set 30° apart and offset by 0.26 rad. Each tip lies at radius 14 from (15,
    // 15), so it stays within 1..29, inside the 30 × 30 canvas.
    for (int s = 0; s < 12; ++s) {
        const double a = s * 2 * kPi / 12 + 0.26;
        const int tx = cx + RoundToInt(std::cos(a) * 14), ty = cy + RoundToInt(std::sin(a) * 14);
        const double side = 0.34;
        c.FillTriangle(tx, ty, cx + RoundToInt(std::cos(a - side) * 8), cy + RoundToInt(std::sin(a - side) * 8),
                       cx + RoundToInt(std::cos(a + side) * 8), cy + RoundToInt(std::sin(a + side) * 8), kBone);
        c.Set(tx, ty, kWhite);
    }
    // The body's radius is 9 and the spike bases sit at radius 8, so the body is drawn after the
    // spikes to hide their bases.
    c.FillEllipse(cx - 9, cy - 9, 19, 19, kPurple);
    c.FillEllipse(cx - 6, cy - 7, 9, 7, kCrystal);
    c.StrokeEllipse(cx - 9, cy - 9, 19, 19, kNight);
    // a grumpy face so it reads as a creature, not scenery
    c.FillRect(cx - 5, cy - 1, 3, 3, kWhite), c.FillRect(cx + 3, cy - 1, 3, 3, kWhite);
    c.Set(cx - 4, cy, kEye), c.Set(cx + 4, cy, kEye);
    c.Line(cx - 6, cy - 3, cx - 3, cy - 2, kNight), c.Line(cx + 3, cy - 2, cx + 6, cy - 3, kNight);
    c.Line(cx - 2, cy + 5, cx + 2, cy + 5, kNight);
}

enum class PlantLook { Fresh, Frozen };

// The three colours are returned through the reference parameters. Every plant painter calls this
// first, so the frozen look swaps all plant colours in one place.
void PlantColours(PlantLook look, uint8_t& stem, uint8_t& dark, uint8_t& light) {
    stem = look == PlantLook::Frozen ? kIce : kGreen;
    dark = look == PlantLook::Frozen ? kIceDark : kDarkGreen;
    light = look == PlantLook::Frozen ? kIceLight : kLightGreen;
}

// The pitcher head looking right; open, it lifts its lid and shows teeth.
void DrawPitcherHead(IndexedCanvas& c, int x, int y, bool open, PlantLook look) {
    uint8_t stem, dark, light;
    PlantColours(look, stem, dark, light);
    const uint8_t lip = look == PlantLook::Frozen ? kWhite : kRed;
    const uint8_t inside = look == PlantLook::Frozen ? kIceDark : kPurple;
    c.FillEllipse(x + 5, y + 9, 22, 23, stem);
    c.FillEllipse(x + 8, y + 14, 8, 14, light);
    c.StrokeEllipse(x + 5, y + 9, 22, 23, dark);
    if (open) {
        c.FillEllipse(x + 7, y + 7, 18, 8, inside);
        c.StrokeEllipse(x + 6, y + 6, 20, 10, lip);
        // Four white teeth are spaced 4 pixels apart along the open mouth, from x + 9 to x + 23.
        for (int t = 0; t < 4; ++t) c.FillTriangle(x + 9 + t * 4, y + 8, x + 11 + t * 4, y + 8, x + 10 + t * 4, y + 11, kWhite);
        c.FillEllipse(x + 17, y, 14, 6, dark);  // the lid, swung up behind
        c.FillEllipse(x + 18, y + 1, 11, 3, stem);
    } else {
        c.FillEllipse(x + 6, y + 6, 21, 8, dark);
        c.FillEllipse(x + 8, y + 7, 17, 5, stem);
        c.Line(x + 8, y + 10, x + 25, y + 10, lip);
    }
    // eyes on the side it faces
    c.FillRect(x + 19, y + 17, 3, 4, kWhite), c.FillRect(x + 20, y + 18, 2, 2, kEye);
    // The `s & 1` term moves the middle spot down one pixel, so the three spots do not lie on one
    // line.
    for (int s = 0; s < 3; ++s) c.Set(x + 9 + s * 5, y + 26 + (s & 1), dark);  // spots
}

// A stem tile that repeats downward, centred in its 32-wide cell.
void DrawStemTile(IndexedCanvas& c, int x, int y, PlantLook look) {
    uint8_t stem, dark, light;
    PlantColours(look, stem, dark, light);
    // The pattern repeats every 8 rows (a dark band on row 0, a highlight on rows 0..3), and 32 is
    // a multiple of 8. Stacked tiles therefore join without a seam.
    for (int r = 0; r < 32; ++r) {
        c.Set(x + 13, y + r, dark);
        c.FillRect(x + 14, y + r, 3, 1, r % 8 == 0 ? dark : stem);
        c.Set(x + 15, y + r, r % 8 < 4 ? light : stem);
        c.Set(x + 17, y + r, dark);
    }
}

// Under the head: a stem piece with buds (upper half), then a pair of leaves
// spreading from the top of the lower half.
void DrawLeaves(IndexedCanvas& c, int x, int y, PlantLook look) {
    uint8_t stem, dark, light;
    PlantColours(look, stem, dark, light);
    DrawStemTile(c, x, y, look);
    c.FillEllipse(x + 17, y + 6, 5, 3, light);
    c.FillEllipse(x + 9, y + 10, 5, 3, light);
    c.FillEllipse(x + 2, y + 17, 13, 6, stem);
    c.FillEllipse(x + 17, y + 17, 13, 6, stem);
    c.StrokeEllipse(x + 2, y + 17, 13, 6, dark);
    c.StrokeEllipse(x + 17, y + 17, 13, 6, dark);
    c.Line(x + 4, y + 20, x + 13, y + 20, light);
    c.Line(x + 19, y + 20, x + 28, y + 20, light);
    // The stem is filled again over the lower half after the leaves, so it stays in front of them
    // and joins the stem tile below.
    c.FillRect(x + 14, y + 16, 3, 16, stem);
    c.Set(x + 13, y + 16, dark), c.Set(x + 17, y + 16, dark);
}

void DrawSeed(IndexedCanvas& c, int x, int y) {
    c.FillEllipse(x + 9, y + 12, 14, 16, kBrown);
    c.FillEllipse(x + 11, y + 14, 5, 7, kRust);
    c.StrokeEllipse(x + 9, y + 12, 14, 16, kOutline);
    c.Line(x + 16, y + 12, x + 16, y + 8, kDarkGreen);
    c.FillEllipse(x + 16, y + 5, 7, 4, kLightGreen);
    c.FillEllipse(x + 10, y + 6, 6, 3, kGreen);
}

}  // namespace

IndexedCanvas DrawNeedleSheet() {
    IndexedCanvas c(30, 30, GamePalette());
    DrawNeedleBall(c);
    // This runs last, so pixel (0, 0) ends up kKey whatever was drawn there.
    c.Set(0, 0, kKey);
    return c;
}

IndexedCanvas DrawGearSpringSheet() {
    IndexedCanvas c(256, 96, GamePalette());
    const GearMood moods[8] = {GearMood::Calm,   GearMood::Step,    GearMood::Step,  GearMood::Wobble,
                               GearMood::Squashed, GearMood::Falling, GearMood::Dizzy, GearMood::Frozen};
    for (int f = 0; f < 8; ++f) {
        // The bodies are drawn facing right in row 1 (y = 32), and each is then mirrored into row
        // 0. Frames 2 and 4 use the turned cog and feet. The mood array gives Step to frames 1 and
        // 2.
        DrawGearBody(c, f * 32, 32, moods[f], f == 2 || f == 4);
        c.CopyMirrored(f * 32, 32, 32, 32, f * 32, 0);  // row 0 looks left
    }
    // side coil: pads at both ends, each side shows the part nearest its tip
    DrawCoil(c, 0, 72, 32, false, false);
    // DrawCoil puts only one pad on a coil, so the second pad at x 29..31 is painted here, with
    // the same red middle row as DrawCoil's pad.
    for (int a = 29; a < 32; ++a)
        for (int across = 1; across < 15; ++across) c.Set(a, 72 + across, a == 30 ? kRed : kOutline);
    // top coil: pad at the top
    DrawCoil(c, 40, 64, 32, true, false);
    c.Set(0, 0, kKey);
    return c;
}

IndexedCanvas DrawEelPitcherSheet() {
    IndexedCanvas c(192, 96, GamePalette());
    DrawSeed(c, 0, 0);
    for (PlantLook look : {PlantLook::Fresh, PlantLook::Frozen}) {
        // The frozen set repeats the fresh layout 96 pixels to the right.
        const int u = look == PlantLook::Frozen ? 96 : 0;
        // column u + 64 looks right; column u + 32 is its mirror
        DrawPitcherHead(c, u + 64, 0, false, look);
        DrawPitcherHead(c, u + 64, 32, true, look);
        DrawLeaves(c, u + 64, 64, look);
        // This copies the whole 32 × 96 right-facing column (both heads and the leaves) in one
        // call, so it must come after all three are drawn.
        c.CopyMirrored(u + 64, 0, 32, 96, u + 32, 0);
        DrawStemTile(c, u, 32, look);
        DrawStemTile(c, u, 64, look);
    }
    c.Set(0, 0, kKey);
    return c;
}
