/*
 * Builds the stage editor's marker strip: sixteen 32 × 32 pictures side by side in the top row,
 * each drawn by its own painter, with a mask row computed from them below. A table of callables
 * maps each marker index to its painter, binding the extra arguments (outline-only, needle kind,
 * spring colour, wind direction) through lambdas. The mask is derived from the finished top row,
 * so every picture must be drawn before it is built.
 */
#include "assets/compiler/EditorMarkers.h"

#include <functional>

#include "assets/compiler/GamePalette.h"

namespace {

constexpr int kMarkerSize = 32;

// Hobun's round face: body, eyes, cheeks and feet, or only the outline for Mr Frame.
void DrawHobunMarker(IndexedCanvas& c, int x, bool outlineOnly) {
    // The outline-only face skips every fill and draws its outline, eyes and mouth in kGhost.
    const uint8_t line = outlineOnly ? kGhost : kOutline;
    if (!outlineOnly) {
        c.FillEllipse(x + 8, x == 0 ? 26 : 26, 7, 5, kFoot);
        c.FillEllipse(x + 17, 26, 7, 5, kFoot);
        c.FillEllipse(x + 5, 5, 22, 22, kBody);
        c.FillEllipse(x + 8, 15, 5, 3, kCheek);
        c.FillEllipse(x + 19, 15, 5, 3, kCheek);
    }
    c.StrokeEllipse(x + 5, 5, 22, 22, line);
    c.FillRect(x + 11, 11, 2, 4, outlineOnly ? kGhost : kEye);
    c.FillRect(x + 19, 11, 2, 4, outlineOnly ? kGhost : kEye);
    c.Line(x + 13, 19, x + 18, 19, line);
}

void DrawBananaMarker(IndexedCanvas& c, int x) {
    c.FillEllipse(x + 5, 6, 22, 20, kYellow);
    // Painting kKey over the yellow disc erases all but a crescent. Those pixels count as
    // transparent when the mask is built.
    c.FillEllipse(x + 10, 3, 20, 17, kKey);
    c.StrokeEllipse(x + 5, 6, 22, 20, kGold);
    c.FillRect(x + 25, 8, 3, 4, kBrown);
}

// A falling needle: a steel body with spikes pointing down, and one dot per kind above 0.
void DrawNeedleMarker(IndexedCanvas& c, int x, int kind) {
    c.FillEllipse(x + 8, 4, 16, 12, kSteel);
    c.StrokeEllipse(x + 8, 4, 16, 12, kDarkSteel);
    // Three downward spikes, 6 pixels apart, run from y 13 to y 28.
    for (int i = 0; i < 3; ++i) c.FillTriangle(x + 8 + i * 6, 13, x + 14 + i * 6, 13, x + 11 + i * 6, 28, kDarkSteel);
    c.FillRect(x + 13, 8, 2, 2, kEye);
    c.FillRect(x + 18, 8, 2, 2, kEye);
    // Dots are spaced 6 pixels apart, so kind 3 puts them at x + 2, x + 8 and x + 14.
    for (int i = 0; i < kind; ++i) c.FillEllipse(x + 2 + i * 6, 27, 4, 4, kRed);
}

void DrawGearSpringMarker(IndexedCanvas& c, int x, uint8_t color) {
    for (int i = 0; i < 4; ++i) c.FillEllipse(x + 7, 6 + i * 5, 18, 6, color);
    // All four rings are filled before any is stroked, so no later fill covers an earlier ring's
    // outline.
    for (int i = 0; i < 4; ++i) c.StrokeEllipse(x + 7, 6 + i * 5, 18, 6, kOutline);
    c.FillRect(x + 6, 25, 20, 4, kDarkGrey);
}

void DrawWindStopperMarker(IndexedCanvas& c, int x) {
    c.FillRect(x + 13, 3, 6, 26, kStone);
    c.FillRect(x + 13, 3, 2, 26, kStoneLight);
    c.FillRect(x + 17, 3, 2, 26, kStoneDark);
    c.Line(x + 5, 8, x + 27, 24, kRed);
    c.Line(x + 5, 24, x + 27, 8, kRed);
}

void DrawWindMarker(IndexedCanvas& c, int x, bool right) {
    for (int i = 0; i < 3; ++i) c.Line(x + 6, 8 + i * 8, x + 26, 8 + i * 8, kCyan);
    // The arrowhead's tip lies 10 pixels beyond its flat back, on the side the wind blows toward.
    const int tip = right ? x + 29 : x + 3;
    const int back = right ? x + 19 : x + 13;
    c.FillTriangle(tip, 16, back, 6, back, 26, kWhite);
}

void DrawEelPitcherMarker(IndexedCanvas& c, int x) {
    c.FillRect(x + 15, 18, 3, 12, kDarkGreen);
    c.FillEllipse(x + 8, 4, 17, 18, kGreen);
    c.StrokeEllipse(x + 8, 4, 17, 18, kDarkGreen);
    c.FillEllipse(x + 11, 4, 11, 5, kPurple);
    c.FillEllipse(x + 3, 20, 10, 5, kLightGreen);
}

void DrawIceMarker(IndexedCanvas& c, int x) {
    c.FillTriangle(x + 16, 2, x + 4, 16, x + 28, 16, kIceLight);
    c.FillTriangle(x + 4, 16, x + 28, 16, x + 16, 30, kIce);
    c.Line(x + 16, 2, x + 16, 30, kIceDark);
    c.Line(x + 4, 16, x + 28, 16, kIceDark);
}

void DrawFireMarker(IndexedCanvas& c, int x) {
    c.FillEllipse(x + 7, 12, 18, 18, kRed);
    c.FillTriangle(x + 7, 20, x + 25, 20, x + 16, 1, kRed);
    c.FillEllipse(x + 11, 17, 10, 11, kOrange);
    c.FillTriangle(x + 11, 22, x + 21, 22, x + 16, 9, kOrange);
    c.FillEllipse(x + 13, 22, 6, 6, kYellow);
}

// Nothing is placed: a dotted square shows the cell is taken.
void DrawNothingMarker(IndexedCanvas& c, int x) {
    // Dots fall every third pixel from 4 to 25 on each of the four sides.
    for (int i = 4; i < 28; i += 3) {
        c.Set(x + i, 4, kGrey);
        c.Set(x + i, 27, kGrey);
        c.Set(x + 4, i, kGrey);
        c.Set(x + 27, i, kGrey);
    }
}

} // namespace

IndexedCanvas DrawEditorMarkers() {
    // The canvas is two marker rows high: pictures above, masks below.
    IndexedCanvas canvas(16 * kMarkerSize, 2 * kMarkerSize, GamePalette(KeyColor::Black));
    const std::function<void(IndexedCanvas&, int)> pictures[16] = {
        [](IndexedCanvas& c, int x) { DrawHobunMarker(c, x, false); },
        DrawBananaMarker,
        [](IndexedCanvas& c, int x) { DrawNeedleMarker(c, x, 0); },
        [](IndexedCanvas& c, int x) { DrawGearSpringMarker(c, x, kGreen); },
        [](IndexedCanvas& c, int x) { DrawGearSpringMarker(c, x, kRed); },
        DrawWindStopperMarker,
        [](IndexedCanvas& c, int x) { DrawWindMarker(c, x, false); },
        [](IndexedCanvas& c, int x) { DrawWindMarker(c, x, true); },
        [](IndexedCanvas& c, int x) { DrawHobunMarker(c, x, true); },
        DrawEelPitcherMarker,
        DrawIceMarker,
        DrawFireMarker,
        [](IndexedCanvas& c, int x) { DrawNeedleMarker(c, x, 1); },
        [](IndexedCanvas& c, int x) { DrawNeedleMarker(c, x, 2); },
        [](IndexedCanvas& c, int x) { DrawNeedleMarker(c, x, 3); },
        DrawNothingMarker,
    };
    // Each painter receives the x of its cell, and its entry's index in the table decides where
    // the marker sits.
    for (int marker = 0; marker < 16; ++marker) pictures[marker](canvas, marker * kMarkerSize);
    for (int y = 0; y < kMarkerSize; ++y)
        for (int x = 0; x < 16 * kMarkerSize; ++x) canvas.Set(x, y + kMarkerSize, canvas.At(x, y) == kKey ? kWhite : kKey);
    return canvas;
}
