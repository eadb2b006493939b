/*
 * Tests LoadCharacterPicture, which takes the first 32 x 32 cell of a character's sheet from the
 * data folders and makes the key colour fully transparent. It also tests OutlinedForButton, which
 * surrounds the opaque figure with an opaque ring so it stands out on a button. The last test runs
 * both on the built game's sheets and measures the contrast of edge pixels against a light button
 * face.
 */
#include "tools/config/model/CharacterPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/BmpWriter.h"
#include "tests/support/DataFoldersScope.h"
#include "tests/support/TempDir.h"

namespace {

// kKey fills the sheet, so it is also the corner colour. kBeside fills the second cell, which
// shows that only the first cell is taken.
constexpr uint32_t kKey = 0xFFFF00FF, kBody = 0xFFC08040, kBeside = 0xFF00FF00;

// A sheet whose first 32 x 32 cell holds one body pixel and whose next cell
// is filled, keyed by its corner pixel.
void WriteSheet(const TempDir& dir, const char* name)
{
    constexpr int width = 64, height = 32;
    std::vector<uint32_t> pixels(width * height, kKey);
    // The single body pixel sits at x 7, y 5 of the first cell.
    pixels[5 * width + 7] = kBody;
    for (int y = 0; y < height; ++y)
        for (int x = 32; x < width; ++x)
            pixels[y * width + x] = kBeside;
    std::filesystem::create_directories(dir.Path() / "resource");
    ASSERT_EQ(SaveBmp(pixels.data(), width, height, width * 4, dir.File(name)), 0);
}

TEST(CharacterPicture, TheFirstCellOfTheCharactersSheetWithTheKeyClear)
{
    TempDir dir;
    WriteSheet(dir, "resource/anko.gif");
    // For this scope the temporary folder is the user data folder, with no shared folder.
    const DataFoldersScope folders({AsDataFolder(dir.Path().string()), ""});
    // Character 45 loads the anko sheet written above.
    const CharacterPicture picture = LoadCharacterPicture(45);
    ASSERT_EQ(picture.pixels.size(), 32u * 32u);
    EXPECT_EQ(picture.pixels[5 * 32 + 7], kBody);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (i != 5 * 32 + 7) {
            // Every other pixel, key colour included, ends with alpha 0.
            ASSERT_EQ(picture.pixels[i] >> 24, 0u) << i;
        }
    }
    // Character 1 gets an empty picture because no sheet for it exists in this folder.
    EXPECT_TRUE(LoadCharacterPicture(1).pixels.empty()); // no sunglasses sheet
}

TEST(CharacterPicture, TheButtonPictureRingsTheFigureAndKeepsIt)
{
    TempDir dir;
    WriteSheet(dir, "resource/anko.gif");
    const DataFoldersScope folders({AsDataFolder(dir.Path().string()), ""});
    const CharacterPicture outlined = OutlinedForButton(LoadCharacterPicture(45));
    ASSERT_EQ(outlined.pixels.size(), 32u * 32u);
    int ring = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint32_t pixel = outlined.pixels[y * 32 + x];
            const bool nextToBody = std::abs(x - 7) <= 1 && std::abs(y - 5) <= 1;
            if (x == 7 && y == 5)
                EXPECT_EQ(pixel, kBody);
            else if (nextToBody)
                ring += (pixel >> 24) == 0xFF && pixel != kBody;
            else
                ASSERT_EQ(pixel >> 24, 0u) << x << "," << y;
        }
    }
    // Exactly the eight neighbours of the body pixel become opaque and differ from it, and
    // everything else stays clear. An empty picture stays empty.
    EXPECT_EQ(ring, 8);
    EXPECT_TRUE(OutlinedForButton({}).pixels.empty());
}

double Luminance(uint32_t pixel)
{
    // Each channel is linearised with the sRGB curve before weighting, giving relative luminance
    // from 0 for black to 1 for white.
    const auto channel = [](uint32_t value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((pixel >> 16) & 0xFF) + 0.7152 * channel((pixel >> 8) & 0xFF) + 0.0722 * channel(pixel & 0xFF);
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The ratio runs from 1 for equal luminance to 21 for black on white. Adding 0.05 keeps it
    // finite for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every shipped character, Mr Frame's light outline included, has an edge
// that stands out from a light button face (3:1, as for any graphic).
TEST(CharacterPicture, EveryShippedCharacterReadsOnALightButton)
{
    constexpr uint32_t kButtonFace = 0xFFEFEFEF;
    // The sheets come from the folder named by HZ_BUILT_GAME_DIR.
    const DataFoldersScope folders({AsDataFolder(HZ_BUILT_GAME_DIR), ""});
    for (const int character : {0, 1, 45, 71}) {
        const CharacterPicture picture = OutlinedForButton(LoadCharacterPicture(character));
        ASSERT_EQ(picture.pixels.size(), 32u * 32u) << character;
        int edge = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const uint32_t pixel = picture.pixels[y * 32 + x];
                // An edge pixel is opaque and has a clear left or right neighbour. Vertical
                // neighbours are not checked.
                const bool bordersClear = (pixel >> 24) != 0 && ((x > 0 && (picture.pixels[y * 32 + x - 1] >> 24) == 0) ||
                                                                 (x < 31 && (picture.pixels[y * 32 + x + 1] >> 24) == 0));
                if (!bordersClear)
                    continue;
                ++edge;
                EXPECT_GE(Contrast(pixel, kButtonFace), 3.0) << character << " at " << x << "," << y;
            }
        }
        // More than 20 edge pixels are required, so a nearly empty picture cannot pass the
        // contrast check.
        EXPECT_GT(edge, 20) << character;
    }
}

} // namespace
