// Every rectangle the game draws from a shipped picture must lie on its sheet
// and hold a picture. The rectangles are the frame tables of the drawing code,
// written out here independently of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/Paths.h"
#include "platform/ImageLoader.h"
#include "platform/ISurface.h"
#include "platform/Surface.h"

namespace {

// rect uses left/top inclusive and right/bottom exclusive, as VisiblePixels walks it; what is
// printed in failure messages.
struct Piece {
    std::string what;
    HzRect rect;
};

// Loaded the way the game loads them: "resource/..." under the game folder.
std::string ResourcePath(const std::string& name) {
    // HZ_GAME_DIR overrides the folder built in; the trailing slash makes "resource/..." resolve
    // beneath it.
    const char* game = std::getenv("HZ_GAME_DIR");
    SetBaseFolder(std::string(game ? game : HZ_BUILT_GAME_DIR) + "/");
    return "resource/" + name;
}

// Sheets are loaded once for all tests.
const CSurface& Sheet(const std::string& name) {
    // Keyed by file name; map nodes never move, so references handed out stay valid as more sheets
    // are added.
    static std::map<std::string, CSurface> sheets;
    auto found = sheets.find(name);
    if (found == sheets.end()) {
        found = sheets.emplace(name, CSurface()).first;
        // A failed load is reported here but the surface is still cached; each test checks
        // Pixels() before reading the sheet.
        EXPECT_EQ(LoadImage(found->second, ResourcePath(name)), 0) << name;
    }
    return found->second;
}

// Sheets ending in .vra are judged by their alpha channel, all others by the colour key.
bool IsAlphaImage(const std::string& name) { return name.ends_with(".vra"); }

// Pixels that would be drawn: not the colour key, or not fully transparent.
int VisiblePixels(const CSurface& sheet, const HzRect& r, bool alpha) {
    int count = 0;
    // The key is the RGB of the top-left pixel with alpha masked off;
    // TheTopLeftPixelIsTheKeyColour checks that this pixel is the key.
    const uint32_t key = sheet.Pixels()[0] & 0xFFFFFF;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = sheet.Row(y)[x];
            // In alpha mode any nonzero alpha counts; otherwise any RGB other than the key does.
            if (alpha ? (p >> 24) != 0 : (p & 0xFFFFFF) != key) ++count;
        }
    return count;
}

// Frame picks the column and row the row of size-pixel cells: Cell(3, 1) is {96, 32, 128, 64}.
HzRect Cell(int frame, int row, int size = 32) {
    return {frame * size, row * size, frame * size + size, row * size + size};
}

void AddCharacterPieces(std::vector<Piece>& pieces) {
    // Hobun's frames by state: those drawn in every facing row, and those
    // drawn in row 0 only.
    const std::vector<int> anyFacing = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    // Frames 0 to 30 except 19 and 20, each checked in rows 0, 1 and 2.
    for (int frame : anyFacing)
        for (int row = 0; row < 3; ++row) pieces.push_back({"frame " + std::to_string(frame) + " row " + std::to_string(row), Cell(frame, row)});
    for (int frame : {19, 20}) pieces.push_back({"sleep frame " + std::to_string(frame), Cell(frame, 0)});
    for (int frame : {10, 13, 18, 21, 22, 23, 26, 27, 28, 29})
        pieces.push_back({"balloon frame " + std::to_string(frame), {frame * 32 + 1, 0, frame * 32 + 31, 30}});
    // Four heat marks, each 64 wide and 32 high, from x 0 to 255 at y 96.
    for (int left : {0, 64, 128, 192}) pieces.push_back({"heat mark " + std::to_string(left), {left, 96, left + 64, 128}});
    pieces.push_back({"title icon", {256, 96, 288, 128}});
    pieces.push_back({"menu cursor", {288, 96, 320, 128}});
    pieces.push_back({"banana and records icon", {320, 96, 352, 128}});
    for (int face = 0; face < 8; ++face) {
        // Faces are 16 by 16 in four columns and two rows: face 5 gives x = 352 + 16 = 368, y = 96
        // + 16 = 112.
        const int x = 352 + face % 4 * 16, y = 96 + face / 4 * 16;
        pieces.push_back({"face " + std::to_string(face), {x, y, x + 16, y + 16}});
    }
    pieces.push_back({"banana icon", {416, 96, 432, 112}});
    pieces.push_back({"clock icon", {416, 112, 432, 128}});
}

std::vector<Piece> GearSpringPieces() {
    std::vector<Piece> pieces;
    for (int row = 0; row < 2; ++row)
        for (int frame = 0; frame < 8; ++frame)
            pieces.push_back({"body " + std::to_string(frame) + " row " + std::to_string(row), Cell(frame, row)});
    // A spring shows its tip first: every length from 1 to 32 must show something.
    for (int n = 1; n <= 32; ++n) {
        // Each spring grows from its tip: top downward from y 64 (n = 1 is {32, 64, 64, 65}), left
        // rightward from x 0, right leftward from x 32 (n = 5 is {27, 64, 32, 96}).
        pieces.push_back({"top spring " + std::to_string(n), {32, 64, 64, 64 + n}});
        pieces.push_back({"left spring " + std::to_string(n), {0, 64, n, 96}});
        pieces.push_back({"right spring " + std::to_string(n), {32 - n, 64, 32, 96}});
    }
    return pieces;
}

std::vector<Piece> EelPitcherPieces() {
    std::vector<Piece> pieces = {{"seed", {0, 0, 32, 32}}};
    // u of 0 or 96 chooses the plain or the frozen half, c of 32 or 64 the left or right look; the
    // head column is u + c.
    for (int u : {0, 96})
        for (int c : {32, 64}) {
            const std::string look = (u ? "frozen " : "") + std::string(c == 32 ? "left " : "right ");
            const int left = u + c;
            for (int m : {0, 32}) {
                pieces.push_back({look + "head " + std::to_string(m), {left, m, left + 32, m + 32}});
                // A rising head shows only its top 17 rows.
                pieces.push_back({look + "head rising " + std::to_string(m), {left, m, left + 32, m + 17}});
            }
            // The stem lies in column u and grows down from y = c, from 1 to 32 rows.
            for (int k = 1; k <= 32; ++k) pieces.push_back({look + "stem " + std::to_string(k), {u, c, u + 32, c + k}});
            // Leaves run from y 80 down to 81 through 96; the upper part below from y 64 down to
            // 65 through 80.
            for (int h = 17; h <= 32; ++h) pieces.push_back({look + "leaves " + std::to_string(h), {left, 80, left + 32, h + 64}});
            for (int h = 33; h <= 48; ++h) pieces.push_back({look + "upper " + std::to_string(h), {left, 64, left + 32, h + 32}});
            pieces.push_back({look + "lower", {left, 80, left + 32, 96}});
        }
    return pieces;
}

std::vector<Piece> IceFirePieces() {
    std::vector<Piece> pieces;
    // Cells of 64 counted from the right: ice ball 0 is column 15 (x 960), and fire frames 0 to 13
    // are columns 15 down to 2 of row 1.
    for (int size = 0; size < 16; ++size) pieces.push_back({"ice ball " + std::to_string(size), Cell(15 - size, 0, 64)});
    for (int frame = 0; frame <= 13; ++frame) pieces.push_back({"fire " + std::to_string(frame), Cell(15 - frame, 1, 64)});
    return pieces;
}

std::vector<Piece> StarPieces() {
    std::vector<Piece> pieces;
    for (int s = 0; s < 64; ++s) {
        // Stars are 5 by 5, four to a column: s = 6 gives left (6 >> 2) * 5 = 5, top (6 & 3) * 5 =
        // 10.
        const int left = (s >> 2) * 5, top = (s & 3) * 5;
        pieces.push_back({"star " + std::to_string(s), {left, top, left + 5, top + 5}});
    }
    return pieces;
}

std::vector<Piece> HitPieces() {
    std::vector<Piece> pieces;
    // Twelve markers, every 32 pixels from x 0 to 352.
    for (int x = 0; x <= 352; x += 32) pieces.push_back({"marker " + std::to_string(x), {x, 0, x + 32, 32}});
    return pieces;
}

std::map<std::string, std::vector<Piece>> PiecesBySheet() {
    std::map<std::string, std::vector<Piece>> table;
    // The four character sheets share one layout.
    for (const char* name : {"main.gif", "glasses.gif", "anko.gif", "mrframe.gif"}) AddCharacterPieces(table[name]);
    table["Needle.gif"] = {{"needle", {0, 0, 30, 30}}};
    table["Geasprin.gif"] = GearSpringPieces();
    table["EelPitcher.gif"] = EelPitcherPieces();
    table["IceFire.vra"] = IceFirePieces();
    table["Stars.gif"] = StarPieces();
    table["Navi.gif"] = {{"bar", {0, 0, 320, 16}}};
    table["Hit.bmp"] = HitPieces();
    return table;
}

TEST(SheetRects, EveryDrawnRectangleLiesOnItsSheetAndHoldsAPicture) {
    for (const auto& [name, pieces] : PiecesBySheet()) {
        const CSurface& sheet = Sheet(name);
        ASSERT_NE(sheet.Pixels(), nullptr) << name;
        for (const Piece& piece : pieces) {
            const HzRect& r = piece.rect;
            // Pixels are counted only when the rectangle is inside, so Row is never read beyond
            // the sheet.
            const bool inside = r.left >= 0 && r.top >= 0 && r.right <= sheet.Width() && r.bottom <= sheet.Height();
            EXPECT_TRUE(inside) << name << ": " << piece.what << " outside a " << sheet.Width() << " x " << sheet.Height() << " sheet";
            if (inside) {
                EXPECT_GT(VisiblePixels(sheet, r, IsAlphaImage(name)), 0) << name << ": " << piece.what << " is empty";
            }
        }
    }
}

TEST(SheetRects, TheTopLeftPixelIsTheKeyColour) {
    // Sprite sheets key out magenta; the hit overlay and the chip image black,
    // which is also what an empty chip shows when drawn opaque.
    const std::map<std::string, uint32_t> keys = {
        {"main.gif", 0xFF00FF},   {"glasses.gif", 0xFF00FF}, {"anko.gif", 0xFF00FF},  {"mrframe.gif", 0xFF00FF},
        {"Needle.gif", 0xFF00FF}, {"Geasprin.gif", 0xFF00FF}, {"EelPitcher.gif", 0xFF00FF}, {"Stars.gif", 0xFF00FF},
        {"Navi.gif", 0xFF00FF},   {"Hit.bmp", 0x000000},     {"Cave.bmp", 0x000000},
    };
    for (const auto& [name, key] : keys) {
        const CSurface& sheet = Sheet(name);
        ASSERT_NE(sheet.Pixels(), nullptr) << name;
        EXPECT_EQ(sheet.Pixels()[0] & 0xFFFFFF, key) << name;
        // Both the pixel itself and the surface's ColorKey must match the expected key.
        EXPECT_EQ(sheet.ColorKey() & 0xFFFFFF, key) << name;
    }
}

TEST(SheetRects, IceAndFireHaveSoftAlphaEdges) {
    const CSurface& sheet = Sheet("IceFire.vra");
    ASSERT_NE(sheet.Pixels(), nullptr);
    // The alpha sheet's top-left pixel must be fully transparent.
    EXPECT_EQ(sheet.Pixels()[0] >> 24, 0u);
    for (const Piece& piece : IceFirePieces()) {
        int partial = 0;
        for (int y = piece.rect.top; y < piece.rect.bottom; ++y)
            for (int x = piece.rect.left; x < piece.rect.right; ++x) {
                const uint32_t alpha = sheet.Row(y)[x] >> 24;
                // Alpha strictly between 0 and 255 marks a soft edge; 0 and 255 are hard.
                if (alpha > 0 && alpha < 255) ++partial;
            }
        EXPECT_GT(partial, 0) << piece.what << " has only hard edges";
    }
}

TEST(SheetRects, MrFrameIsAnOutlineOfTheSameFigure) {
    const CSurface& plain = Sheet("main.gif");
    const CSurface& frame = Sheet("mrframe.gif");
    ASSERT_NE(plain.Pixels(), nullptr);
    ASSERT_NE(frame.Pixels(), nullptr);
    for (int f : {0, 9, 13, 23}) {
        const HzRect cell = Cell(f, 0);
        const int body = VisiblePixels(plain, cell, false), outline = VisiblePixels(frame, cell, false);
        EXPECT_GT(outline, 0) << "frame " << f;
        // An outline must show under half the body's pixels: a body of 400 allows at most 199.
        EXPECT_LT(outline * 2, body) << "frame " << f << " is filled in";
    }
}

// The chip image matches the default hit table: column 0 passable (chip 0
// empty), column 1 solid all over, columns 2–15 spikes.
TEST(CaveChips, ColumnsMatchTheDefaultHitTable) {
    // Sizes are asserted first: 16 columns by 15 rows of 32-pixel chips make exactly 512 by 480.
    const CSurface& cave = Sheet("Cave.bmp");
    ASSERT_EQ(cave.Width(), 512);
    ASSERT_EQ(cave.Height(), 480);
    EXPECT_EQ(VisiblePixels(cave, Cell(0, 0), false), 0) << "chip 0 must be empty";
    for (int row = 0; row < 15; ++row) {
        // Every one of the 32 * 32 = 1024 pixels must differ from the black key.
        EXPECT_EQ(VisiblePixels(cave, Cell(1, row), false), 32 * 32) << "solid chip in row " << row << " has holes";
        if (row > 0) {
            // Row 0 of column 0 is chip 0, already required empty; rows 1 to 14 hold scenery.
            EXPECT_GT(VisiblePixels(cave, Cell(0, row), false), 0) << "scenery chip in row " << row;
        }
        for (int column = 2; column < 16; ++column) {
            const int visible = VisiblePixels(cave, Cell(column, row), false);
            EXPECT_GT(visible, 0) << "spike chip " << column << ", " << row;
            // A spike shows some pixels but not every one.
            EXPECT_LT(visible, 32 * 32) << "spike chip " << column << ", " << row << " looks like a solid block";
        }
    }
}

}  // namespace
