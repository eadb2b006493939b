/*
 * Checks the global sprite sheets: which character sheet a character setting names, how the
 * ice-power sheet is derived from the loaded character sheet, that absent files leave a sheet
 * empty, and that reloading refills the same surfaces. Each test points the base folder at its own
 * temporary folder and writes small BMP pictures under the sheet names. The fixture's destructor
 * releases the shared sheets and restores the base folder, so no test sees another test's
 * pictures.
 */
#include "world/SpriteSheets.h"

#include <gtest/gtest.h>

#include "data/Paths.h"
#include "platform/BmpWriter.h"
#include "tests/support/TempDir.h"

namespace {

class SpriteSheetsTest : public ::testing::Test {
protected:
    SpriteSheetsTest() { SetBaseFolder(folder.Path().string() + "/"); }
    ~SpriteSheetsTest() override {
        GetSpriteSheets().Release();
        SetBaseFolderToCurrent();
    }

    // A 2 x 1 picture: a key pixel, then one colour.
    void Picture(const std::string& name, uint32_t color) {
        CSurface picture;
        picture.CreateSurface(2, 1);
        picture.Row(0)[0] = 0x000000;
        picture.Row(0)[1] = color;
        // The resource folder must exist before SaveBmp writes into it; create_directories does
        // nothing when it already exists.
        std::filesystem::create_directories(folder.Path() / "resource");
        ASSERT_EQ(SaveBmp(picture, folder.File(name)), 0);
    }

    TempDir folder;
};

TEST_F(SpriteSheetsTest, CharacterSheetFollowsTheSetting) {
    const struct {
        int32_t character;
        const char* file;
    } cases[] = {{0, "resource/main.gif"}, {1, "resource/glasses.gif"}, {45, "resource/anko.gif"},
                 {71, "resource/mrframe.gif"}, {2, "resource/main.gif"}, {-1, "resource/main.gif"}};
    // Settings 2 and -1 have no sheet of their own and fall back to the main sheet, just as 0
    // does.
    for (const auto& c : cases) {
        EXPECT_STREQ(CSpriteSheets::CharacterFile(c.character), c.file) << c.character;
    }
}

TEST_F(SpriteSheetsTest, IcePowerSheetIsTheCharacterTintedCold) {
    // The loader goes by the data, so BMP bytes under the sheet names serve.
    Picture("resource/glasses.gif", 0x808080);
    Picture("resource/Navi.gif", 0x4060A0);
    CSpriteSheets& sheets = GetSpriteSheets();
    sheets.Load(1);
    CSurface& ice = sheets.Get(CSpriteSheets::kIcePower);
    int width = 0;
    int height = 0;
    ice.GetSize(&width, &height);
    ASSERT_EQ(width, 2);
    EXPECT_EQ(ice.Row(0)[1] & 0xFFFFFF, 0x40A0A0u); // +(0, 32, 32), -(64, 0, 0)
    // The ice sheet's colour key equals its own column 0 pixel after loading, which is the tinted
    // key pixel.
    EXPECT_EQ(ice.ColorKey() & 0xFFFFFF, ice.Row(0)[0] & 0xFFFFFF);
    EXPECT_EQ(sheets.Get(CSpriteSheets::kNavi).Row(0)[1] & 0xFFFFFF, 0x4060A0u);
    // Missing files leave their sheets empty.
    sheets.Get(CSpriteSheets::kStars).GetSize(&width, &height);
    EXPECT_EQ(width, 0);
}

TEST_F(SpriteSheetsTest, ReloadKeepsTheSheetObjects) {
    Picture("resource/main.gif", 0x123456);
    CSpriteSheets& sheets = GetSpriteSheets();
    // The address is taken before any load, and both loads must refill this same surface, so a
    // reference taken earlier stays valid.
    CSurface* character = &sheets.Get(CSpriteSheets::kCharacter);
    sheets.Load(0);
    Picture("resource/main.gif", 0x654321);
    sheets.Load(0);
    EXPECT_EQ(character, &sheets.Get(CSpriteSheets::kCharacter));
    EXPECT_EQ(character->Row(0)[1] & 0xFFFFFF, 0x654321u);
}

} // namespace
