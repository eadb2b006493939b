/*
 * Exercises each frame of the settings window. The general frame's hidden options appear with
 * their unlock lines, the replay frame's sliders get captions, and the key frame captures pressed
 * keys. The music frame edits slots and limits name length, and the replay list handles delete,
 * folder watching and starting the game. Helpers read out combo and list items, send text-only key
 * events as an input method would, send key events carrying X11 key codes, and switch frames by
 * category row. ReplayFrameTest writes replay files before opening and keeps the replay frame.
 * Results are checked through widget text and through the files the save button writes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "tests/config_widgets/FormFixture.h"
#include "data/TextCodec.h"
#include "platform/InstanceGuard.h"
#include "tools/config/BgmFrame.h"
#include "tools/config/GeneralFrame.h"
#include "tools/config/KeyBox.h"
#include "tools/config/KeyFrame.h"
#include "tools/config/ReplayFrame.h"

namespace {

// Collects item texts in order, so a whole list can be compared in one check.
QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Text typed as an input method delivers it: key events that carry only text.
void Type(QWidget* target, const QString& text)
{
    // One press per character, with key 0 and no release event, so the widget gets nothing but the
    // event's text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

void ShowFrame(TestForm& window, int row)
{
    // Rows follow the category list: 1 is music, 2 keys and 3 replays, as used below.
    window.categoryList()->setCurrentRow(row);
}

TEST_F(FormTest, SecretsRevealTheirControls)
{
    // Without unlock lines, the extra options and the later character buttons stay hidden;
    // CHARACTER 1 checks button 1.
    TestForm& plain = Open("CHARACTER 1\r\n");
    GeneralFrame* general = plain.generalFrame();
    EXPECT_FALSE(general->tempo()->isVisible());
    EXPECT_FALSE(general->gravity()->isVisible());
    EXPECT_FALSE(general->drawMethod()->isVisible());
    EXPECT_FALSE(general->esp()->isVisible());
    EXPECT_FALSE(general->hyper()->isVisible());
    EXPECT_FALSE(general->characterButton(45)->isVisible());
    EXPECT_FALSE(general->characterButton(71)->isVisible());
    EXPECT_TRUE(general->characterButton(1)->isChecked());
    // Tooltips carry character names even on buttons that are hidden.
    EXPECT_EQ(general->characterButton(0)->toolTip(), "ほぶん");
    EXPECT_EQ(general->characterButton(71)->toolTip(), "ミスターフレーム");

    // A second window with each unlock line paired with its setting; general is fetched again from
    // it.
    TestForm& unlocked = Open("TIMEMASTER 1\r\nFPS 60\r\nFEATHERIRON 1\r\nGRAVITY 3\r\nESREVER 1\r\nDRAWMETHOD 5\r\n"
                              "EYEWITNESS 1\r\nCOLDMAN 1\r\nHYPER 1\r\nGRAPECOLORED 1\r\nOUTLINE 1\r\nCHARACTER 45\r\n");
    general = unlocked.generalFrame();
    // Seven tempo entries once unlocked, and FPS 60 selects the fifth.
    EXPECT_EQ(Items(general->tempo()),
              (QStringList{"ゲームテンポ：コマ送り(2FPS)", "ゲームテンポ：すごく遅い(10FPS)", "ゲームテンポ：遅い(20FPS)",
                           "ゲームテンポ：普通(40FPS)", "ゲームテンポ：速い(60FPS)", "ゲームテンポ：すごく速い(80FPS)",
                           "ゲームテンポ：最速(1000FPS)"}));
    EXPECT_TRUE(general->tempo()->isVisible());
    EXPECT_EQ(general->tempo()->currentText(), "ゲームテンポ：速い(60FPS)");
    EXPECT_TRUE(general->gravity()->isVisible());
    EXPECT_EQ(general->gravity()->currentText(), "重力：なし"); // a GRAVITY of 3 adds it without ANDBALLOON
    EXPECT_EQ(general->drawMethod()->currentText(), "画面表示：左右色反転");
    EXPECT_TRUE(general->esp()->isVisible());
    EXPECT_TRUE(general->hyper()->isChecked());
    EXPECT_TRUE(general->characterButton(45)->isVisible());
    EXPECT_TRUE(general->characterButton(45)->isChecked());
    EXPECT_TRUE(general->characterButton(71)->isVisible());
}

// The game runs at 40 frames per second until an FPS line says otherwise.
TEST_F(FormTest, TheTempoListShowsNormalRightAfterTheUnlock)
{
    TestForm& window = Open("TIMEMASTER 1\r\n");
    auto* tempo = window.findChild<QComboBox*>("tempo");
    ASSERT_NE(tempo, nullptr);
    EXPECT_TRUE(tempo->isVisible());
    EXPECT_EQ(tempo->currentText(), "ゲームテンポ：普通(40FPS)");
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    // Saving right after opening must not add an FPS line.
    EXPECT_EQ(ReadText("hobunz.ini").find("\r\nFPS "), std::string::npos); // nothing chosen, nothing written

    tempo->setFocus();
    // Down from 40 FPS selects 60, which the next save writes as FPS 60.
    QTest::keyClick(tempo, Qt::Key_Down);
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    EXPECT_NE(ReadText("hobunz.ini").find("\r\nFPS 60\r\n"), std::string::npos);
}

TEST_F(FormTest, ChoicesInTheGeneralFrameAreSaved)
{
    TestForm& window = Open("BGM 7\r\nFEATHERIRON 1\r\nGRAVITY 2\r\n");
    GeneralFrame* general = window.generalFrame();
    // BGM 7 shows as the entry for no music.
    EXPECT_EQ(general->bgmMode()->currentText(), "BGM:鳴らさない");
    // FEATHERIRON unlocks three gravity entries; GRAVITY 2 picks the second.
    EXPECT_EQ(Items(general->gravity()), (QStringList{"重力：普通", "重力：重い", "重力：軽い"}));
    general->bgmMode()->setFocus();
    // Down from the BGM 7 entry yields the entry saved as BGM 1, as the check below shows.
    QTest::keyClick(general->bgmMode(), Qt::Key_Down);
    QTest::mouseClick(general->characterButton(1), Qt::LeftButton);
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    const std::string ini = ReadText("hobunz.ini");
    EXPECT_EQ(ini.substr(0, 7), "BGM 1\r\n");
    EXPECT_NE(ini.find("CHARACTER 1\r\n"), std::string::npos);
    // GRAVITY 2 is written back even though nothing touched it.
    EXPECT_NE(ini.find("GRAVITY 2\r\n"), std::string::npos);
}

TEST_F(FormTest, ScrollBarCaptions)
{
    // 100 shows as always recording, 30 as a 30% chance, and the number bar shows its value as is.
    TestForm& window = Open("RECORDCLEAR 100\r\nRECORDMISS 30\r\nRECORDNUMBER 120\r\n");
    ReplayFrame* replays = window.replayFrame();
    EXPECT_EQ(replays->clearCaption()->text(), "クリア時自動で記録：する");
    EXPECT_EQ(replays->missCaption()->text(), "ミス時自動で記録：30%の確率でする");
    EXPECT_EQ(replays->numberCaption()->text(), "記録する数：120");
    // One single step down takes 100 to 90, and 0 shows as never.
    replays->clearBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(replays->clearCaption()->text(), "クリア時自動で記録：90%の確率でする");
    replays->missBar()->setValue(0);
    EXPECT_EQ(replays->missCaption()->text(), "ミス時自動で記録：しない");
    // One page step up takes 120 to 130.
    replays->numberBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(replays->numberCaption()->text(), "記録する数：130");
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    // The three values are written on consecutive lines in this order.
    EXPECT_NE(ReadText("hobunz.ini").find("RECORDCLEAR 90\r\nRECORDMISS 0\r\nRECORDNUMBER 130\r\n"), std::string::npos);
}

// A key event as the X11 platform delivers it: with the key's X11 key code.
void PressPhysicalKey(QWidget* target, Qt::Key key, quint32 x11Keycode)
{
    // The X11 code goes into the native scan code; native virtual key and modifiers are 0.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, x11Keycode, 0, 0);
    QApplication::sendEvent(target, &press);
}

TEST_F(FormTest, PressingAKeyInTheKeyBoxSetsItsCode)
{
    TestForm& window = Open("KEY_JUMP 88\r\n");
    ShowFrame(window, 2);
    KeyFrame* keys = window.keyFrame();
    // Without SMILES the smile key is not listed, and 14 keys remain.
    EXPECT_FALSE(Items(keys->keyList()).contains("にっこり"));
    EXPECT_EQ(Items(keys->keyList()).size(), 14);
    keys->keyList()->setCurrentRow(Items(keys->keyList()).indexOf("ジャンプ"));
    // The caption gives the key's name, its code, and the key name in parentheses.
    EXPECT_EQ(keys->keyBox()->toPlainText(), "ジャンプキー：88 (X)");

    // Activates the window so focus can move into the box, then waits until it has it.
    QApplication::setActiveWindow(&window);
    keys->keyBox()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys->keyBox()->hasFocus(); }));
    // While the box has focus, a second line asks for a key press.
    EXPECT_EQ(keys->keyBox()->toPlainText(), "ジャンプキー：88 (X)\nキーを押して設定します。(Escで戻る)");
    PressPhysicalKey(keys->keyBox(), Qt::Key_Z, 52);
    // Z with X11 code 52 is stored as 90, the code the caption names Z.
    EXPECT_EQ(keys->keyBox()->toPlainText(), "ジャンプキー：90 (Z)\nキーを押して設定します。(Escで戻る)");
    PressPhysicalKey(keys->keyBox(), Qt::Key_Tab, 23); // Tab is a key like any other here
    EXPECT_TRUE(keys->keyBox()->hasFocus());
    // Tab is stored as 9 and focus stays in the box.
    EXPECT_EQ(keys->keyBox()->toPlainText(), "ジャンプキー：9 (Tab)\nキーを押して設定します。(Escで戻る)");
    PressPhysicalKey(keys->keyBox(), Qt::Key_Shift, 62); // right Shift: either side works in the game
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    // The right Shift press is written as 16.
    EXPECT_NE(ReadText("hobunz.ini").find("KEY_JUMP 16\r\n"), std::string::npos);

    keys->keyList()->setCurrentRow(Items(keys->keyList()).indexOf("ジャンプ"));
    // Reset sets the code to 0.
    QTest::mouseClick(keys->resetButton(), Qt::LeftButton);
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    EXPECT_NE(ReadText("hobunz.ini").find("KEY_JUMP 0\r\n"), std::string::npos);
}

// The box names the key the game will use: its default for code 0.
TEST_F(FormTest, TheKeyCaptionShowsTheKeyTheGameUses)
{
    TestForm& window = Open("SMILES 1\r\nKEY_JUMP 88\r\nKEY_ATTACK 189\r\nKEY_FPS 1000\r\n");
    ShowFrame(window, 2);
    auto* list = window.findChild<QListWidget*>("keyList");
    auto* box = window.findChild<KeyBox*>("keyBox");
    ASSERT_TRUE(list && box);
    // Code 0 shows the default after 標準, 189 shows "-", and 1000, which has no name, shows "?".
    const struct {
        const char* key;
        const char* caption;
    } cases[] = {
        {"ポーズ・スタート", "ポーズ・スタートキー：0 (標準：Enter)"},
        {"上", "上キー：0 (標準：↑)"},
        {"ジャンプ", "ジャンプキー：88 (X)"},
        {"攻撃", "攻撃キー：189 (-)"},
        {"にっこり", "にっこりキー：0 (標準：なし)"},
        {"FPS表示", "FPS表示キー：1000 (?)"},
        {"リプレイ保存", "リプレイ保存キー：0 (標準：なし)"},
        {"強制終了", "強制終了キー：0 (標準：Escape)"},
    };
    for (const auto& c : cases) {
        list->setCurrentRow(Items(list).indexOf(c.key));
        EXPECT_EQ(box->toPlainText(), c.caption);
    }
    list->setCurrentRow(Items(list).indexOf("ジャンプ"));
    QTest::mouseClick(window.findChild<QPushButton*>("resetKey"), Qt::LeftButton);
    // After reset, jump shows 0 with its default Z.
    EXPECT_EQ(box->toPlainText(), "ジャンプキー：0 (標準：Z)");
}

// Tab is taken as a key; Esc leaves the box for the key list and changes nothing.
TEST_F(FormTest, TabIsAssignableAndEscLeavesTheKeyBox)
{
    TestForm& window = Open("KEY_JUMP 88\r\n");
    ShowFrame(window, 2);
    QApplication::setActiveWindow(&window);
    auto* list = window.findChild<QListWidget*>("keyList");
    auto* box = window.findChild<KeyBox*>("keyBox");
    list->setCurrentRow(Items(list).indexOf("ジャンプ"));
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    // Tab from the list moves focus into the box in the normal way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());

    // Inside the box, Tab is captured as a key, and focus stays.
    PressPhysicalKey(box, Qt::Key_Tab, 23);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->toPlainText(), "ジャンプキー：9 (Tab)\nキーを押して設定します。(Escで戻る)");

    // Escape sends focus back to the list and drops the prompt line, but keeps the code Tab set;
    // Escape itself is not assigned.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(box->toPlainText(), "ジャンプキー：9 (Tab)");
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    EXPECT_NE(ReadText("hobunz.ini").find("KEY_JUMP 9\r\n"), std::string::npos);
}

TEST_F(FormTest, TheSmileKeyIsListedAfterAnAllClear)
{
    TestForm& window = Open("SMILES 1\r\n");
    // With SMILES 1 the smile key is listed at row 7.
    EXPECT_EQ(Items(window.keyFrame()->keyList()).indexOf("にっこり"), 7);
}

TEST_F(FormTest, TheKeyFrameShowsTheGamepadLayoutTheGameReads)
{
    // The default layout: move on D-pad or left stick, jump on A, attack on B, START to pause,
    // BACK+START to quit.
    EXPECT_EQ(Open().keyFrame()->padLayout()->text(),
              "パッド：十字キー・左スティックで移動\nA:ジャンプ　B:攻撃\nSTART:ポーズ・スタート　BACK+START:強制終了");
    // PADJUMP b moves jump to B, and PADATTACK NONE leaves attack out of the layout.
    const QString moved = Open("PADJUMP b\r\nPADATTACK NONE\r\nSMILES 1\r\n").keyFrame()->padLayout()->text();
    EXPECT_TRUE(moved.contains("B:ジャンプ　X:にっこり")) << moved.toStdString();
    EXPECT_FALSE(moved.contains("攻撃"));
}

TEST_F(FormTest, TheMusicFrameEditsTheChosenSlot)
{
    // One slot line: the name in quotes, followed by a LOOP flag.
    dir.Write("BGM.dat", "GAMEICE \"ice.ogg\" LOOP\r\n");
    TestForm& window = Open();
    ShowFrame(window, 1);
    BgmFrame* bgm = window.bgmFrame();
    EXPECT_EQ(bgm->slotList()->currentRow(), 0);
    // Slot 6 is the GAMEICE entry from BGM.dat.
    bgm->slotList()->setCurrentRow(6);
    EXPECT_EQ(bgm->slotList()->currentItem()->text(), "冷たいステージ");
    EXPECT_EQ(bgm->fileName()->text(), "ice.ogg");
    EXPECT_TRUE(bgm->loop()->isChecked());
    bgm->fileName()->clear();
    // Typed through the input-method path; the mirror label follows the box.
    Type(bgm->fileName(), "寒い.mid");
    EXPECT_EQ(bgm->fileNameMirror()->text(), "寒い.mid");
    bgm->loop()->click();
    // Moving to slot 0 shows that slot's empty name, while the edits to slot 6 are kept.
    bgm->slotList()->setCurrentRow(0);
    EXPECT_EQ(bgm->fileName()->text(), "");
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    // The name is stored after conversion from UTF-8, as in the next test, and LOOP is gone after
    // the click.
    EXPECT_NE(ReadText("BGM.dat").find("GAMEICE \"\x8a\xa6\x82\xa2.mid\"\r\n"), std::string::npos) << ReadText("BGM.dat");
}

// A name the game's reader would skip is refused as it is typed: the box
// goes back to the slot's name, which "設定保存" can always write.
TEST_F(FormTest, MusicNamesLongerThanTheGameReadsAreRefusedAtEntry)
{
    TestForm& window = Open();
    ShowFrame(window, 1);
    auto* slotList = window.findChild<QListWidget*>("musicSlots");
    auto* name = window.findChild<QLineEdit*>("musicFile");
    ASSERT_TRUE(slotList && name);
    slotList->setCurrentRow(6);
    name->setFocus();
    QString longest;
    // 127 two-byte characters plus "x" make 255 bytes, which the box accepts.
    for (int i = 0; i < 127; ++i)
        longest += "曲"; // two bytes each in the file
    longest += "x";
    Type(name, longest);
    EXPECT_TRUE(window.told.isEmpty());
    EXPECT_EQ(name->text(), longest);

    // One more byte makes 256, so it is refused with a notice naming the slot and the 255-byte
    // limit, and the text stays as it was.
    Type(name, "y");
    ASSERT_EQ(window.told.size(), 1);
    EXPECT_TRUE(window.told[0].startsWith("BGM[冷たいステージ]のファイル名が長すぎます。")) << window.told[0].toStdString();
    EXPECT_TRUE(window.told[0].contains("255バイト"));
    EXPECT_EQ(name->text(), longest);

    // A double quote is refused too, with a notice of a character that cannot be saved.
    Type(name, "\"");
    ASSERT_EQ(window.told.size(), 2);
    EXPECT_TRUE(window.told[1].contains("保存できない文字"));
    EXPECT_EQ(name->text(), longest);

    // Saving raises no further notice and writes the 255-byte name converted.
    QTest::mouseClick(window.button("設定保存"), Qt::LeftButton);
    EXPECT_EQ(window.told.size(), 2);
    EXPECT_NE(ReadText("BGM.dat").find("GAMEICE \"" + Utf8ToCp932(longest.toStdString()) + "\"\r\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.File("hobunz.ini")));
}

// Writes each named file with content that is no replay, opens the window, shows the replay frame
// and keeps it in replays.
struct ReplayFrameTest : FormTest {
    ReplayFrame* replays = nullptr;

    void OpenWithReplays(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            dir.Write(name, "not a replay");
        Open();
        ShowFrame(*form, 3);
        replays = form->replayFrame();
    }
};

TEST_F(ReplayFrameTest, DeleteAsksAndSelectsTheLineAbove)
{
    OpenWithReplays({"001.hzr", "002.hzr", "003.hzr"});
    ASSERT_EQ(Items(replays->replayList()), (QStringList{"001", "002", "003"})); // no library beside the tool

    QTest::mouseClick(replays->deleteButton(), Qt::LeftButton); // nothing selected: nothing happens
    EXPECT_TRUE(form->asked.isEmpty());

    replays->replayList()->setCurrentRow(1);
    // Cancel leaves the file; the question names the entry without its extension.
    form->answer = QMessageBox::Cancel;
    QTest::mouseClick(replays->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(form->asked, QStringList{"確認|002\nを削除します。よろしいですか？"});
    EXPECT_TRUE(std::filesystem::exists(dir.File("002.hzr")));

    form->answer = QMessageBox::Ok;
    // Ok deletes 002, and the row above, 001 at row 0, becomes current.
    QTest::mouseClick(replays->deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(dir.File("002.hzr")));
    EXPECT_EQ(Items(replays->replayList()), (QStringList{"001", "003"}));
    EXPECT_EQ(replays->replayList()->currentRow(), 0);

    // Deleting row 0, which has no row above, leaves no current item.
    QTest::mouseClick(replays->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(Items(replays->replayList()), QStringList{"003"});
    EXPECT_EQ(replays->replayList()->currentItem(), nullptr);
    // No notices through all of it.
    EXPECT_TRUE(form->told.isEmpty());
}

// Replays the game saves (or someone deletes) while the tool is open show
// up on their own; the chosen file stays chosen.
TEST_F(ReplayFrameTest, TheListFollowsTheFolderAndKeepsTheSelection)
{
    OpenWithReplays({"001.hzr", "002.hzr"});
    auto* list = form->findChild<QListWidget*>("replayList");
    list->setCurrentRow(0);
    // Waits until the list matches, since updates arrive from watching the folder, not from the
    // test.
    const auto listed = [&](const QStringList& lines) { return QTest::qWaitFor([&] { return Items(list) == lines; }); };

    dir.Write("000.hzr", "saved by the game");
    // A new file is sorted in; the selection stays on 001 though its row moves.
    ASSERT_TRUE(listed({"000", "001", "002"})) << Items(list).join(",").toStdString();
    EXPECT_EQ(list->currentItem()->text(), "001");

    std::filesystem::remove(dir.File("002.hzr"));
    ASSERT_TRUE(listed({"000", "001"}));
    EXPECT_EQ(list->currentItem()->text(), "001");

    std::filesystem::remove(dir.File("001.hzr")); // the chosen one: the line above, as after 削除
    ASSERT_TRUE(listed({"000"}));
    // The row above 001 is 000 at row 0.
    EXPECT_EQ(list->currentRow(), 0);

    std::filesystem::create_directory(dir.File("sub.hzr")); // a folder is no replay
    // An empty file is still listed.
    dir.Write("003.hzr", "");
    ASSERT_TRUE(listed({"000", "003"}));
}

// Installed: the shipped demos are listed from the start; the user folder,
// which the game makes at its first save, is watched from before it exists.
TEST_F(ReplayFrameTest, TheListFollowsAUserFolderMadeWhileTheToolRuns)
{
    TempDir shipped;
    shipped.Write("000.hzr", "shipped demo");
    const std::string user = dir.File("user");
    // The user folder does not exist yet when the window opens.
    const DataFoldersScope installed({AsDataFolder(user), AsDataFolder(shipped.Path().string())});
    OpenWithReplays({});
    auto* list = form->findChild<QListWidget*>("replayList");
    ASSERT_EQ(Items(list), QStringList{"000"});
    std::filesystem::create_directory(user);
    dir.Write("user/005.hzr", "saved by the game");
    // User replays are listed before shipped ones.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Items(list) == QStringList({"005", "000"}); }))
        << Items(list).join(",").toStdString();
}

// Deleting a line whose file another program removed first is no failure.
TEST_F(ReplayFrameTest, DeletingAFileThatIsAlreadyGoneIsNoFailure)
{
    OpenWithReplays({"001.hzr", "002.hzr"});
    auto* list = form->findChild<QListWidget*>("replayList");
    list->setCurrentRow(1);
    // The file goes before the list has seen its removal, so delete still finds the line.
    std::filesystem::remove(dir.File("002.hzr")); // before the list has seen it
    QTest::mouseClick(form->findChild<QPushButton*>("delete"), Qt::LeftButton);
    EXPECT_EQ(form->asked, QStringList{"確認|002\nを削除します。よろしいですか？"});
    // Deleting a file already gone gives no notice.
    EXPECT_TRUE(form->told.isEmpty()) << form->told.join("|").toStdString();
    EXPECT_EQ(Items(list), QStringList{"001"});
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(ReplayFrameTest, PlayAndRecordStartTheGameBesideTheToolAndStayOpen)
{
    PlaceStandInGame();
    OpenWithReplays({"a b.hzr", "c.HZR"});
    QTest::mouseClick(replays->playButton(), Qt::LeftButton); // nothing selected
    // Waits 200 ms so a game started by mistake would have had time to write args.txt.
    QTest::qWait(200);
    EXPECT_FALSE(std::filesystem::exists(dir.File("args.txt")));

    replays->replayList()->setCurrentRow(0);
    QTest::mouseClick(replays->playButton(), Qt::LeftButton);
    // One argument per line: REPLAY, then the name without .hzr, kept whole though it has a space.
    EXPECT_EQ(StandInArguments(), "REPLAY\na b\n");
    EXPECT_TRUE(form->isVisible());

    // Removed so the next check sees only the next start.
    std::filesystem::remove(dir.File("args.txt"));
    replays->replayList()->setCurrentRow(1);
    QTest::mouseClick(replays->recordButton(), Qt::LeftButton);
    EXPECT_EQ(StandInArguments(), "RECORD\nc.HZR\n"); // whole: the game takes it as typed
    EXPECT_TRUE(form->isVisible());
}

// The game lets one copy run per program file; a second one would end at once.
TEST_F(ReplayFrameTest, PlayAndRecordSayWhenTheGameAlreadyRuns)
{
    PlaceStandInGame();
    OpenWithReplays({"001.hzr"});
    replays->replayList()->setCurrentRow(0);
    {
        // Holds a guard keyed by the canonical path of the game program and the runtime folder, so
        // the tool sees the game as running.
        CInstanceGuard running(std::filesystem::canonical(dir.File(FormMain::kGameProgram)).string(),
                               CInstanceGuard::RuntimeFolder());
        ASSERT_TRUE(running.IsOnlyInstance());
        QTest::mouseClick(form->findChild<QPushButton*>("play"), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QPushButton*>("record"), Qt::LeftButton);
        QTest::qWait(200);
        EXPECT_FALSE(std::filesystem::exists(dir.File("args.txt")));
        // Both presses give the same notice and start nothing.
        EXPECT_EQ(form->told, QStringList(2, "ゲームは既に起動しています。ゲームを終了してから、もう一度押してください。"));
    }
    // Once the guard's scope ends, play starts the game again.
    QTest::mouseClick(form->findChild<QPushButton*>("play"), Qt::LeftButton);
    EXPECT_EQ(StandInArguments(), "REPLAY\n001\n");
}

TEST_F(ReplayFrameTest, WithoutAGameTheUserIsTold)
{
    OpenWithReplays({"001.hzr"});
    replays->replayList()->setCurrentRow(0);
    const QByteArray path = qgetenv("PATH");
    // No game was placed, and PATH holds only the test folder, so no program can be found.
    qputenv("PATH", QByteArray(dir.Path().c_str()));
    QTest::mouseClick(replays->playButton(), Qt::LeftButton);
    // PATH is restored before the check, so a failing check leaves it unchanged.
    qputenv("PATH", path);
    EXPECT_EQ(form->told, QStringList{"hobunzを起動できませんでした。"});
}

} // namespace
