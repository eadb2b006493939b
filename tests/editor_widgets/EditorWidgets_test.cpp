// The editor's windows driven as a user drives them, on the offscreen platform.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QtTest>

#include <deque>

#include "data/DataFolders.h"
#include "platform/BmpWriter.h"
#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/ChipPaletteView.h"
#include "tools/editor/forms/FormHit.h"
#include "tools/editor/forms/FormLoad.h"
#include "tools/editor/forms/FormMap.h"
#include "tools/editor/forms/FormMapChip.h"
#include "tools/editor/forms/FormStageInfo.h"
#include "tools/editor/forms/FormStageList.h"
#include "tools/editor/forms/FormWholeView.h"
#include "tools/editor/forms/HitMenu.h"
#include "tools/editor/forms/MDIFormMain.h"
#include "tools/editor/forms/MapView.h"
#include "tools/editor/forms/QtEditorHost.h"

namespace {

// Real program starts; every dialog answered from the test.
class TestHost : public QtEditorHost {
public:
    std::string InputBox(const std::string& prompt, const std::string&, const std::string& defaultText) override {
        return Next(QString::fromStdString(prompt), QString::fromStdString(defaultText)).toStdString();
    }
    bool AskOkCancel(const std::string& question) override {
        questions << QString::fromStdString(question);
        return yes;
    }
    void ShowMessage(const std::string& text) override { messages << QString::fromStdString(text); }
    uint8_t ChooseHitByte(int chip, uint8_t hitByte, bool popup) override {
        hitRequests.push_back({chip, popup});
        return hitByte;
    }
    bool AskYesNo(const QString& question) override {
        questions << question;
        return yes;
    }
    SaveAnswer AskSaveChanges() override {
        questions << QStringLiteral("変更を保存しますか？");
        return saveAnswer;
    }
    QString AskText(const QString& prompt, const QString&, const QString& defaultText, bool) override {
        return Next(prompt, defaultText);
    }
    QString ChooseImage(const QString& current) override { return image.isEmpty() ? current : image; }

    QString Next(const QString& prompt, const QString& defaultText) {
        prompts << prompt;
        if (answers.empty()) return defaultText;
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<QString> answers;
    QStringList prompts, questions, messages;
    std::vector<std::pair<int, bool>> hitRequests;
    bool yes = true;
    SaveAnswer saveAnswer = SaveAnswer::kCancel;
    QString image;
};

constexpr int kCell = 32;
QPoint CellCentre(int column, int row) { return {column * kCell + 16, row * kCell + 16}; }

} // namespace

class EditorWidgetsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir programDir_;
    QTemporaryDir dataDir_;
    QTemporaryDir currentDir_;
    std::unique_ptr<TestHost> host_;
    std::unique_ptr<MDIFormMain> main_;

    EditorDocument& Document() { return main_->Document(); }
    clsStage& Stage(int i) { return Document().File().Stage(i); }

    MapView* OpenMap(int stage) {
        main_->ShowMapEdit(&Stage(stage));
        FormMap* map = main_->MapWindow(&Stage(stage));
        map->parentWidget()->resize(600, 400);
        QCoreApplication::processEvents();
        return map->View();
    }

    QString WriteChipPicture(const QString& name) {
        std::vector<uint32_t> pixels(512 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 512; ++x)
                pixels[y * 512 + x] = ((x / 32 + y / 32) % 2 ? 0xFF3060A0u : 0xFF80C040u) + static_cast<uint32_t>(x % 32 * 3);
        SaveBmp(pixels.data(), 512, 480, 512 * 4, DataFile(name).toStdString());
        return name;
    }

    QString DataFile(const QString& name) const { return QDir(dataDir_.path()).filePath(name); }

    void SaveShot(QWidget* widget, const QString& name) {
        const QString folder = qEnvironmentVariable("HZ_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        QVERIFY(widget->grab().save(QDir(folder).filePath(name)));
    }

private slots:
    void init() {
        QDir::setCurrent(currentDir_.path());
        host_ = std::make_unique<TestHost>();
        QFile::copy(QStringLiteral(HZ_STAGELIB_PATH), QDir(programDir_.path()).filePath("libhzsEditDLL.so"));
        // The editor's pictures come from the game's resource folder.
        QDir(dataDir_.path()).mkpath("resource");
        for (const char* picture : {"Cave.bmp", "EditorMarkers.bmp"})
            QFile::copy(QStringLiteral(HZ_BUILT_GAME_DIR "/resource/") + picture,
                        DataFile(QStringLiteral("resource/") + picture));
        UseDataFolders({dataDir_.path().toStdString() + "/", ""});
        main_ = std::make_unique<MDIFormMain>(*host_, programDir_.path().toStdString() + "/");
        main_->resize(1000, 700);
        main_->show();
    }

    void cleanup() {
        Document().UndoStack().setClean();
        main_.reset();
        host_.reset();
    }

    void drawingPutsTheChipInOneStep() {
        MapView* view = OpenMap(0);
        Document().SetCurrentChip(5);
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(1, 1));
        QTest::mouseMove(view, CellCentre(2, 1));
        QTest::mouseMove(view, CellCentre(3, 2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(3, 2));
        QCOMPARE(Stage(0).GetMapChip(1, 1, 1), 5);
        QCOMPARE(Stage(0).GetMapChip(1, 2, 1), 5);
        QCOMPARE(Stage(0).GetMapChip(1, 3, 2), 5);
        QCOMPARE(Document().UndoStack().count(), 1);
        main_->Action(QStringLiteral("元に戻す"))->trigger();
        QCOMPARE(Stage(0).GetMapChip(1, 2, 1), 0);
        // The start is neither overwritten nor erased.
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(0, 0));
        view->SetRightClick(MapView::kErase);
        QTest::mouseClick(view, Qt::RightButton, {}, CellCentre(0, 0));
        QCOMPARE(Stage(0).GetMapChip(1, 0, 0), 240);
    }

    void rectangleFillsTheSameCellsEitherWay() {
        Document().AddStage();
        Document().SetCurrentChip(7);
        for (int stage = 0; stage < 2; ++stage) {
            MapView* view = OpenMap(stage);
            view->SetLeftClick(MapView::kRectangle);
            const QPoint from = stage == 0 ? CellCentre(2, 1) : CellCentre(4, 3);
            const QPoint to = stage == 0 ? CellCentre(4, 3) : CellCentre(2, 1);
            QTest::mousePress(view, Qt::LeftButton, {}, from);
            QTest::mouseMove(view, to);
            QCOMPARE(Stage(stage).GetMapChip(1, 3, 2), 0);  // shown, not put, while dragging
            QVERIFY(view->State().InDrag(1, 3, 2));
            QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        }
        QCOMPARE(Stage(0).Layer(1).Cells(), Stage(1).Layer(1).Cells());
        QCOMPARE(std::count(Stage(0).Layer(1).Cells().begin(), Stage(0).Layer(1).Cells().end(), 7), 9);
    }

    void secondButtonCancelsTheDrag() {
        MapView* view = OpenMap(0);
        view->SetLeftClick(MapView::kRectangle);
        Document().SetCurrentChip(7);
        const auto before = Stage(0).Layer(1).Cells();
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(1, 1));
        QTest::mouseMove(view, CellCentre(3, 3));
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, CellCentre(3, 3));
        QCOMPARE(view->EditMode(), 0);
        QTest::mouseRelease(view, Qt::RightButton, {}, CellCentre(3, 3));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(3, 3));
        QCOMPARE(Stage(0).Layer(1).Cells(), before);
        QCOMPARE(Document().UndoStack().count(), 0);
    }

    void pickUpChangesTheCurrentChip() {
        MapView* view = OpenMap(0);
        Stage(0).SetMapChip(1, 4, 2, 33);
        QTest::mouseClick(view, Qt::RightButton, {}, CellCentre(4, 2));
        QCOMPARE(Document().CurrentChip(), 33);
    }

    void shiftArrowsShiftTheCurrentLayer() {
        MapView* view = OpenMap(0);
        Stage(0).SetMapChip(1, 9, 3, 12);
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(Stage(0).GetMapChip(1, 0, 3), 12);
        QCOMPARE(Stage(0).Layer(1).StartX(), 1);
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Stage(0).GetMapChip(1, 0, 4), 12);
        QTest::keyClick(view, Qt::Key_Left);  // without Shift nothing moves
        QCOMPARE(Stage(0).GetMapChip(1, 0, 4), 12);
    }

    void wheelScrollsTheView() {
        Document().ResizeLayer(Stage(0), 1, 100, 60, false);
        MapView* view = OpenMap(0);
        FormMap* map = main_->MapWindow(&Stage(0));
        QWheelEvent down(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &down);
        QCOMPARE(map->VerticalBar()->value(), 96);
        QWheelEvent right(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::ShiftModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &right);
        QCOMPARE(map->HorizontalBar()->value(), 96);
        QCOMPARE(view->State().scrollX, 96);
    }

    void paletteSelectsChipsAndMarkersAndOpensTheHitPopup() {
        main_->ShowPalette();
        FormMapChip* palette = main_->Palette();
        QVERIFY(main_->Action(QStringLiteral("マップチップ"))->isChecked());
        QTest::mouseClick(palette->Chips(), Qt::LeftButton, {}, QPoint(3 * 32 + 5, 2 * 32 + 5));
        QCOMPARE(Document().CurrentChip(), 35);
        QTest::mouseClick(palette->Markers(), Qt::LeftButton, {}, QPoint(4 * 32 + 5, 5));
        QCOMPARE(Document().CurrentChip(), 244);
        // The default image has no hit file: no popup.
        QTest::mouseClick(palette->Chips(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(host_->hitRequests.empty());
        QVERIFY(Document().SetChipFile(1, WriteChipPicture("tiles.bmp").toStdString()));
        QTest::mouseClick(palette->Chips(), Qt::RightButton, {}, QPoint(32 + 5, 5));
        QCOMPARE(host_->hitRequests.size(), size_t{1});
        QCOMPARE(host_->hitRequests[0].first, 1);
        QVERIFY(host_->hitRequests[0].second);
        QTest::mouseDClick(palette->Chips(), Qt::LeftButton, {}, QPoint(2 * 32 + 5, 5));
        QVERIFY(!host_->hitRequests.back().second);
        palette->LayerSelector()->setCurrentIndex(0);
        QCOMPARE(Document().CurrentLayer(), 0);
        const size_t requests = host_->hitRequests.size();
        QTest::mouseClick(palette->Chips(), Qt::RightButton, {}, QPoint(3 * 32 + 5, 5));
        QCOMPARE(host_->hitRequests.size(), requests);
        QCOMPARE(Document().CurrentChip(), 3);
        palette->close();
        QVERIFY(!main_->Action(QStringLiteral("マップチップ"))->isChecked());
    }

    void hitDialogAndMenuShowTheByte() {
        FormHit dialog;
        dialog.SetHit(0x25);
        QVERIFY(dialog.BitBox(0)->isChecked());
        QVERIFY(!dialog.BitBox(1)->isChecked());
        QVERIFY(dialog.BitBox(2)->isChecked());
        QCOMPARE(dialog.FrictionList()->currentRow(), 7);
        dialog.accept();
        QCOMPARE(dialog.Hit(), 0x25);
        dialog.SetHit(0x25);
        dialog.BitBox(4)->setChecked(true);
        dialog.FrictionList()->setCurrentRow(0);
        dialog.reject();
        QCOMPARE(dialog.Hit(), 0x25);
        dialog.accept();
        QCOMPARE(dialog.Hit(), 0x25 - 0x20 + 0x10 + 224);
        std::unique_ptr<QMenu> menu(HitMenu::Build(0x25));
        QCOMPARE(HitMenu::ByteOf(*menu), 0x25);
        QCOMPARE(menu->actions().size(), 6);
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("摩擦"));
    }

    void wholeViewFitsTheLayer() {
        QCOMPARE(FormWholeView::CellSize(1920, 1080, 10, 7), 32);
        QCOMPARE(FormWholeView::CellSize(1000, 700, 255, 10), 3);
        QCOMPARE(FormWholeView::CellSize(1000, 700, 255, 255), 2);
        QCOMPARE(FormWholeView::CellSize(1000, 200, 20, 100), 2);
    }

    void stageListButtons() {
        main_->Action(QStringLiteral("ステージ"))->trigger();
        FormStageList* list = main_->StageList();
        QVERIFY(list);
        // The first stage is selected from the start; Return opens its map.
        QCOMPARE(list->List()->currentRow(), 0);
        QTest::keyClick(list->List(), Qt::Key_Return);
        QVERIFY(main_->MapWindow(&Stage(0)));
        list->List()->setCurrentRow(0);
        list->Button(QStringLiteral("削除"))->click();
        QVERIFY(host_->questions.isEmpty());
        list->Button(QStringLiteral("追加"))->click();
        list->Button(QStringLiteral("追加"))->click();
        QCOMPARE(list->List()->count(), 3);
        QCOMPARE(list->List()->currentRow(), 2);
        QCOMPARE(list->List()->item(2)->text(), QStringLiteral("3:"));
        Document().SetStageTitle(Stage(0), "はじめ");
        QCOMPARE(list->List()->item(0)->text(), QStringLiteral("1:はじめ"));
        list->Button(QStringLiteral("下へ移動"))->click();
        list->List()->setCurrentRow(0);
        list->Button(QStringLiteral("上へ移動"))->click();
        QCOMPARE(list->List()->item(0)->text(), QStringLiteral("1:はじめ"));
        list->Button(QStringLiteral("下へ移動"))->click();
        QCOMPARE(list->List()->item(1)->text(), QStringLiteral("2:はじめ"));
        QCOMPARE(list->List()->currentRow(), 1);
        host_->yes = false;
        list->Button(QStringLiteral("削除"))->click();
        QCOMPARE(host_->questions.last(), QStringLiteral("削除したステージは元に戻せません。\n削除しますか？"));
        QCOMPARE(list->List()->count(), 3);
        main_->ShowMapEdit(&Stage(1));
        host_->yes = true;
        list->Button(QStringLiteral("削除"))->click();
        QCOMPARE(list->List()->count(), 2);
        QCOMPARE(list->List()->item(1)->text(), QStringLiteral("2:"));
        QCoreApplication::processEvents();
        QCOMPARE(main_->Area()->subWindowList().size(), 1);  // the removed stage's map window closed
        SaveShot(main_.get(), "stage_list.png");
    }

    void stageInformationPromptsWithTheRange() {
        QCOMPARE(FormStageInfo::Prompt(Document().File(), "REST"),
                 QStringLiteral("残り人数を入力してください。\nこの回数やられるとゲームオーバーです。\n(1～100)"));
        QCOMPARE(FormStageInfo::Prompt(Document().File(), "TITL"),
                 QStringLiteral("ステージファイル名を入力してください。\nステージセレクトで表示される名前です。"));
        main_->Action(QStringLiteral("全般設定"))->trigger();
        FormStageInfo* info = main_->StageInfo();
        QCOMPARE(info->List()->item(4)->text(), QStringLiteral("残り人数 > 4"));
        info->EditEntry(4);  // cancelled: the default comes back
        QCOMPARE(Document().UndoStack().count(), 0);
        host_->answers = {QStringLiteral("7")};
        info->EditEntry(4);
        QCOMPARE(info->List()->item(4)->text(), QStringLiteral("残り人数 > 7"));
        host_->answers = {QStringLiteral("\U0001F600")};
        info->EditEntry(1);
        QCOMPARE(host_->messages.size(), 1);
        QCOMPARE(info->List()->item(1)->text(), QStringLiteral("ステージ作者 > "));
    }

    void openDialogListsProjects() {
        QFile foreign(DataFile("foreign.hzd"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("not a container");
        foreign.close();
        Document().SetInfo("TITL", "洞窟");
        host_->answers = {QStringLiteral("mine")};
        QVERIFY(Document().Save());
        FormLoad dialog(Document());
        QCOMPARE(dialog.List()->count(), 2);
        QCOMPARE(dialog.List()->item(0)->text(), QStringLiteral("foreign - "));
        QCOMPARE(dialog.List()->item(1)->text(), QStringLiteral("mine - 洞窟"));
        dialog.accept();  // nothing selected: nothing happens
        QCOMPARE(dialog.result(), 0);
    }

    void askingBeforeThrowingChangesAway() {
        Document().AddStage();
        host_->saveAnswer = FormsHost::SaveAnswer::kCancel;
        main_->NewFile();
        QCOMPARE(Document().File().GetStageCount(), 2);
        QCOMPARE(host_->questions.last(), QStringLiteral("変更を保存しますか？"));
        host_->saveAnswer = FormsHost::SaveAnswer::kDiscard;
        main_->NewFile();
        QCOMPARE(Document().File().GetStageCount(), 1);
        const int asked = host_->questions.size();
        main_->NewFile();  // nothing changed: no question
        QCOMPARE(host_->questions.size(), asked);
    }

    void testPlayStartsTheGameBesideTheEditorInTheDataFolder() {
        const QString record = QDir(currentDir_.path()).filePath("arguments.txt");
        const QString game = QDir(programDir_.path()).filePath("hobunz");
        QFile script(game);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '%1.part'\nmv '%1.part' '%1'\n").arg(record).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        Document().AddStage();
        main_->Action(QStringLiteral("テストプレイ時当たり判定を表示"))->setChecked(true);
        host_->answers = {QStringLiteral("my \"best\" stages")};
        main_->TestPlay(&Stage(1));
        QCOMPARE(host_->questions.first(), QStringLiteral("ステージをセーブした後テストプレイを始めます。"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 5000);
        QFile arguments(record);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // Started in the data folder, where the collection was just saved.
        QCOMPARE(QString::fromUtf8(arguments.readAll()),
                 QDir(dataDir_.path()).canonicalPath() + QStringLiteral("\nTEST\nmy \"best\" stages\n1\nVISIBLEHIT\n"));
        QVERIFY(QFile::exists(DataFile("my \"best\" stages.hzs")));
        // The stand-in ends at once, which the editor tells.
        QTRY_VERIFY_WITH_TIMEOUT(host_->messages.last().endsWith(QStringLiteral("がすぐに終了しました。テストプレイを始められませんでした。")), 8000);
    }

    // For the end-to-end test: a collection made through the windows, saved
    // into the folder HZ_E2E_OUT names. Stage 2 is walled in red chips.
    void buildCollectionForTheGame() {
        const QString out = qEnvironmentVariable("HZ_E2E_OUT");
        if (out.isEmpty()) QSKIP("HZ_E2E_OUT is not set");
        std::vector<uint32_t> red(512 * 480, 0xFFE01010u);
        for (int y = 0; y < 32; ++y) std::fill_n(red.begin() + y * 512, 32, 0xFF000000u);  // chip 0 stays empty
        SaveBmp(red.data(), 512, 480, 512 * 4, DataFile("red.bmp").toStdString());
        main_->ShowPalette();
        host_->image = QStringLiteral("red.bmp");
        for (QPushButton* button : main_->Palette()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("素材読み込み")) button->click();
        QCOMPARE(Document().File().GetMapChipFile(1), std::string("red.bmp"));
        Document().File().EditHit(1, false);  // writes the hit file with its defaults
        main_->Action(QStringLiteral("ステージ"))->trigger();
        main_->StageList()->Button(QStringLiteral("追加"))->click();
        Document().SetStageTitle(Stage(0), "empty");
        Document().SetStageTitle(Stage(1), "red");
        MapView* view = OpenMap(1);
        Document().SetCurrentChip(1);
        view->SetLeftClick(MapView::kRectangle);
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(0, 6));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(9, 6));
        Document().SetCurrentChip(241);
        view->SetLeftClick(MapView::kDraw);
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(5, 5));
        Document().SetCurrentChip(240);
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(2, 5));
        host_->answers = {QStringLiteral("e2e stages")};
        QVERIFY(Document().Save());
        QVERIFY(QFile::copy(DataFile("e2e stages.hzs"), QDir(out).filePath("e2e stages.hzs")));
    }

    void screenshots() {
        clsStage& stage = Stage(0);
        Document().ResizeLayer(stage, 1, 30, 10, false);
        for (int x = 0; x < 30; ++x) Document().PutCells(stage, 1, {{x, 7}, {x, 8}, {x, 9}}, static_cast<uint8_t>(x % 7 == 3 ? 2 : 1 + 16 * (x % 3)));
        Document().PutCells(stage, 1, {{3, 6}}, 240);
        for (int m = 1; m < 16; ++m) Document().PutCells(stage, 1, {{4 + m, 5}}, static_cast<uint8_t>(240 + m));
        Document().SetStageTitle(stage, "見本のステージ");
        OpenMap(0);
        main_->ShowPalette();
        Document().SetCurrentChip(17);
        main_->Action(QStringLiteral("ステージ"))->trigger();
        QCoreApplication::processEvents();
        SaveShot(main_.get(), "main_map.png");
        SaveShot(main_->Palette(), "palette.png");
        FormHit dialog;
        dialog.SetHit(0x25);
        dialog.show();
        SaveShot(&dialog, "hit_dialog.png");
        QVERIFY(main_->MapWindow(&stage)->windowTitle() == QStringLiteral("見本のステージ"));
    }
};

QTEST_MAIN(EditorWidgetsTest)
#include "EditorWidgets_test.moc"
