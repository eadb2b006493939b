/*
 * Builds two sheets in the black-keyed game palette: a 12-cell strip of 32 × 32 collision markers,
 * and the 16 × 15 cave chip image. In the chip image, one row number picks the scenery in column
 * 0, the block material and style in column 1, and the material of the hazards in columns 2 to 15.
 * In those hazard columns, the column number chooses the shape. Texture comes from Noise, a fixed
 * integer hash, so each chip comes out the same on every build. Every shape is drawn through the
 * IndexedCanvas primitives.
 */
#include "assets/compiler/StageSheets.h"

#include "assets/compiler/GamePalette.h"

namespace {

// 3 × 5 digits for the friction codes.
const char* const kDigits[8] = {"###"
                                "#.#"
                                "#.#"
                                "#.#"
                                "###",
                                ".#."
                                "##."
                                ".#."
                                ".#."
                                "###",
                                "###"
                                "..#"
                                "###"
                                "#.."
                                "###",
                                "###"
                                "..#"
                                "###"
                                "..#"
                                "###",
                                "#.#"
                                "#.#"
                                "###"
                                "..#"
                                "..#",
                                "###"
                                "#.."
                                "###"
                                "..#"
                                "###",
                                "###"
                                "#.."
                                "###"
                                "#.#"
                                "###",
                                "###"
                                "..#"
                                "..#"
                                ".#."
                                ".#."};

// Each kDigits entry is 15 characters read as five rows of three; '#' cells get the colour and the
// rest are left as they were. digit must be 0 to 7.
void DrawDigit(IndexedCanvas& c, int x, int y, int digit, uint8_t colour) {
    for (int i = 0; i < 15; ++i)
        if (kDigits[digit][i] == '#') c.Set(x + i % 3, y + i / 3, colour);
}

// A small hash for texture speckles, so every chip is the same on each build.
unsigned Noise(int x, int y, int salt) {
    // Mixes the coordinates and salt by multiplying and xor-shifting in unsigned arithmetic, which
    // wraps by definition. The same inputs always give the same value.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// The three palette indices of a block or hazard: base fill, highlight and shadow.
struct Material {
    uint8_t fill, light, dark;
};

// Fifteen materials, one per chip row: DrawCaveChips indexes them by row and DrawHazard by row %
// 15.
const Material kMaterials[] = {
    {kStone, kStoneLight, kStoneDark}, {kRust, kOrange, kBrown},      {kMoss, kLightGreen, kDarkGreen},
    {kSteel, kWhite, kDarkSteel},      {kIce, kIceLight, kIceDark},   {kCrystal, kWhite, kCrystalDark},
    {kBrown, kRust, kOutline},         {kSteel, kIceLight, kDarkGrey}, {kStoneDark, kStone, kNight},
    {kGold, kYellow, kBrown},          {kBrown, kGold, kOutline},     {kStone, kBone, kStoneDark},
    {kRed, kOrange, kRust},            {kBone, kWhite, kStone},       {kYellow, kWhite, kGold},
};

void DrawBlock(IndexedCanvas& c, int x, int y, const Material& m, int style) {
    c.FillRect(x, y, 32, 32, m.fill);
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 32; ++px) {
            // About one pixel in 16 becomes a light speck and one in 16 a dark one. style is the
            // salt, so each row gets its own pattern.
            const unsigned n = Noise(px, py, style) % 16;
            if (n == 0) c.Set(x + px, y + py, m.light);
            if (n == 1) c.Set(x + px, y + py, m.dark);
        }
    // style % 3 picks the face: 0 is plain, 1 is bricks in four courses of 8 with the joints of
    // odd courses offset by 8, and 2 is a carved inset.
    if (style % 3 == 1) {  // courses of bricks
        for (int row = 0; row < 4; ++row) {
            c.FillRect(x, y + row * 8 + 7, 32, 1, m.dark);
            for (int b = (row % 2) * 8; b < 32; b += 16) c.FillRect(x + b, y + row * 8, 1, 7, m.dark);
        }
    } else if (style % 3 == 2) {  // a carved tile
        c.FillRect(x + 4, y + 4, 24, 1, m.dark), c.FillRect(x + 4, y + 4, 1, 24, m.dark);
        c.FillRect(x + 5, y + 27, 23, 1, m.light), c.FillRect(x + 27, y + 5, 1, 23, m.light);
    }
    // The bevel goes on last so it covers the texture: light two-pixel top and left edges, dark
    // bottom and right.
    c.FillRect(x, y, 32, 2, m.light), c.FillRect(x, y, 2, 32, m.light);
    c.FillRect(x, y + 30, 32, 2, m.dark), c.FillRect(x + 30, y, 2, 32, m.dark);
}

// In DrawSpikeRow, Around draws nothing.
enum class Point { Up, Down, Left, Right, Around };

// A row of spikes along one side of the chip, with a base to stand them on.
void DrawSpikeRow(IndexedCanvas& c, int x, int y, Point dir, int count, int length, const Material& m) {
    // Each spike gets 32 / count columns, so count 3 gives width 10 and leaves the last 2 columns
    // empty. The spikes stand on the chip edge opposite their points.
    const int width = 32 / count;
    for (int i = 0; i < count; ++i) {
        const int a = i * width, b = a + width - 1, mid = (a + b) / 2;
        switch (dir) {
        case Point::Up:
            c.FillTriangle(x + a, y + 31, x + b, y + 31, x + mid, y + 31 - length, m.fill);
            // A line along one flank, in the light or dark shade, gives each spike a lit or shaded
            // side.
            c.Line(x + mid, y + 31 - length, x + a, y + 31, m.light);
            break;
        case Point::Down:
            c.FillTriangle(x + a, y, x + b, y, x + mid, y + length, m.fill);
            c.Line(x + mid, y + length, x + b, y, m.dark);
            break;
        case Point::Left:
            c.FillTriangle(x + 31, y + a, x + 31, y + b, x + 31 - length, y + mid, m.fill);
            c.Line(x + 31 - length, y + mid, x + 31, y + a, m.light);
            break;
        case Point::Right:
            c.FillTriangle(x, y + a, x, y + b, x + length, y + mid, m.fill);
            c.Line(x + length, y + mid, x, y + b, m.dark);
            break;
        case Point::Around: break;
        }
    }
}

void DrawHazard(IndexedCanvas& c, int x, int y, int column, int row) {
    const Material& m = kMaterials[row % 15];
    // count runs from 2 to 5 and changes along both rows and columns: row 1, column 2 gives 2 + 3
    // = 5.
    const int count = 2 + (row + column) % 4;
    switch (column) {
    case 2: DrawSpikeRow(c, x, y, Point::Up, count, 24, m); break;
    case 3: DrawSpikeRow(c, x, y, Point::Down, count, 24, m); break;
    case 4: DrawSpikeRow(c, x, y, Point::Left, count, 24, m); break;
    case 5: DrawSpikeRow(c, x, y, Point::Right, count, 24, m); break;
    case 6:  // spikes on a slab
        c.FillRect(x, y + 24, 32, 8, m.dark);
        // The row is shifted up 8, so its base, y + 23, sits just above the slab at y + 24, and
        // its 16-long points reach y + 7.
        DrawSpikeRow(c, x, y - 8, Point::Up, count + 1, 16, m);
        break;
    case 7:  // spikes hanging from a slab
        c.FillRect(x, y, 32, 8, m.dark);
        // The row is shifted down 8, so the spikes hang from just below the slab with their tips
        // at y + 24.
        DrawSpikeRow(c, x, y + 8, Point::Down, count + 1, 16, m);
        break;
    case 8:  // a bed of short teeth
        DrawSpikeRow(c, x, y, Point::Up, 8, 10, m);
        c.FillRect(x, y + 29, 32, 3, m.dark);
        break;
    case 9:  // icicles of mixed length
        for (int i = 0; i < 5; ++i)
            c.FillTriangle(x + i * 6 + 1, y, x + i * 6 + 6, y, x + i * 6 + 3, y + 12 + (i * 7) % 18, m.fill);
        break;
    case 10:  // crystal shards
        c.FillTriangle(x + 4, y + 31, x + 12, y + 31, x + 6, y + 6, m.fill);
        c.FillTriangle(x + 11, y + 31, x + 21, y + 31, x + 17, y + 1, m.light);
        c.FillTriangle(x + 20, y + 31, x + 28, y + 31, x + 27, y + 10, m.fill);
        c.Line(x + 17, y + 1, x + 15, y + 31, m.dark);
        break;
    case 11:  // a thorny bramble
        for (int i = 0; i < 4; ++i) {
            c.Line(x, y + 8 + i * 6, x + 31, y + 4 + i * 7, kDarkGreen);
            for (int t = 2; t < 32; t += 6) c.FillTriangle(x + t, y + 7 + i * 6, x + t + 2, y + 7 + i * 6, x + t + 1, y + 3 + i * 6, m.light);
        }
        break;
    case 12:  // a spiked ball set in the wall
        // Four spikes of length 31 rising from the bottom overlap four hanging from the top, and
        // the dark ball covers their crossing at the centre.
        DrawSpikeRow(c, x, y, Point::Up, 4, 31, m);
        DrawSpikeRow(c, x, y, Point::Down, 4, 31, m);
        c.FillEllipse(x + 8, y + 8, 16, 16, m.dark);
        c.FillEllipse(x + 11, y + 10, 6, 5, m.light);
        break;
    case 13:  // a block studded on every side
        c.FillRect(x + 8, y + 8, 16, 16, m.dark);
        // Each origin moves 24 pixels so that the 7-long rows stand on the faces of the block at 8
        // to 23 and their tips reach the chip edge. The upward row's base is y + 7 and its tips
        // are at y.
        DrawSpikeRow(c, x, y - 24, Point::Up, 3, 7, m);
        DrawSpikeRow(c, x, y + 24, Point::Down, 3, 7, m);
        DrawSpikeRow(c, x - 24, y, Point::Left, 3, 7, m);
        DrawSpikeRow(c, x + 24, y, Point::Right, 3, 7, m);
        break;
    case 14:  // a sawtooth strip
        // Eight right-angled teeth, 4 wide, each with its upright edge on the right, rise to y +
        // 18 from a 4-row base.
        for (int i = 0; i < 8; ++i) c.FillTriangle(x + i * 4, y + 31, x + i * 4 + 4, y + 31, x + i * 4 + 4, y + 18, m.fill);
        c.FillRect(x, y + 28, 32, 4, m.dark);
        break;
    // In DrawCaveChips this case draws column 15.
    default:  // flame-tipped stakes
        DrawSpikeRow(c, x, y, Point::Up, 3, 22, m);
        for (int i = 0; i < 3; ++i) c.FillEllipse(x + i * 10 + 3, y + 6, 5, 6, i % 2 ? kOrange : kYellow);
        break;
    }
}

// Passable scenery for the left column; chip 0 stays empty darkness.
void DrawScenery(IndexedCanvas& c, int x, int y, int row) {
    // Row 0 returns at once, so chip 0 keeps index 0, the black key.
    switch (row) {
    case 0: return;
    case 1: for (int i = 0; i < 4; ++i) c.FillEllipse(x + 3 + i * 7, y + 27 - (i % 2) * 2, 5, 4, kStone); break;
    case 2:
        for (int i = 0; i < 6; ++i) c.Line(x + 6 + i * 4, y + 31, x + 4 + i * 4 + (i % 3), y + 20 + (i % 2) * 4, kGreen);
        break;
    case 3: for (int i = 0; i < 3; ++i) c.Line(x + 6 + i * 9, y, x + 8 + i * 9, y + 14 + i * 5, kMoss); break;
    case 4: c.FillTriangle(x + 8, y, x + 24, y, x + 16, y + 20, kStoneDark); break;
    case 5:
        c.FillRect(x + 14, y + 22, 4, 10, kBone);
        c.FillEllipse(x + 7, y + 14, 18, 10, kRed);
        c.Set(x + 12, y + 17, kWhite), c.Set(x + 19, y + 16, kWhite);
        break;
    case 6: c.FillTriangle(x + 10, y + 31, x + 18, y + 31, x + 13, y + 18, kCrystal); break;
    // Rows 7, 8 and 9 fill the whole chip in a dark shade, speckled where Noise % 11 is 0, about
    // one pixel in 11. Row 9 adds four course lines.
    case 7: case 8: case 9: {  // background walls: darker than the solid blocks
        const uint8_t fill = row == 7 ? kStoneDark : row == 8 ? kNight : kDarkGrey;
        c.FillRect(x, y, 32, 32, fill);
        for (int py = 0; py < 32; ++py)
            for (int px = 0; px < 32; ++px)
                if (Noise(px, py, row) % 11 == 0) c.Set(x + px, y + py, row == 8 ? kStoneDark : kNight);
        if (row == 9)
            for (int r = 0; r < 4; ++r) c.FillRect(x, y + r * 8 + 7, 32, 1, kNight);
        break;
    }
    case 10:  // a torch on the wall
        c.FillRect(x + 14, y + 14, 4, 14, kBrown);
        c.FillEllipse(x + 11, y + 4, 10, 12, kOrange);
        c.FillEllipse(x + 13, y + 7, 6, 7, kYellow);
        break;
    case 11: c.FillRect(x + 6, y + 26, 20, 3, kBone), c.FillEllipse(x + 4, y + 24, 5, 6, kBone), c.FillEllipse(x + 24, y + 24, 5, 6, kBone); break;
    case 12: for (int i = 0; i < 4; ++i) c.Line(x + 4 + i * 8, y, x + 10 + i * 6, y + 31, kBrown); break;
    case 13: c.FillEllipse(x + 13, y + 10, 5, 8, kIce), c.FillEllipse(x + 11, y + 27, 10, 4, kIceDark); break;
    // Row 14 and any later row get three flowers on stems.
    default:
        for (int i = 0; i < 3; ++i) {
            c.Line(x + 6 + i * 10, y + 31, x + 6 + i * 10, y + 20, kGreen);
            c.FillEllipse(x + 4 + i * 10, y + 16, 5, 5, i == 1 ? kYellow : kPink);
        }
        break;
    }
}

}  // namespace

IndexedCanvas DrawHitOverlay() {
    IndexedCanvas c(384, 32, GamePalette(KeyColor::Black));
    // Codes 0 to 7 fill cells 0 to 7. Each cell gets a colour bar, a white line under it and the
    // code's digit in the same colour.
    const uint8_t friction[8] = {kGreen, kIceLight, kIce, kCyan, kLightGreen, kYellow, kOrange, kRed};
    for (int code = 0; code < 8; ++code) {
        const int x = code * 32;
        c.FillRect(x + 1, 1, 30, 5, friction[code]);
        c.FillRect(x + 1, 6, 30, 1, kWhite);
        DrawDigit(c, x + 2, 9, code, friction[code]);
    }
    // Cells 8 to 11, at x = 256, 288, 320 and 352, mark one side each: a bar along the bottom,
    // left or right edge, or the cross.
    c.FillRect(256 + 1, 26, 30, 5, kBlue);      // ceiling: the underside
    c.FillRect(288 + 1, 1, 5, 30, kOrange);     // left wall
    c.FillRect(320 + 26, 1, 5, 30, kPink);      // right wall
    c.Line(352 + 2, 2, 352 + 29, 29, kRed);     // spikes: a cross over the cell
    c.Line(352 + 2, 29, 352 + 29, 2, kRed);
    // Each diagonal is drawn twice, one pixel apart, for a two-pixel cross.
    c.Line(352 + 3, 2, 352 + 29, 28, kRed);
    c.Line(352 + 3, 29, 352 + 29, 3, kRed);
    return c;
}

IndexedCanvas DrawCaveChips() {
    IndexedCanvas c(512, 480, GamePalette(KeyColor::Black));
    // 512 × 480 is 16 columns by 15 rows of 32-pixel chips: scenery in column 0, the row's block
    // in column 1, and hazards in columns 2 to 15, with column 15 falling to DrawHazard's default.
    for (int row = 0; row < 15; ++row) {
        DrawScenery(c, 0, row * 32, row);
        DrawBlock(c, 32, row * 32, kMaterials[row], row);
        for (int column = 2; column < 16; ++column) DrawHazard(c, column * 32, row * 32, column, row);
    }
    return c;
}
