/*
 * Draws every frame of the player character, plus a few effects and interface icons, into one
 * 128-row indexed sheet. PoseFor turns a frame number into a Pose of body offsets, face choices
 * and flag-coded extras. DrawHobun paints that pose into a 32 × 32 cell in back-to-front order
 * (feet, body, sprout, eyes, cheeks, mouth, extras), so later shapes cover earlier ones.
 * DrawCharacterSheet picks the palette for the look and lays out the rows. For the OutlineOnly
 * look it strips the figures down to edges afterwards, and its last step sets the top-left pixel
 * to the key.
 */
#include "assets/compiler/CharacterSheet.h"

#include "assets/compiler/GamePalette.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

enum class Eyes { Open, Closed, Wide, Cross, Happy, Squint, Half };
enum class Mouth { Line, Smile, Open, Wavy, Puffed, Blow, Grin };
enum class Feet { Ground, Dangle, Tucked };

// These are bit flags, so a pose can carry several at once, as frame 17 does with kChill |
// kSparkle.
enum Extra : unsigned {
    kNone = 0,
    kSleepLow = 1,
    kSleepHigh = 2,
    kSweat = 4,
    kSparkle = 8,
    kIceBlock = 16,
    kFrost = 32,   // a cloud of breath in front of the mouth
    kWonder = 64,  // a small "?" above the head
    kShine = 128,  // little stars of joy
    kChill = 256,  // frost specks gathering while the breath charges
};

// A default Pose is the plain standing figure: open eyes, a line mouth and feet on the ground.
struct Pose {
    int squash = 0;  // body lower and wider (negative: stretched)
    int lift = 0;    // the whole figure raised
    int stride = 0;  // running step, −4..4
    int puff = 0;    // cheeks blown out
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Line;
    Feet feet = Feet::Ground;
    unsigned extras = kNone;
};

// One pose per frame number; the frame numbers are the ones the player's
// states draw (frames 2–8 form a running stride played forth and back).
Pose PoseFor(int frame) {
    switch (frame) {
    case 0: return {};
    case 1: return {.eyes = Eyes::Closed};
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: {
        // Frame 5 is the middle of the stride. stride = step + step / 3 gives −4, −2, −1, 0, 1, 2,
        // 4 for frames 2 to 8, and lift is 2 at frame 5 and 1 on either side of it.
        const int step = frame - 5;  // −3..3
        return {.lift = step == 0 ? 2 : (step == 1 || step == -1) ? 1 : 0, .stride = step + step / 3};
    }
    case 9: return {.squash = -3, .lift = 3, .eyes = Eyes::Wide, .mouth = Mouth::Open, .feet = Feet::Dangle};
    case 10: return {.squash = 1, .lift = 3, .mouth = Mouth::Open, .feet = Feet::Tucked};
    case 11: return {.squash = 5, .eyes = Eyes::Squint};
    case 12: return {.squash = 2};
    case 13: return {.squash = -1, .eyes = Eyes::Cross, .mouth = Mouth::Open, .extras = kSweat};
    case 14: return {.squash = -1, .mouth = Mouth::Blow, .extras = kFrost};
    case 15: return {.puff = 1, .mouth = Mouth::Puffed, .extras = kChill};
    case 16: return {.puff = 2, .eyes = Eyes::Squint, .mouth = Mouth::Puffed, .extras = kChill};
    case 17: return {.puff = 3, .eyes = Eyes::Closed, .mouth = Mouth::Puffed, .extras = kChill | kSparkle};
    case 18: return {.eyes = Eyes::Happy, .mouth = Mouth::Grin, .extras = kShine};
    case 19: return {.squash = 3, .eyes = Eyes::Closed, .extras = kSleepLow};
    case 20: return {.squash = 2, .eyes = Eyes::Closed, .extras = kSleepHigh};
    case 21: return {.squash = 4, .eyes = Eyes::Half, .mouth = Mouth::Wavy, .extras = kSweat};
    case 22: return {.squash = 2, .eyes = Eyes::Half, .mouth = Mouth::Open, .extras = kSweat};
    case 23: return {.eyes = Eyes::Wide, .mouth = Mouth::Line, .extras = kIceBlock};
    case 24: return {.squash = 7, .eyes = Eyes::Squint, .mouth = Mouth::Wavy, .extras = kSparkle};
    case 25: return {.squash = 3};
    case 26: return {.squash = -1, .lift = 3, .mouth = Mouth::Blow, .feet = Feet::Dangle, .extras = kFrost};
    case 27: case 28: case 29: {
        // Frames 27–29 reuse the puffing poses 15–17 in the air, with lift 3 and dangling feet.
        Pose p = PoseFor(frame - 12);
        p.lift = 3;
        p.feet = Feet::Dangle;
        return p;
    }
    case 30: return {.eyes = Eyes::Half, .extras = kWonder};
    // Unknown frame numbers draw the neutral pose.
    default: return {};
    }
}

// Draws one frame facing front (facing 0) or to the right (facing 1).
void DrawHobun(IndexedCanvas& c, int cx, int cy, const Pose& p, int facing, CharacterLook look) {
    // For the neutral pose w = 26, h = 24, bottom = cy + 29, top = cy + 5 and left = cx + 3, which
    // centres the body in the cell; squash trades height for width one for one.
    const int w = 26 + p.squash + p.puff, h = 24 - p.squash;
    const int bottom = cy + 29 - p.lift;
    const int top = bottom - h;
    const int left = cx + (32 - w) / 2;
    // Facing right moves the eyes and mouth 3 pixels right.
    const int look_ = facing * 3;  // eyes and mouth turn toward the facing

    // feet first, so the body overlaps them
    int footY = cy + 26 - p.lift, lx = cx + 6 - p.stride, rx = cx + 18 + p.stride, ly = footY, ry = footY;
    // Dangling feet draw in by 2 pixels and hang 1 lower; tucked feet spread by 1 and rise 3.
    if (p.feet == Feet::Dangle) lx += 2, rx -= 2, ly += 1, ry += 1;
    if (p.feet == Feet::Tucked) lx -= 1, rx += 1, ly -= 3, ry -= 3;
    // A positive stride raises the left foot by half of it and a negative one raises the right; at
    // stride 4 the left foot sits at cx + 2, 2 pixels up.
    if (p.stride > 0) ly -= p.stride / 2;
    if (p.stride < 0) ry += p.stride / 2;
    for (auto [fx, fy] : {std::pair{lx, ly}, std::pair{rx, ry}}) {
        c.FillEllipse(fx, fy, 9, 5, kFoot);
        c.StrokeEllipse(fx, fy, 9, 5, kOutline);
    }

    c.FillEllipse(left, top, w, h, kBody);
    // A shade ellipse over the lower half, then a smaller body-coloured ellipse over the top,
    // leave a shaded crescent along the bottom; the outline goes last so no fill covers it.
    c.FillEllipse(left + 3, top + h / 2 + 2, w - 6, h / 2 - 3, kShade);
    c.FillEllipse(left + 2, top + 2, w - 4, h - 7, kBody);
    c.StrokeEllipse(left, top, w, h, kOutline);
    c.FillRect(left + w / 4, top + 3, 3, 2, kWhite);  // highlight

    // the sprout leans away from where it looks; it bends down rather than
    // leave the cell when the body is high
    const int sproutX = cx + 15 - facing * 2, sproutY = std::max(top, cy + 6);
    c.Line(sproutX, top, sproutX - facing, sproutY - 3, kDarkGreen);
    c.FillEllipse(sproutX - facing - 5, sproutY - 6, 6, 4, kGreen);
    c.FillEllipse(sproutX - facing, sproutY - 6, 6, 4, kLightGreen);

    // The eyes sit just above the body's middle and move up one more pixel when squash is over 3.
    const int eyeY = top + h / 2 - 4 - (p.squash > 3 ? 1 : 0);
    // Puffed cheeks push each eye out by puff / 2, which is 1 pixel at puff 2 or 3 and none at
    // puff 1.
    const int ex0 = cx + 11 + look_ - p.puff / 2, ex1 = cx + 20 + look_ + p.puff / 2;
    for (int ex : {ex0, ex1}) {
        switch (p.eyes) {
        case Eyes::Open: c.FillRect(ex - 1, eyeY, 2, 4, kEye); c.Set(ex - 1, eyeY, kWhite); break;
        case Eyes::Closed: c.Line(ex - 2, eyeY + 2, ex + 1, eyeY + 2, kEye); break;
        case Eyes::Wide:
            c.FillRect(ex - 2, eyeY - 1, 4, 5, kWhite);
            c.FillRect(ex - 1, eyeY, 2, 3, kEye);
            break;
        case Eyes::Cross:
            c.Line(ex - 2, eyeY, ex + 1, eyeY + 3, kEye);
            c.Line(ex - 2, eyeY + 3, ex + 1, eyeY, kEye);
            break;
        case Eyes::Happy:
            c.Line(ex - 2, eyeY + 2, ex - 1, eyeY + 1, kEye);
            c.Line(ex, eyeY + 1, ex + 1, eyeY + 2, kEye);
            break;
        case Eyes::Squint:
            c.Line(ex - 2, eyeY + 1, ex + 1, eyeY + 2, kEye);
            break;
        case Eyes::Half: c.FillRect(ex - 1, eyeY + 2, 2, 2, kEye); c.Line(ex - 2, eyeY + 1, ex + 1, eyeY + 1, kOutline); break;
        }
    }
    // Sunglasses are laid over whatever eyes the pose drew, with a white glint on each lens.
    if (look == CharacterLook::Sunglasses) {
        c.FillRect(ex0 - 3, eyeY - 1, 6, 4, kLens);
        c.FillRect(ex1 - 3, eyeY - 1, 6, 4, kLens);
        c.Line(ex0 + 2, eyeY, ex1 - 3, eyeY, kLens);
        c.Set(ex0 - 2, eyeY, kWhite);
        c.Set(ex1 - 2, eyeY, kWhite);
    }
    // The cheeks move out with the puff and grow one row taller once puff exceeds 1.
    c.FillRect(ex0 - 4 - p.puff / 2, eyeY + 4, 3, 2 + (p.puff > 1 ? 1 : 0), kCheek);
    c.FillRect(ex1 + 2 + p.puff / 2, eyeY + 4, 3, 2 + (p.puff > 1 ? 1 : 0), kCheek);

    // The mouth sits 6 rows under the eyes and follows the facing shift, plus one pixel when
    // facing right.
    const int mx = cx + 15 + look_ + (facing != 0 ? 1 : 0), my = eyeY + 6;
    switch (p.mouth) {
    case Mouth::Line: c.Line(mx - 1, my, mx + 1, my, kOutline); break;
    case Mouth::Smile: c.Line(mx - 2, my - 1, mx, my + 1, kOutline); c.Line(mx, my + 1, mx + 2, my - 1, kOutline); break;
    case Mouth::Grin:
        c.FillRect(mx - 2, my - 1, 5, 2, kOutline);
        c.FillRect(mx - 1, my + 1, 3, 1, kRed);
        break;
    case Mouth::Open: c.FillEllipse(mx - 1, my - 1, 3, 4, kOutline); break;
    case Mouth::Wavy:
        c.Set(mx - 2, my, kOutline), c.Set(mx - 1, my - 1, kOutline), c.Set(mx, my, kOutline);
        c.Set(mx + 1, my - 1, kOutline), c.Set(mx + 2, my, kOutline);
        break;
    case Mouth::Puffed: c.FillRect(mx - 1, my, 2, 1, kOutline); break;
    case Mouth::Blow: c.FillEllipse(mx - 1 + facing, my - 1, 4, 4, kOutline); c.Set(mx + facing, my, kRed); break;
    }

    if (p.extras & (kSleepLow | kSleepHigh)) {
        // The high variant draws the Z 3 rows higher and adds two dots beside it.
        const int zx = cx + 23, zy = (p.extras & kSleepHigh) ? cy + 1 : cy + 4;
        c.Line(zx, zy, zx + 2, zy, kBlue), c.Line(zx, zy + 3, zx + 2, zy + 3, kBlue);
        c.Set(zx + 2, zy + 1, kBlue), c.Set(zx + 1, zy + 2, kBlue);
        if (p.extras & kSleepHigh) c.Set(cx + 29, cy + 7, kBlue), c.Set(cx + 28, cy + 6, kBlue);
    }
    if (p.extras & kSweat) {
        const int sx = cx + 5, sy = top + 2;
        c.FillEllipse(sx, sy + 2, 3, 4, kIce);
        c.Set(sx + 1, sy + 1, kIce);
        c.Set(sx + 1, sy + 3, kWhite);
    }
    if (p.extras & kSparkle) {
        for (auto [sx, sy] : {std::pair{cx + 3, top - 2}, std::pair{cx + 28, top}}) {
            c.Line(sx - 2, sy, sx + 2, sy, kYellow);
            c.Line(sx, sy - 2, sx, sy + 2, kYellow);
        }
    }
    if (p.extras & kChill) {
        c.Set(cx + 2, top + 6, kIceLight), c.Set(cx + 29, top + 4, kIceLight);
        c.Set(cx + 4, top - 1, kIce), c.Set(cx + 27, top + 12, kIce);
    }
    if (p.extras & kFrost) {
        // Facing right, the breath cloud sits in front of the mouth; facing front, it sits low and
        // central, near the bottom of the body.
        const int fx = facing != 0 ? cx + 27 : cx + 13, fy = facing != 0 ? my - 3 : bottom - 6;
        c.FillEllipse(fx, fy, 5, 5, kIceLight);
        c.FillEllipse(fx + (facing != 0 ? 2 : -3), fy + (facing != 0 ? -2 : 2), 4, 4, kIceLight);
        c.Set(fx + 2, fy + 2, kIce);
    }
    if (p.extras & kShine) {
        c.Set(cx + 3, top + 1, kYellow), c.Set(cx + 2, top + 2, kYellow), c.Set(cx + 4, top + 2, kYellow);
        c.Set(cx + 3, top + 3, kYellow), c.Set(cx + 28, top - 2, kYellow), c.Set(cx + 28, top - 1, kWhite);
    }
    if (p.extras & kWonder) {
        c.Line(cx + 25, cy + 1, cx + 26, cy + 1, kBlue), c.Set(cx + 24, cy + 2, kBlue), c.Set(cx + 27, cy + 2, kBlue);
        c.Set(cx + 26, cy + 3, kBlue), c.Set(cx + 25, cy + 4, kBlue), c.Set(cx + 25, cy + 6, kBlue);
    }
    // The ice block only tints pixels still holding kKey, and only on every fourth diagonal ((x +
    // y) % 4 == 0), so the drawn figure shows through; it runs last among the extras, so it sees
    // the finished figure.
    if (p.extras & kIceBlock) {
        // a block of ice around the whole figure, clear enough to see the face
        for (int y = cy + 2; y < cy + 32; ++y)
            for (int x = cx + 1; x < cx + 31; ++x)
                if (c.At(x, y) == kKey && (x + y) % 4 == 0) c.Set(x, y, kIce);
        // Light edges along the top and left, dark edges along the right and bottom, and a white
        // corner glint.
        c.Line(cx + 1, cy + 2, cx + 30, cy + 2, kIceLight);
        c.Line(cx + 1, cy + 2, cx + 1, cy + 31, kIceLight);
        c.Line(cx + 30, cy + 2, cx + 30, cy + 31, kIceDark);
        c.Line(cx + 1, cy + 31, cx + 30, cy + 31, kIceDark);
        c.Line(cx + 4, cy + 5, cx + 9, cy + 5, kWhite);
        c.Line(cx + 4, cy + 5, cx + 4, cy + 10, kWhite);
    }
}

// Steam curling up on both sides; `trail` sends the longer wisps behind a
// character that looks right.
void DrawHeatMark(IndexedCanvas& c, int x, int y, int phase, bool trail) {
    const int wisps[][3] = {{6, 20, 0}, {12, 26, 1}, {50, 22, 1}, {57, 16, 0}, {30, 10, 2}};
    for (const auto& wisp : wisps) {
        int baseX = x + wisp[0], length = wisp[1];
        // trail lengthens the wisps in the left half by 4 pixels, and otherwise those in the right
        // half; lengths are capped at 30 so every wisp stays within the 32 rows.
        if (trail && wisp[0] < 32) length += 4;
        if (!trail && wisp[0] > 32) length += 4;
        length = std::min(length, 30);
        for (int step = 0; step < length; ++step) {
            // Each wisp bends every 4 steps through offsets 0, 1, 0, −1; phase shifts the pattern
            // by 3 steps and the wisp's third value by 2 more, so neighbouring wisps and the two
            // phases differ.
            const int wave = ((step + phase * 3 + wisp[2] * 2) / 4) % 4;
            const int dx = wave == 1 ? 1 : wave == 3 ? -1 : 0;
            // For length 24, steps 0–7 are red, 8–15 orange and 16–23 yellow, counting from the
            // bottom up.
            const uint8_t colour = step < length / 3 ? kRed : step < 2 * length / 3 ? kOrange : kYellow;
            c.Set(baseX + dx, y + 31 - step, colour);
            if (step % 7 == 3) c.Set(baseX + dx + 1, y + 31 - step, kYellow);
        }
    }
}

void DrawBanana(IndexedCanvas& c, int x, int y, int size) {
    // a curved fruit: discs along a smile-shaped arc, thick in the middle
    const double k = size / 32.0;
    // Pass 0 draws every disc 2 pixels wider in the outline colour and pass 1 fills over it,
    // leaving a dark rim around the whole arc.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= 24; ++i) {
            const double t = i / 24.0, angle = 3.14159265 * (0.15 + 0.7 * t);
            // Angles from 0.15π to 0.85π put the lowest point of the arc in the middle, giving a
            // smile shape; the radius grows from 1.5 at the ends to 6 at t = 0.5.
            const double px = 16 - 13 * std::cos(angle), py = 6 + 14 * std::sin(angle);
            const double r = 1.5 + 4.5 * std::sin(3.14159265 * t);
            const int d = static_cast<int>(2 * r * k + (pass == 0 ? 2 : 0));
            const int cx = x + static_cast<int>(px * k) - d / 2, cy = y + static_cast<int>(py * k) - d / 2;
            // Discs 0–4 and 20–24 take gold for the tips.
            c.FillEllipse(cx, cy, d, d, pass == 0 ? kOutline : (i > 4 && i < 20 ? kYellow : kGold));
        }
    c.Line(x + static_cast<int>(8 * k), y + static_cast<int>(18 * k), x + static_cast<int>(22 * k),
           y + static_cast<int>(18 * k), kWhite);
    c.FillRect(x + static_cast<int>(3 * k), y + static_cast<int>(8 * k), static_cast<int>(3 * k) + 1,
               static_cast<int>(4 * k) + 1, kBrown);
}

void DrawFace(IndexedCanvas& c, int x, int y, int mood, CharacterLook look) {
    // Faces are 16 × 16 icons; mood selects the expression, and anything outside 1–7, such as 0,
    // draws the playing face.
    c.FillEllipse(x + 1, y + 2, 14, 13, kBody);
    // The OutlineOnly look strokes the face with kGhost, since KeepOutline is not applied to the
    // face icons.
    c.StrokeEllipse(x + 1, y + 2, 14, 13, look == CharacterLook::OutlineOnly ? kGhost : kOutline);
    c.Set(x + 8, y + 1, kGreen), c.Set(x + 7, y, kLightGreen), c.Set(x + 9, y, kGreen);
    const int ey = y + 6;
    switch (mood) {
    case 1:  // cleared: happy arcs and a wide smile
        c.Set(x + 4, ey + 1, kEye), c.Set(x + 5, ey, kEye), c.Set(x + 6, ey + 1, kEye);
        c.Set(x + 9, ey + 1, kEye), c.Set(x + 10, ey, kEye), c.Set(x + 11, ey + 1, kEye);
        c.FillRect(x + 6, ey + 4, 4, 2, kOutline), c.Set(x + 7, ey + 5, kRed), c.Set(x + 8, ey + 5, kRed);
        break;
    case 2:  // missed: crosses
        c.Line(x + 4, ey, x + 6, ey + 2, kEye), c.Line(x + 4, ey + 2, x + 6, ey, kEye);
        c.Line(x + 9, ey, x + 11, ey + 2, kEye), c.Line(x + 9, ey + 2, x + 11, ey, kEye);
        c.FillRect(x + 7, ey + 4, 2, 3, kOutline);
        break;
    case 3:  // surprised
        c.FillRect(x + 4, ey - 1, 3, 3, kEye), c.FillRect(x + 9, ey - 1, 3, 3, kEye);
        c.FillEllipse(x + 6, ey + 4, 4, 4, kOutline);
        break;
    case 4:  // sleepy
        c.Line(x + 4, ey + 1, x + 6, ey + 1, kEye), c.Line(x + 9, ey + 1, x + 11, ey + 1, kEye);
        c.Line(x + 7, ey + 5, x + 8, ey + 5, kOutline);
        break;
    case 5:  // wink
        c.FillRect(x + 5, ey, 1, 2, kEye), c.Line(x + 9, ey + 1, x + 11, ey + 1, kEye);
        c.Line(x + 6, ey + 4, x + 7, ey + 5, kOutline), c.Line(x + 8, ey + 5, x + 9, ey + 4, kOutline);
        break;
    case 6:  // cool
        c.FillRect(x + 3, ey - 1, 4, 3, kLens), c.FillRect(x + 9, ey - 1, 4, 3, kLens), c.Line(x + 7, ey, x + 8, ey, kLens);
        c.Line(x + 6, ey + 5, x + 9, ey + 4, kOutline);
        break;
    case 7:  // chilly
        c.FillRect(x + 5, ey, 1, 2, kEye), c.FillRect(x + 10, ey, 1, 2, kEye);
        for (int i = 0; i < 4; ++i) c.Set(x + 6 + i, ey + 4 + (i & 1), kOutline);
        c.Set(x + 2, y + 4, kIce), c.Set(x + 13, y + 3, kIce), c.Set(x + 12, y + 12, kIceLight);
        break;
    default:  // playing: calm and bright
        c.FillRect(x + 5, ey, 1, 2, kEye), c.FillRect(x + 10, ey, 1, 2, kEye);
        c.Line(x + 6, ey + 4, x + 7, ey + 5, kOutline), c.Line(x + 8, ey + 5, x + 9, ey + 4, kOutline);
        break;
    }
    // Sunglasses cover the eyes for every mood but 2, where the crosses stay visible.
    if (look == CharacterLook::Sunglasses && mood != 2)
        c.FillRect(x + 3, ey - 1, 4, 3, kLens), c.FillRect(x + 9, ey - 1, 4, 3, kLens), c.Line(x + 7, ey, x + 8, ey, kLens);
    c.Set(x + 3, ey + 3, kCheek), c.Set(x + 12, ey + 3, kCheek);
}

void DrawCursor(IndexedCanvas& c, int x, int y) {
    // a pointing hand-sized arrow with a banana-yellow fill
    c.FillTriangle(x + 6, y + 6, x + 6, y + 25, x + 26, y + 15, kYellow);
    c.FillTriangle(x + 8, y + 15, x + 8, y + 23, x + 22, y + 16, kGold);
    c.Line(x + 6, y + 6, x + 26, y + 15, kOutline);
    c.Line(x + 6, y + 25, x + 26, y + 15, kOutline);
    c.Line(x + 6, y + 6, x + 6, y + 25, kOutline);
    c.Line(x + 9, y + 10, x + 14, y + 12, kWhite);
}

void DrawClock(IndexedCanvas& c, int x, int y) {
    // A clock face with a red button on top and two hands from the centre (8, 9), one pointing up
    // in the outline colour and one pointing right in red.
    c.FillEllipse(x + 1, y + 2, 14, 14, kWhite);
    c.StrokeEllipse(x + 1, y + 2, 14, 14, kOutline);
    c.FillRect(x + 6, y, 4, 2, kRed);
    c.Line(x + 8, y + 9, x + 8, y + 5, kOutline);
    c.Line(x + 8, y + 9, x + 11, y + 9, kRed);
}

// Mr Frame is only the line around each figure, drawn light so that it
// stays visible on dark stages; everything inside is the key.
void KeepOutline(IndexedCanvas& c, int x, int y, int w, int h) {
    // Edges are tested against a copy, so pixels already keyed in this pass do not turn their
    // neighbours into edges.
    IndexedCanvas copy = c;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            if (copy.At(px, py) == kKey) continue;
            const bool edge = copy.At(px - 1, py) == kKey || copy.At(px + 1, py) == kKey ||
                              copy.At(px, py - 1) == kKey || copy.At(px, py + 1) == kKey;
            // Eye pixels inside the figure become kGhost too, so the face still reads; all other
            // inner pixels become the key.
            const uint8_t inside = copy.At(px, py) == kEye ? uint8_t{kGhost} : uint8_t{kKey};
            c.Set(px, py, edge ? uint8_t{kGhost} : inside);
        }
}

std::vector<PaletteColor> PaletteFor(CharacterLook look) {
    // The Anko look recolours only the body, shade and cheek slots; other looks keep GamePalette
    // as it is.
    std::vector<PaletteColor> palette = GamePalette();
    if (look == CharacterLook::Anko) {
        palette[kBody] = {132, 78, 160};
        palette[kShade] = {98, 54, 124};
        palette[kCheek] = {214, 110, 170};
    }
    return palette;
}

}  // namespace

IndexedCanvas DrawCharacterSheet(CharacterLook look) {
    // Front-facing frames go at y 0, the mirrored copies at 32 and the right-facing frames at 64;
    // the row at 96 holds the effects and icons.
    IndexedCanvas c(kCharacterSheetWidth, 128, PaletteFor(look));
    // Right-facing frames in row 2, mirrored into row 1 so both facings match.
    for (int frame = 0; frame < kCharacterFrames; ++frame) {
        DrawHobun(c, frame * 32, 0, PoseFor(frame), 0, look);
        DrawHobun(c, frame * 32, 64, PoseFor(frame), 1, look);
        // The mirror copies from the row-64 cell, so it must follow the DrawHobun call that fills
        // it.
        c.CopyMirrored(frame * 32, 64, 32, 32, frame * 32, 32);
    }
    // Four 64-pixel-wide heat marks fill x 0–255 at row 96, alternating phase 0 and 1; the last
    // two trail.
    for (int mark = 0; mark < 4; ++mark) DrawHeatMark(c, mark * 64, 96, mark % 2, mark >= 2);
    DrawHobun(c, 256, 96, {.eyes = Eyes::Happy, .mouth = Mouth::Grin}, 0, look);
    DrawCursor(c, 288, 96);
    DrawBanana(c, 320, 96, 32);
    // Eight face icons in a 4 × 2 grid at x 352–415, moods 0 to 7.
    for (int i = 0; i < 8; ++i) DrawFace(c, 352 + (i % 4) * 16, 96 + (i / 4) * 16, i, look);
    DrawBanana(c, 416, 96, 16);
    DrawClock(c, 416, 112);
    // Only the figure rows (0–95) and the grinning figure's cell are stripped to outlines; the
    // cursor, bananas, faces and clock keep their fill.
    if (look == CharacterLook::OutlineOnly) KeepOutline(c, 0, 0, kCharacterSheetWidth, 96), KeepOutline(c, 256, 96, 32, 32);
    // This is set after all drawing, so nothing drawn at (0, 0) can change the key.
    c.Set(0, 0, kKey);  // the key is taken from the top-left pixel
    return c;
}
