/*
 * Tests for the settings screen, run through the ScreenTest fixture: each test starts a game from
 * a settings text, jumps to the form, and moves the focus and values with key taps one frame at a
 * time. The checks read the form's field texts, focus and scroll, then the CSettings values, frame
 * timer, music player and fake window once the form is left through "戻る". Values are applied only
 * on that way out, so most tests change fields first and then call Leave before checking.
 */
#include "game/SettingsScene.h"

#include <gtest/gtest.h>

#include "platform/FpsTimer.h"
#include "sound/BGMBase.h"
#include "sound/SoundDevice.h"
#include "tests/game/BuiltTunes.h"
#include "tests/game/ScreenFixture.h"

namespace {

// A frame with this key down makes Step return false, so the game ends without the form being
// left.
constexpr int32_t kKeyEscape = 27;

class SettingsSceneTest : public ScreenTest {
protected:
    // Jump already runs one frame, so the returned scene has built its form.
    CSettingsScene& Open() {
        Jump(kSceneSettings);
        return Current<CSettingsScene>();
    }
    // Moves the focus down until the field has it.
    void FocusOn(const CSettingsScene& scene, int id) {
        // Bounded at 16 taps because the focus wraps round the form; a field that is not there
        // then fails the assertion instead of looping forever.
        for (int i = 0; i < 16 && scene.GetForm().GetFocusId() != id; ++i) Tap(kKeyDownArrow);
        ASSERT_EQ(scene.GetForm().GetFocusId(), id);
    }
    // The only way out that applies the changed values.
    void Leave(const CSettingsScene& scene) {
        FocusOn(scene, CSettingsScene::kBack);
        Tap(kKeyEnter);
    }
};

TEST_F(SettingsSceneTest, FieldsInOrderShowingTheCurrentValues) {
    // Settings lines are separated by CRLF, as in hobunz.ini.
    Begin("BACKGROUND 2\r\nVIEWTIME 1\r\nFULLSCREEN 1\r\n");
    // BACKGROUND 2, VIEWTIME 1 and FULLSCREEN 1 choose the texts at 3, 5 and 6; BGM is 0 by
    // default, so it shows "鳴らさない".
    const std::vector<std::string> expected = {
        "動作", "戻る", "動作", "非アクティブ時：操作可能", "表示", "■フルスクリーン", "時間表示：フレーム数",
        "操作", "パッド：十字キー・左スティックで移動", "A:ジャンプ　B:攻撃", "START:ポーズ・スタート　BACK+START:強制終了",
        "BGM",  "BGM:鳴らさない", "リプレイ"};
    EXPECT_EQ(Open().GetForm().FieldTexts(), expected);
    // While it is open, the form runs the frame timer at its own rate instead of the game's.
    EXPECT_EQ(game->GetFrameTimer().GetFPS(), CSettingsScene::kOwnFps);
}

// Where the system keeps the keys from a program without the focus, a note
// under the choice says that "操作可能" then acts as "操作を受け付けない".
TEST_F(SettingsSceneTest, ANoteSaysWhenKeysCannotBeReadWhileInactive) {
    // With this set, two note lines go in after the choice, so every later field moves down by
    // two.
    window.readsKeysWhileInactive = false;
    Begin("BACKGROUND 2\r\n");
    CSettingsScene& scene = Open();
    const std::vector<std::string> texts = scene.GetForm().FieldTexts();
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[3], "非アクティブ時：操作可能");
    EXPECT_EQ(texts[4], "※この環境では非アクティブ時の「操作可能」は");
    EXPECT_EQ(texts[5], "「操作を受け付けない」と同じになります");
    EXPECT_EQ(texts[6], "表示");
    // The note takes no focus: one step down from the choice is the next field.
    FocusOn(scene, CSettingsScene::kBackground);
    Tap(kKeyDownArrow);
    EXPECT_EQ(scene.GetForm().GetFocusId(), CSettingsScene::kFullScreen);
}

// The pad lines follow the layout in the settings file; "にっこり" shows
// only once it is unlocked, and actions taken off the pad are left out.
TEST_F(SettingsSceneTest, ThePadLayoutIsShownAsTheSettingsPutIt) {
    // Each case gives a settings text and the pad lines it should produce between "パッド：…で移動" and
    // the "BGM" heading.
    const struct {
        const char* settings;
        std::vector<std::string> lines;
    } cases[] = {
        {"SMILES 1\r\nCHECKSUM 1\r\n", {"A:ジャンプ　B:攻撃　X:にっこり", "START:ポーズ・スタート　BACK+START:強制終了"}},
        {"PADJUMP B\r\nPADATTACK RB\r\nPADPAUSE Y\r\nPADEXIT LB\r\n",
         {"B:ジャンプ　RB:攻撃", "Y:ポーズ・スタート　LB+Y:強制終了"}},
        {"PADJUMP NONE\r\nPADATTACK NONE\r\nPADEXIT NONE\r\n", {"START:ポーズ・スタート"}},
    };
    // Begin replaces the game each time round, so each case starts from its own settings text.
    for (const auto& c : cases) {
        Begin(c.settings);
        const std::vector<std::string> texts = Open().GetForm().FieldTexts();
        std::vector<std::string> expected = {"操作", "パッド：十字キー・左スティックで移動"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back("BGM");
        // In the default layout, index 7 is the "操作" heading: 0 to 6 are the section list, "戻る"
        // and the first two sections.
        ASSERT_GE(texts.size(), 7u + c.lines.size()) << c.settings;
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 7, texts.begin() + 7 + expected.size()), expected)
            << c.settings;
    }
}

TEST_F(SettingsSceneTest, TheTempoChoiceAppearsOnceItsSecretIsUnlocked) {
    // TIMEMASTER with CHECKSUM unlocks the tempo field; FPS 20 picks the entry labelled 遅い.
    Begin("TIMEMASTER 1\r\nFPS 20\r\nCHECKSUM 1\r\n");
    const std::vector<std::string> texts = Open().GetForm().FieldTexts();
    // One more than the 14 texts of the default form, because the tempo field goes in at 4.
    ASSERT_EQ(texts.size(), 15u);
    EXPECT_EQ(texts[4], "ゲームテンポ：遅い(20FPS)");
    EXPECT_EQ(texts[5], "表示");
}

// Each case taps right a number of times on one field and names the CSettings member and value
// expected after leaving. On the two-state full-screen choice, two rights come back to 0, so that
// choice wraps.
TEST_F(SettingsSceneTest, EveryChoiceAppliesItsValueOnLeaving) {
    const struct {
        int field;
        int rights;
        // Pointer to the CSettings member this case checks.
        int32_t CSettings::*setting;
        int32_t expected;
    } cases[] = {
        {CSettingsScene::kBackground, 1, &CSettings::BACKGROUND, 1},
        {CSettingsScene::kBackground, 5, &CSettings::BACKGROUND, 2},
        {CSettingsScene::kViewTime, 2, &CSettings::VIEWTIME, 2},
        {CSettingsScene::kViewTime, 3, &CSettings::VIEWTIME, 3},
        {CSettingsScene::kFullScreen, 1, &CSettings::FULLSCREEN, 1},
        {CSettingsScene::kFullScreen, 2, &CSettings::FULLSCREEN, 0},
        {CSettingsScene::kBgm, 1, &CSettings::BGM, 1},
    };
    for (const auto& c : cases) {
        Begin();
        CSettingsScene& scene = Open();
        FocusOn(scene, c.field);
        for (int i = 0; i < c.rights; ++i) Tap(kKeyRight);
        // Nothing changes before "戻る".
        EXPECT_EQ(game->GetSettings().*c.setting, 0);
        Leave(scene);
        EXPECT_EQ(SceneId(), kSceneTitle);
        EXPECT_EQ(game->GetSettings().*c.setting, c.expected) << c.field << " " << c.rights;
        // Full screen is also pushed to the window, not only stored.
        if (c.field == CSettingsScene::kFullScreen) {
            EXPECT_EQ(window.fullScreen, c.expected != 0);
        }
        game.reset();
        // Begin() with no text writes no file, so the file saved by the previous case is removed
        // to keep its value out of the next case.
        std::filesystem::remove(folder.File("hobunz.ini"));
    }
}

TEST_F(SettingsSceneTest, TheBgmFieldSwitchesThePlayer) {
    // Two rights from "鳴らさない" give BGM mode 2.
    Begin();
    CSettingsScene& scene = Open();
    FocusOn(scene, CSettingsScene::kBgm);
    Tap(kKeyRight);
    Tap(kKeyRight);
    Leave(scene);
    EXPECT_EQ(game->GetBgmMode(), 2);
    // Mode 2 switches the game to the player named CBGMUser.
    EXPECT_STREQ(game->GetBgm().GetName(), "CBGMUser");
    EXPECT_EQ(game->GetBgm().GetTune(), 1); // the title's, asked for again
}

TEST_F(SettingsSceneTest, TheChosenTempoLastsAndTheFpsSettingStays) {
    // FPS 40 is the stored setting; the tempo field starts from it.
    Begin("TIMEMASTER 1\r\nFPS 40\r\nCHECKSUM 1\r\n");
    CSettingsScene& scene = Open();
    FocusOn(scene, CSettingsScene::kTempo);
    // Three lefts from the tempo of 40 give 2.
    for (int i = 0; i < 3; ++i) Tap(kKeyLeft);
    EXPECT_EQ(scene.GetChosenTempo(), 2u);
    Leave(scene);
    // The chosen tempo goes to the frame timer only; the saved FPS setting stays 40.
    EXPECT_EQ(game->GetFrameTimer().GetFPS(), 2u);
    EXPECT_EQ(game->GetSettings().FPS, 40);
}

TEST_F(SettingsSceneTest, WithoutTheSecretLeavingKeepsTheTempo) {
    Begin();
    CSettingsScene& scene = Open();
    EXPECT_EQ(scene.GetForm().Find(CSettingsScene::kTempo), nullptr);
    Leave(scene);
    // 40 is the timer rate the game starts with here, which the form's own rate must not replace.
    EXPECT_EQ(game->GetFrameTimer().GetFPS(), 40u);
}

TEST_F(SettingsSceneTest, ValuesTheListsDoNotOfferSurviveUntilChanged) {
    // Neither 5 nor 7 is one of the listed choices.
    Begin("BACKGROUND 5\r\nVIEWTIME 7\r\n");
    CSettingsScene& scene = Open();
    const std::vector<std::string> texts = scene.GetForm().FieldTexts();
    // An unlisted value is shown as its number.
    EXPECT_EQ(texts[3], "非アクティブ時：5");
    EXPECT_EQ(texts[6], "時間表示：7");
    FocusOn(scene, CSettingsScene::kViewTime);
    // One left from the unlisted 7 lands on 3; BACKGROUND is not touched, so it keeps 5.
    Tap(kKeyLeft);
    Leave(scene);
    EXPECT_EQ(game->GetSettings().BACKGROUND, 5);
    EXPECT_EQ(game->GetSettings().VIEWTIME, 3);
}

TEST_F(SettingsSceneTest, EndingTheGameFromTheFormAppliesNothing) {
    Begin();
    CSettingsScene& scene = Open();
    FocusOn(scene, CSettingsScene::kViewTime);
    Tap(kKeyRight);
    FocusOn(scene, CSettingsScene::kFullScreen);
    // Enter on the full-screen field changes its value in the form only.
    Tap(kKeyEnter);
    EXPECT_FALSE(Frame({kKeyEscape}));
    EXPECT_EQ(game->GetSettings().VIEWTIME, 0);
    EXPECT_EQ(game->GetSettings().FULLSCREEN, 0);
    EXPECT_FALSE(window.fullScreen);
}

// The form shows its own music choice: the music keys rest while it is open
// (the form keeps drawing) and work again once it is left.
TEST_F(SettingsSceneTest, TheMusicKeysRestWhileTheFormIsShown) {
    // Within this test, this key switches the music off once the form is gone.
    constexpr int32_t kKeyBgmNone = 49;
    // A headless device and the built tunes let BGM mode 1 start without real sound output.
    UseHeadlessSoundDevice(true);
    CopyBuiltTunes(folder);
    Begin("BGM 1\r\n");
    ASSERT_EQ(game->GetBgmMode(), 1);
    CSettingsScene& scene = Open();
    EXPECT_FALSE(game->AreBgmKeysEnabled());
    // The key does nothing and the form stays open while it is shown.
    Tap(kKeyBgmNone);
    EXPECT_EQ(SceneId(), kSceneSettings);
    EXPECT_EQ(game->GetBgmMode(), 1);
    Leave(scene);
    ASSERT_EQ(SceneId(), kSceneTitle);
    EXPECT_TRUE(game->AreBgmKeysEnabled());
    Tap(kKeyBgmNone);
    EXPECT_EQ(game->GetBgmMode(), 0);
    // The game is destroyed before the headless device is turned off, so it never runs against the
    // other device.
    game.reset();
    UseHeadlessSoundDevice(false);
}

TEST_F(SettingsSceneTest, TheSectionListScrollsToItsHeadingWithinRange) {
    Begin("TIMEMASTER 1\r\nCHECKSUM 1\r\n");
    CSettingsScene& scene = Open();
    const CSettingsForm& form = scene.GetForm();
    // The content must be taller than the view for scrolling to show; limit is the largest scroll.
    ASSERT_GT(form.GetContentHeight(), form.GetViewHeight());
    const int limit = form.GetContentHeight() - form.GetViewHeight();
    EXPECT_EQ(form.GetFocusId(), CSettingsScene::kSections);
    Tap(kKeyRight); // "表示"
    // A heading jump scrolls so the line above the section's first field is at the top, clamped to
    // limit; for "表示" that line is the heading above the full-screen field.
    EXPECT_EQ(form.GetScroll(), std::min(limit, form.Find(CSettingsScene::kFullScreen)->y - CSettingsForm::kLineHeight));
    Tap(kKeyRight);
    Tap(kKeyRight);
    Tap(kKeyRight); // "リプレイ", the last heading
    EXPECT_EQ(form.GetScroll(), limit);
    // A fifth right stays on "リプレイ": the section list stops at its last heading instead of
    // wrapping.
    Tap(kKeyRight);
    EXPECT_EQ(form.FieldTexts()[0], "リプレイ");
    // Four lefts go back to "動作" and scroll back to 0.
    for (int i = 0; i < 4; ++i) Tap(kKeyLeft);
    EXPECT_EQ(form.GetScroll(), 0);
    EXPECT_EQ(form.FieldTexts()[0], "動作");
}

TEST_F(SettingsSceneTest, TheFocusedFieldIsScrolledIntoView) {
    Begin("TIMEMASTER 1\r\nCHECKSUM 1\r\n");
    CSettingsScene& scene = Open();
    const CSettingsForm& form = scene.GetForm();
    // kBgm is the last field, so reaching it needs the deepest scroll.
    FocusOn(scene, CSettingsScene::kBgm);
    const CSettingsForm::Field* bgm = form.Find(CSettingsScene::kBgm);
    EXPECT_GE(bgm->y, form.GetScroll());
    EXPECT_LE(bgm->y + bgm->height, form.GetScroll() + form.GetViewHeight());
    // Three downs from the last field go to the section list, then "戻る", then the first field of
    // the panel, and the form scrolls back to the top.
    Tap(kKeyDownArrow); // wraps to the section list
    Tap(kKeyDownArrow);
    Tap(kKeyDownArrow); // the first panel field
    EXPECT_EQ(form.GetFocusId(), CSettingsScene::kBackground);
    EXPECT_EQ(form.GetScroll(), 0);
}

TEST_F(SettingsSceneTest, TheFormIsDrawnOverTheWholeScreen) {
    Begin();
    Open();
    Frame();
    int lit = 0;
    // Counts the pixels in the 320-wide area above the navi bar that are not black once the top
    // byte is masked off; over 1000 means the form covers more than a small patch.
    for (int y = 0; y < CNaviBar::kTop; ++y)
        for (int x = 0; x < 320; ++x) lit += (window.backBuffer.Row(y)[x] & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 1000);
}

} // namespace
