#include "assets/compiler/CharacterSheet.h"

namespace {

// Palette indices shared by every character look.
enum : uint8_t { kKey, kOutline, kBody, kShade, kCheek, kEye, kFoot, kWhite, kYellow, kRed, kBlue, kGrey, kGreen, kLens };

std::vector<PaletteColor> PaletteFor(CharacterLook look) {
    PaletteColor body{246, 228, 186}, shade{222, 190, 140};
    if (look == CharacterLook::Anko) {
        body = {122, 72, 150};
        shade = {92, 50, 118};
    }
    return {
        {255, 0, 255},  // key
        {58, 40, 30},   // outline
        body, shade,
        {240, 140, 150},  // cheek
        {20, 16, 24},     // eye
        {230, 140, 60},   // foot
        {255, 255, 255}, {250, 214, 60}, {220, 60, 50}, {70, 120, 220}, {150, 150, 160}, {90, 170, 80},
        {30, 30, 60},  // sunglass lens
    };
}

struct Pose {
    int squash = 0;     // body drawn lower and wider
    int lift = 0;       // whole figure raised (jumping)
    int footSpread = 0; // running stride
    int eyes = 0;       // 0 open, 1 closed, 2 wide
    int facing = 0;     // 0 front, -1 left, 1 right
    bool smile = false;
};

// One frame index of rows 0–2 gives a recognisable variety of poses until
// each state gets its hand-drawn frames.
Pose PoseFor(int row, int frame) {
    Pose p;
    p.facing = row == 0 ? 0 : (row == 1 ? -1 : 1);
    p.footSpread = (frame % 4) - 1;
    p.squash = frame % 5 == 3 ? 3 : 0;
    p.lift = frame % 7 == 5 ? 3 : 0;
    p.eyes = frame % 9 == 8 ? 1 : (frame % 11 == 10 ? 2 : 0);
    p.smile = frame % 6 == 0;
    return p;
}

void DrawHobun(IndexedCanvas& c, int cx, int cy, const Pose& p, CharacterLook look) {
    const bool outlineOnly = look == CharacterLook::OutlineOnly;
    int top = cy + 3 + p.squash - p.lift;
    int w = 26 + p.squash, h = 24 - p.squash;
    int left = cx + (32 - w) / 2;
    // feet first, so the body overlaps them
    int footY = cy + 27 - p.lift;
    c.FillEllipse(cx + 7 + p.footSpread, footY, 8, 5, outlineOnly ? kKey : kFoot);
    c.FillEllipse(cx + 17 - p.footSpread, footY, 8, 5, outlineOnly ? kKey : kFoot);
    c.StrokeEllipse(cx + 7 + p.footSpread, footY, 8, 5, kOutline);
    c.StrokeEllipse(cx + 17 - p.footSpread, footY, 8, 5, kOutline);
    if (!outlineOnly) {
        c.FillEllipse(left, top, w, h, kBody);
        c.FillEllipse(left + 3, top + h / 2, w - 6, h / 2 - 1, kShade);
        c.FillEllipse(left + 2, top + 2, w - 4, h - 6, kBody);
    }
    c.StrokeEllipse(left, top, w, h, kOutline);
    // a small sprout on the head makes the facing readable
    int sproutX = cx + 16 + p.facing * 3;
    c.Line(sproutX, top, sproutX - p.facing * 2, top - 3, kGreen);
    c.FillRect(sproutX - p.facing * 2 - 1, top - 4, 3, 2, kGreen);
    if (outlineOnly) return;
    int eyeY = top + h / 2 - 4;
    int eyeShift = p.facing * 3;
    int lx = cx + 11 + eyeShift, rx = cx + 19 + eyeShift;
    if (look == CharacterLook::Sunglasses) {
        c.FillRect(lx - 2, eyeY - 1, 5, 4, kLens);
        c.FillRect(rx - 2, eyeY - 1, 5, 4, kLens);
        c.Line(lx + 2, eyeY, rx - 2, eyeY, kLens);
    } else if (p.eyes == 1) {
        c.Line(lx - 1, eyeY + 1, lx + 1, eyeY + 1, kEye);
        c.Line(rx - 1, eyeY + 1, rx + 1, eyeY + 1, kEye);
    } else {
        int size = p.eyes == 2 ? 3 : 2;
        c.FillRect(lx - size / 2, eyeY, size, size + 1, kEye);
        c.FillRect(rx - size / 2, eyeY, size, size + 1, kEye);
    }
    c.FillRect(lx - 4, eyeY + 4, 3, 2, kCheek);
    c.FillRect(rx + 2, eyeY + 4, 3, 2, kCheek);
    int mouthX = cx + 15 + eyeShift;
    if (p.smile) {
        c.Line(mouthX - 2, eyeY + 5, mouthX, eyeY + 7, kOutline);
        c.Line(mouthX, eyeY + 7, mouthX + 2, eyeY + 5, kOutline);
    } else {
        c.Line(mouthX - 1, eyeY + 6, mouthX + 1, eyeY + 6, kOutline);
    }
}

void DrawHeatMark(IndexedCanvas& c, int x, int y, int phase) {
    // wavy rising heat lines around the character
    for (int line = 0; line < 3; ++line) {
        int baseX = x + 12 + line * 18;
        for (int step = 0; step < 20; ++step) {
            int wobble = ((step + phase * 2 + line) / 3) % 2 == 0 ? 0 : 2;
            c.Set(baseX + wobble, y + 26 - step, step < 10 ? kRed : kYellow);
        }
    }
}

void DrawBanana(IndexedCanvas& c, int x, int y, int size) {
    // a crescent: a yellow ellipse with a key-coloured bite out of its top
    int w = size - size / 8, h = size / 2;
    c.FillEllipse(x + size / 16, y + size / 4, w, h + size / 8, kYellow);
    c.FillEllipse(x + size / 16, y + size / 4 - size / 6, w, h, kKey);
    c.FillRect(x + size / 16, y + size / 2 - 1, size / 8, size / 8 + 1, kOutline);
}

void DrawFace(IndexedCanvas& c, int x, int y, int mood) {
    c.FillEllipse(x + 1, y + 1, 14, 14, kBody);
    c.StrokeEllipse(x + 1, y + 1, 14, 14, kOutline);
    c.Set(x + 5, y + 6, kEye);
    c.Set(x + 10, y + 6, kEye);
    switch (mood % 4) {
        case 0: c.Line(x + 6, y + 10, x + 9, y + 10, kOutline); break;                 // calm
        case 1: c.Line(x + 5, y + 9, x + 7, y + 11, kOutline); c.Line(x + 8, y + 11, x + 10, y + 9, kOutline); break;  // happy
        case 2: c.Line(x + 5, y + 11, x + 7, y + 9, kOutline); c.Line(x + 8, y + 9, x + 10, y + 11, kOutline); break;  // sad
        default: c.FillEllipse(x + 6, y + 9, 4, 4, kOutline); break;                     // surprised
    }
    if (mood >= 4) c.FillRect(x + 3, y + 9, 2, 2, kCheek), c.FillRect(x + 11, y + 9, 2, 2, kCheek);
}

void DrawIcons(IndexedCanvas& c, CharacterLook look) {
    const int y = 96;
    // title icon at (256, 96): the character itself
    DrawHobun(c, 256, y, Pose{.smile = true}, look);
    // menu cursor at (288, 96): a pointing triangle
    for (int i = 0; i < 12; ++i) c.Line(292 + i, y + 4 + i, 292 + i, y + 27 - i, i < 10 ? kYellow : kRed);
    c.Line(292, y + 4, 303, y + 15, kOutline);
    c.Line(292, y + 27, 303, y + 16, kOutline);
    // banana at (320, 96)
    DrawBanana(c, 320, y, 32);
    // eight faces at (352..416, 96..128), 16 × 16 each
    for (int i = 0; i < 8; ++i) DrawFace(c, 352 + (i % 4) * 16, y + (i / 4) * 16, i);
    // banana icon (416, 96) and clock icon (416, 112)
    DrawBanana(c, 416, y, 16);
    c.FillEllipse(417, y + 17, 14, 14, kWhite);
    c.StrokeEllipse(417, y + 17, 14, 14, kOutline);
    c.Line(424, y + 24, 424, y + 19, kOutline);
    c.Line(424, y + 24, 428, y + 24, kOutline);
}

}  // namespace

IndexedCanvas DrawCharacterSheet(CharacterLook look) {
    IndexedCanvas canvas(960, 128, PaletteFor(look));
    for (int row = 0; row < 3; ++row)
        for (int frame = 0; frame < 30; ++frame)
            DrawHobun(canvas, frame * 32, row * 32, PoseFor(row, frame), look);
    for (int mark = 0; mark < 4; ++mark) DrawHeatMark(canvas, mark * 64, 96, mark);
    DrawIcons(canvas, look);
    canvas.Set(0, 0, 0);  // the key is taken from the top-left pixel
    return canvas;
}
