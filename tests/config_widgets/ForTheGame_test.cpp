// For the end-to-end test tests/e2e/config_key.sh: a player's choices made
// through the tool's windows in the game folder HZ_E2E_GAME_DIR names.
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "tests/config_widgets/FormFixture.h"
#include "tools/config/GeneralFrame.h"
#include "tools/config/KeyBox.h"
#include "tools/config/KeyFrame.h"

namespace {

int RowOf(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

// Music on the built-in tunes, the screenshot key moved from C to F, saved.
TEST(ForTheGame, BuiltInTunesAndTheScreenshotKeyOnF)
{
    const char* folder = std::getenv("HZ_E2E_GAME_DIR");
    if (!folder)
        GTEST_SKIP() << "HZ_E2E_GAME_DIR is not set";
    // The game folder is the tool's program folder and its (portable) data folder.
    DataFoldersScope folders{{AsDataFolder(folder), ""}};
    TestForm window{QString::fromLocal8Bit(folder)};
    window.show();
    QApplication::setActiveWindow(&window);

    GeneralFrame* general = window.generalFrame();
    // Chosen with the keys, as a player does: the frame takes what the user picks.
    general->bgmMode()->setFocus();
    for (int i = 0; i < general->bgmMode()->count() && general->bgmMode()->currentText() != "BGM:標準"; ++i)
        QTest::keyClick(general->bgmMode(), Qt::Key_Down);
    ASSERT_EQ(general->bgmMode()->currentText(), "BGM:標準");

    window.categoryList()->setCurrentRow(RowOf(window.categoryList(), "キー操作設定"));
    KeyFrame* keys = window.keyFrame();
    const int row = RowOf(keys->keyList(), "ゲーム画面保存");
    ASSERT_GE(row, 0);
    keys->keyList()->setCurrentRow(row);
    keys->keyBox()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys->keyBox()->hasFocus(); }));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, 41, 0, 0);  // F with its X11 key code
    QApplication::sendEvent(keys->keyBox(), &press);
    window.button("設定保存")->click();
    EXPECT_TRUE(window.told.isEmpty()) << window.told.join("\n").toStdString();
    window.button("キャンセル")->click();
}

} // namespace
