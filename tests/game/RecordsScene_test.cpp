/*
 * Tests the records screen: FormatDuration turns a count of seconds into text, BuildLines turns
 * the settings counters into record lines followed by one line per unlocked secret, and the scene
 * moves a wrapping cursor over those lines while keeping a scrolled top. The fixture jumps to the
 * records scene through the screen harness and drives it with tapped keys, so each test calls
 * Begin() before it touches the settings or opens the scene. One test also checks that moving the
 * cursor draws nothing from the shared random source.
 */
#include "game/RecordsScene.h"

#include <gtest/gtest.h>

#include "common/Random.h"
#include "common/Settings.h"
#include "tests/game/ScreenFixture.h"

namespace {

// Zero and negative durations both print a dash. Otherwise only the nonzero units appear: 3661
// prints as 1 hour, 1 minute and 1 second, while 7260 prints as 2 hours and 1 minute with no
// seconds part.
TEST(FormatDurationTest, OnlyTheNonzeroParts) {
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "-"}, {-7, "-"}, {59, "59秒"}, {120, "2分"}, {3600, "1時間"}, {3661, "1時間1分1秒"}, {7260, "2時間1分"},
    };
    // Streaming the input makes a failing case name its own seconds value.
    for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

class RecordsSceneTest : public ScreenTest {
protected:
    // Returns the live scene object after the jump, so a test can read its cursor, top and text.
    CRecordsScene& Open() {
        Jump(kSceneRecords);
        return Current<CRecordsScene>();
    }
    // Setting each of the nine secret counters to 1 unlocks every secret line, which together with
    // the four record lines gives the thirteen lines the scrolling test expects.
    void UnlockAll() {
        CSettings& s = game->GetSettings();
        for (int32_t* counter : {&s.SMILES, &s.TIMEMASTER, &s.EYEWITNESS, &s.FEATHERIRON, &s.GRAPECOLORED, &s.ESREVER,
                                 &s.OUTLINE, &s.COLDMAN, &s.ANDBALLOON})
            *counter = 1;
    }
};

TEST_F(RecordsSceneTest, RecordLinesThenOneLinePerUnlockedSecret) {
    Begin();
    CSettings& s = game->GetSettings();
    s.BANANA = 1234;
    s.PLAYTIME = 3600;
    // 2440 is expected to print as 1 minute 1 second, which is 61 seconds, so this counter is
    // divided by 40 before it is formatted.
    s.SLEEPTIME = 40 * 61;
    s.SMILES = 2;
    s.ESREVER = 1;
    const std::vector<CRecordsScene::Line> lines = CRecordsScene::BuildLines(s);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, "バナナ取得総数：1234個");
    EXPECT_EQ(lines[0].explanation, "今までに取ったバナナの数です。コンティニューなどで減ることがあります。");
    EXPECT_EQ(lines[1].text, "累計起動時間　：1時間");
    EXPECT_EQ(lines[2].text, "累計睡眠時間　：1分1秒");
    EXPECT_EQ(lines[3].text, "完全クリア回数：2回");
    EXPECT_EQ(lines[4].text, "Secret1:満面の笑顔で");
    EXPECT_EQ(lines[4].explanation,
              "キー設定→にっこり　どのステージでもいいから最終面までクリアする(他の全てのシークレットも完全クリア時に解禁されます)");
    EXPECT_EQ(lines[5].text, "Secret6:いたんは");
    EXPECT_EQ(lines[5].explanation, "全般→画面表示　10時間以上起動する");

    // CHARACTER 2 swaps in a different banana explanation.
    s.CHARACTER = 2;
    EXPECT_EQ(CRecordsScene::BuildLines(s)[0].explanation, "今までに取ったバナナの数です。　…なに？ブドウだって！？");
    // A zero play time reaches FormatDuration and prints as a dash.
    s.PLAYTIME = 0;
    EXPECT_EQ(CRecordsScene::BuildLines(s)[1].text, "累計起動時間　：-");
}

// The face is cosmetic: moving the cursor must not move the shared random
// source, which a seeded demo behind the list steps with.
TEST_F(RecordsSceneTest, MovingTheCursorLeavesTheSharedRandomSourceAlone) {
    Begin();
    UnlockAll();
    Open();
    constexpr uint32_t kSeed = 77;
    SeedRandom(kSeed);
    for (const int32_t key : {kKeyDownArrow, kKeyDownArrow, kKeyUpArrow, kKeyDownArrow}) Tap(key);
    CMersenneTwister untouched(kSeed);
    // A fresh generator with the same seed gives the value that Random should return next, so
    // equality shows the four taps took nothing from the shared source.
    EXPECT_EQ(Random(1 << 30), static_cast<int32_t>(untouched.Next() % (1u << 30)));
}

TEST_F(RecordsSceneTest, FourLinesNeverScrollAndTheCursorWraps) {
    Begin();
    CRecordsScene& records = Open();
    ASSERT_EQ(records.GetLines().size(), 4u);
    Tap(kKeyUpArrow);
    EXPECT_EQ(records.GetCursor(), 3);
    EXPECT_EQ(records.GetTop(), 0);
    EXPECT_EQ(records.GetExplanation(), records.GetLines()[3].explanation);
    Tap(kKeyDownArrow);
    EXPECT_EQ(records.GetCursor(), 0);
    EXPECT_EQ(records.GetTop(), 0);
    // Each line is followed by its own newline, including the last one.
    EXPECT_EQ(records.GetListText(), records.GetLines()[0].text + "\n" + records.GetLines()[1].text + "\n" +
                                         records.GetLines()[2].text + "\n" + records.GetLines()[3].text + "\n");
}

TEST_F(RecordsSceneTest, ThirteenLinesScrollWithOneLineOfContext) {
    Begin();
    UnlockAll();
    CRecordsScene& records = Open();
    ASSERT_EQ(records.GetLines().size(), 13u);
    // Expected top after each step down from line 0.
    const int tops[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7};
    for (int step = 0; step < 12; ++step) {
        Tap(kKeyDownArrow);
        EXPECT_EQ(records.GetCursor(), step + 1);
        EXPECT_EQ(records.GetTop(), tops[step]) << "cursor " << step + 1;
    }
    // With the cursor at the bottom, the last line sits at the very end of the list text.
    EXPECT_EQ(records.GetListText().rfind(records.GetLines()[12].text + "\n"),
              records.GetListText().size() - records.GetLines()[12].text.size() - 1);
    Tap(kKeyDownArrow);
    EXPECT_EQ(records.GetCursor(), 0);
    EXPECT_EQ(records.GetTop(), 0);
    Tap(kKeyUpArrow);
    EXPECT_EQ(records.GetCursor(), 12);
    EXPECT_EQ(records.GetTop(), 7);
    // Moving up keeps one line above the cursor in view.
    for (int i = 0; i < 5; ++i) Tap(kKeyUpArrow);
    EXPECT_EQ(records.GetCursor(), 7);
    EXPECT_EQ(records.GetTop(), 6);
    EXPECT_LT(records.GetFace(), 8);
}

TEST_F(RecordsSceneTest, StartKeyReturnsToTheTitle) {
    Begin();
    Open();
    // Enter leaves for the title scene.
    Tap(kKeyEnter);
    EXPECT_EQ(SceneId(), kSceneTitle);
}

} // namespace

