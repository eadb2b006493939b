/*
 * Drives the settings window through the fixture's Open, which can seed hobunz.ini with text, and
 * checks what the window shows and which files it writes. The category list switches the stacked
 * frames. The close box, the buttons and failed saves decide whether hobunz.ini and BGM.dat are
 * written and whether the window stays open. Starting the game saves first, and installed data
 * folders split where settings are read from and where they are written. Tests set window.answer
 * before an action that asks, then read the questions from window.asked and the notices from
 * window.told.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "tests/config_widgets/FormFixture.h"
#include "tools/config/GeneralFrame.h"

namespace {

TEST_F(FormTest, TheCategoryListSwitchesFrames)
{
    TestForm& window = Open();
    EXPECT_EQ(window.windowTitle(), "ほぶんさん設定");
    const QStringList captions = {"全般", "ユーザー定義BGM", "キー操作設定", "リプレイデータ", "プレイ記録"};
    ASSERT_EQ(window.categoryList()->count(), captions.size());
    EXPECT_EQ(window.categoryList()->currentRow(), 0);
    // Rows are walked from last to first, so every click moves the selection; row 0, current from
    // the start, is clicked last and must still show only the first frame.
    for (int row = captions.size() - 1; row >= 0; --row) {
        QListWidgetItem* item = window.categoryList()->item(row);
        EXPECT_EQ(item->text(), captions[row]);
        // Clicks the item's centre inside the viewport, as a user would, so the list's own mouse
        // handling drives the switch rather than a direct setCurrentRow.
        QTest::mouseClick(window.categoryList()->viewport(), Qt::LeftButton, {},
                          window.categoryList()->visualItemRect(item).center());
        // Exactly one group box is visible per click, and frame titles follow the list captions in
        // the same order, so a frame's index equals its list row.
        for (int frame = 0; frame < window.frames()->count(); ++frame) {
            auto* box = static_cast<QGroupBox*>(window.frames()->widget(frame));
            EXPECT_EQ(box->isVisible(), frame == row) << box->title().toStdString();
            EXPECT_EQ(box->title(), captions[frame]);
        }
    }
}

TEST_F(FormTest, TheCloseBoxAsksWhetherToSave)
{
    struct Case {
        QMessageBox::StandardButton answer;
        bool closed;
        bool written;
    };
    // Yes saves and closes, No closes without writing, and Cancel keeps the window open and writes
    // nothing.
    const Case cases[] = {{QMessageBox::Yes, true, true}, {QMessageBox::No, true, false},
                          {QMessageBox::Cancel, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Both files are removed before each case, so their existence afterwards shows only
        // whether this case wrote them.
        std::filesystem::remove(dir.File("hobunz.ini"));
        std::filesystem::remove(dir.File("BGM.dat"));
        TestForm& window = Open();
        window.answer = c.answer;
        // close() returns false when the close is refused, which is what Cancel must give.
        EXPECT_EQ(window.close(), c.closed);
        // The question is recorded as title|text, and each close asks exactly once.
        EXPECT_EQ(window.asked, QStringList{"ほぶんさん設定|設定セーブ？"});
        EXPECT_EQ(std::filesystem::exists(dir.File("hobunz.ini")), c.written);
        EXPECT_EQ(std::filesystem::exists(dir.File("BGM.dat")), c.written);
    }
}

TEST_F(FormTest, ButtonsSaveAndClose)
{
    struct Case {
        const char* button;
        bool closed;
        bool written;
    };
    // The save button writes and stays open, OK writes and closes, and cancel closes without
    // writing.
    const Case cases[] = {{"設定保存", false, true}, {"OK", true, true}, {"キャンセル", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A save adds lines beyond this seed, so a file that differs from it was written and an
        // unchanged one was not.
        const std::string before = "BGM 1\r\nPROGRESS \"x.hzs\" 2\r\n";
        TestForm& window = Open(before);
        QPushButton* button = window.button(c.button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(!window.isVisible(), c.closed);
        EXPECT_TRUE(window.asked.isEmpty()); // only the close box asks
        EXPECT_EQ(ReadText("hobunz.ini") != before, c.written);
        if (c.written) {
            // The first 7 bytes are "BGM 1", CR and LF: the seeded lines survive the rewrite in
            // their place.
            EXPECT_EQ(ReadText("hobunz.ini").substr(0, 7), "BGM 1\r\n");
            EXPECT_NE(ReadText("hobunz.ini").find("\r\nPROGRESS \"x.hzs\" 2\r\n"), std::string::npos);
        }
    }
}

TEST_F(FormTest, AFailedSaveTellsAndKeepsTheWindowOpen)
{
    TestForm& window = Open("BGM 2\r\n");
    // A directory at hobunz.ini.<pid>.tmp occupies that path, so the save cannot put a file there.
    std::filesystem::create_directory(dir.File("hobunz.ini") + "." + std::to_string(getpid()) + ".tmp");
    QTest::mouseClick(window.button("OK"), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    // One notice, ending in the write-failure message, and the ini still holds exactly the seeded
    // text.
    ASSERT_EQ(window.told.size(), 1);
    EXPECT_TRUE(window.told[0].endsWith("hobunz.iniの書き込みに失敗しました。"));
    EXPECT_EQ(ReadText("hobunz.ini"), "BGM 2\r\n");
}

// A music list the game would not read back (here a name longer than it
// reads, as another program wrote it) stays as it was; the settings are
// still written, and the message names the file that was not.
TEST_F(FormTest, ABadMusicNameDoesNotStopTheSettings)
{
    const std::string music = "GAMEICE \"" + std::string(300, 'a') + ".ogg\"\r\n";
    dir.Write("BGM.dat", music);
    TestForm& window = Open("BGM 2\r\n");
    window.generalFrame()->bgmMode()->setFocus();
    // Up from the BGM 2 entry selects the one saved as BGM 1, as the last check shows.
    QTest::keyClick(window.generalFrame()->bgmMode(), Qt::Key_Up);
    QTest::mouseClick(window.button("OK"), Qt::LeftButton);
    // The window stays open after OK because one of the two files was not written.
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(window.told.size(), 1);
    // The notice names the slot and the full path of BGM.dat built from Folder().
    EXPECT_EQ(window.told[0], "BGM[冷たいステージ]のファイル名は保存できないため、" + Folder() + "/BGM.datは書き換えませんでした。");
    EXPECT_EQ(ReadText("BGM.dat"), music);
    EXPECT_EQ(ReadText("hobunz.ini").substr(0, 7), "BGM 1\r\n");
}

// Each file that cannot be written is named, and the other is still written.
TEST_F(FormTest, TheFileThatCannotBeWrittenIsNamed)
{
    TestForm& window = Open("BGM 2\r\n");
    // Blocks the same kind of path for BGM.dat only, so only that file fails.
    std::filesystem::create_directory(dir.File("BGM.dat") + "." + std::to_string(getpid()) + ".tmp");
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    EXPECT_EQ(window.told, QStringList{Folder() + "/BGM.datの書き込みに失敗しました。"});
    // BGM.dat did not exist before and still does not after the failed write.
    EXPECT_FALSE(std::filesystem::exists(dir.File("BGM.dat")));
    EXPECT_TRUE(ReadText("hobunz.ini").starts_with("BGM 2\r\n"));
}

TEST_F(FormTest, StartingTheGameSavesStartsItPlainlyAndCloses)
{
    PlaceStandInGame();
    TestForm& window = Open();
    QTest::mouseClick(window.button("ゲーム起動"), Qt::LeftButton);
    EXPECT_EQ(StandInArguments(), "\n"); // printf prints one empty line for no arguments
    EXPECT_FALSE(window.isVisible());
    // The settings are saved before the game starts, even with nothing changed.
    EXPECT_TRUE(std::filesystem::exists(dir.File("hobunz.ini")));
}

// Installed: the tool shows the shipped starter settings until the player
// has a file, writes only to the player's folder, and starts the game there.
TEST_F(FormTest, InstalledItReadsTheShippedFileWritesTheUsersAndStartsTheGameThere)
{
    TempDir user;
    const std::string starter = "BGM 1\r\nRECORDNUMBER 50\r\nCHECKSUM 0\r\n";
    dir.Write("hobunz.ini", starter);
    dir.Write("BGM.dat", "TITLE \"shipped.mid\"\r\n");
    // The user folder comes first and the shipped one second: reading falls back to the shipped
    // file while writing goes to the user folder.
    const DataFoldersScope installed({AsDataFolder(user.Path().string()), AsDataFolder(dir.Path().string())});
    PlaceStandInGame();
    TestForm& window = Open();
    // Index 1 comes from the shipped BGM 1, since the user folder has no ini yet.
    EXPECT_EQ(window.generalFrame()->bgmMode()->currentIndex(), 1);
    window.generalFrame()->bgmMode()->setFocus();
    QTest::keyClick(window.generalFrame()->bgmMode(), Qt::Key_Down);
    QTest::mouseClick(window.button("ゲーム起動"), Qt::LeftButton);
    EXPECT_EQ(StandInArguments(), "\n");
    // The program placed in dir records its working directory in cwd.txt there, and it must be the
    // user folder.
    EXPECT_EQ(ReadText("cwd.txt"), user.Path().string() + "\n");
    // The shipped ini stays byte for byte as it was.
    EXPECT_EQ(ReadText("hobunz.ini"), starter);
    // ::ReadText takes a full path, unlike the fixture's ReadText, which names a file in dir.
    const std::string written = ::ReadText(user.File("hobunz.ini"));
    EXPECT_NE(written.find("BGM 2\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("RECORDNUMBER 50\r\n"), std::string::npos) << written;
    // The shipped music list is carried over into the user folder.
    EXPECT_NE(::ReadText(user.File("BGM.dat")).find("TITLE \"shipped.mid\""), std::string::npos);
}

TEST_F(FormTest, TheRecordsListShowsVersionAndRecords)
{
    // PLAYTIME 3725 seconds must show as 1 hour 2 minutes 5 seconds: 3600 + 120 + 5. BANANA gives
    // a count line, and CHECKSUM gives no line.
    TestForm& window = Open("PLAYTIME 3725\r\nBANANA 3\r\nCHECKSUM 9\r\n");
    QStringList lines;
    for (int row = 0; row < window.recordsList()->count(); ++row)
        lines << window.recordsList()->item(row)->text();
    // Game name and version come first, then one blank line, then one line for each record.
    EXPECT_EQ(lines, (QStringList{"ゲーム名：ほぶんさん", "バージョン：0.01", "", "プレイ時間：1時間2分5秒",
                                  "取ったバナナの数：3"}));
}

} // namespace
