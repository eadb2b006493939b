/*
 * Tests for the title screen and the version text it shows, run through the ScreenTest fixture.
 * FormatVersion is checked on its own against a table of version strings; the scene tests tap
 * through the two menu pages, open each item's scene, read the info bar, and sample the back
 * buffer to see what is drawn.
 */
#include "game/TitleScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/ScreenFixture.h"

namespace {

TEST(FormatVersionTest, MajorAndMinorAsTheTitleShowsThem) {
    // Only major and minor are shown, with the minor in two digits; anything that does not give
    // both gives 0.00. 70000 shows as 4464 because 70000 − 65536 = 4464.
    const struct {
        const char* version;
        const char* shown;
    } cases[] = {
        {"0.1.0", "0.01"}, {"1.2.3", "1.02"}, {"2.15", "2.15"}, {"3", "0.00"},
        {"", "0.00"},      {"x.1", "0.00"},   {"1.", "0.00"},   {"70000.1", "4464.01"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatVersion(c.version), c.shown) << c.version;
}

class TitleSceneTest : public ScreenTest {};

TEST_F(TitleSceneTest, PagesWrapBothWaysAndTheCursorLandsOnTheSingleItem) {
    Begin();
    ASSERT_EQ(SceneId(), kSceneTitle);
    CTitleScene& title = Current<CTitleScene>();
    EXPECT_EQ(title.GetPage(), 0);
    EXPECT_EQ(title.GetMenu().GetSelected(), CTitleScene::kStart);

    // Two downs from "start" reach "settings"; the page change then puts the cursor back on the
    // first item of the new page.
    Tap(kKeyDownArrow);
    Tap(kKeyDownArrow);
    EXPECT_EQ(title.GetMenu().GetSelected(), CTitleScene::kSettings);
    Tap(kKeyRight);
    EXPECT_EQ(title.GetPage(), 1);
    EXPECT_EQ(title.GetMenu().GetCursor(), 0);
    EXPECT_EQ(title.GetMenu().GetSelected(), CTitleScene::kRecords);

    // Two pages, so right and left both wrap.
    Tap(kKeyRight);
    EXPECT_EQ(title.GetPage(), 0);
    Tap(kKeyLeft);
    EXPECT_EQ(title.GetPage(), 1);
    // Both at once cancel out.
    Frame({kKeyLeft, kKeyRight});
    EXPECT_EQ(title.GetPage(), 1);
}

TEST_F(TitleSceneTest, EachItemOpensItsScene) {
    const struct {
        int downs;
        int rights;
        int32_t scene;
    } cases[] = {
        {0, 0, kSceneStageSelect},
        {1, 0, kSceneTutorial},
        {2, 0, kSceneSettings},
        {0, 1, kSceneRecords},
    };
    // A fresh game for each case, so every case starts on page 0 with the cursor on "start".
    for (const auto& c : cases) {
        Begin();
        for (int i = 0; i < c.downs; ++i) Tap(kKeyDownArrow);
        for (int i = 0; i < c.rights; ++i) Tap(kKeyRight);
        // Tap returns true while the game keeps running.
        EXPECT_TRUE(Tap(kKeyEnter));
        EXPECT_EQ(SceneId(), c.scene) << c.downs << " " << c.rights;
        game.reset();
    }
}

TEST_F(TitleSceneTest, QuitEndsTheGame) {
    Begin();
    // Three downs reach the fourth item on page 0, which ends the game.
    for (int i = 0; i < 3; ++i) Tap(kKeyDownArrow);
    EXPECT_FALSE(Frame({kKeyEnter}));
}

TEST_F(TitleSceneTest, TheBarNamesTheVersionAndTheBoundStartKey) {
    // KEY_PAUSE 32 binds Space as the start key.
    Begin("KEY_PAUSE 32\r\n");
    const std::string& info = Current<CTitleScene>().GetInfoText();
    EXPECT_NE(info.find("Vernolith"), std::string::npos);
    // GameVersionText gives the same major.minor form as FormatVersion.
    EXPECT_THAT(GameVersionText(), ::testing::MatchesRegex("[0-9]+\\.[0-9][0-9]"));
    EXPECT_NE(info.find("バージョン：" + GameVersionText()), std::string::npos);
    EXPECT_NE(info.find("Spaceを押してスタート"), std::string::npos) << info;
    // The start key chooses: Space now, not Enter.
    Tap(kKeyEnter);
    EXPECT_EQ(SceneId(), kSceneTitle);
    Tap(kKeySpace);
    EXPECT_EQ(SceneId(), kSceneStageSelect);
}

TEST_F(TitleSceneTest, ReturningToTheTitleEndsATestPlay) {
    Begin();
    // Set by hand to see that entering the title clears it.
    g_gameFlags.testPlay = 1;
    Jump(kSceneTitle);
    EXPECT_EQ(g_gameFlags.testPlay, 0);
}

TEST_F(TitleSceneTest, DrawsTheNameAndTheMenuUnlessSmiling) {
    Begin();
    Frame();
    const CSurface& screen = window.backBuffer;
    // True when any pixel in the rectangle is not black once the top byte is masked off.
    auto lit = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((screen.Row(y)[x] & 0xFFFFFF) != 0) return true;
        return false;
    };
    EXPECT_TRUE(lit(80, 32, 240, 72));   // the title text
    EXPECT_TRUE(lit(80, 80, 240, 208));  // the menu
    // Holding the smile key shows the demo alone.
    window.keyboard.down = {};
    // The smile binding is changed in the settings and then copied into the key input, which takes
    // the whole code array.
    game->GetSettings().keys[KEY_SMILE] = 'S';
    int32_t codes[KEY_COUNT];
    std::copy(std::begin(game->GetSettings().keys), std::end(game->GetSettings().keys), codes);
    GetKeyInput().SetKeys(codes);
    // With the smile key held, neither the title text nor the menu area has a lit pixel.
    Frame({'S'});
    EXPECT_FALSE(lit(80, 32, 240, 208));
}

} // namespace
