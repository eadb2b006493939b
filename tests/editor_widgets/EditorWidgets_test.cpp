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

#include <QLibraryInfo>
#include <QMessageBox>

#include "data/DataFolders.h"
#include "platform/BmpWriter.h"
#include "tools/JapaneseQtTexts.h"
#include "data/ChunkFile.h"
#include "tools/editor/model/ChunkIndex.h"
#include "tools/editor/model/HitFile.h"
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
    // Each text prompt goes through Next, so a test scripts its answers in the order the prompts
    // appear.
    std::string InputBox(const std::string& prompt, const std::string&, const std::string& defaultText) override {
        return Next(QString::fromStdString(prompt), QString::fromStdString(defaultText)).toStdString();
    }
    // The question is recorded in questions and answered with yes, which tests set to false to
    // take the other branch.
    bool AskOkCancel(const std::string& question) override {
        questions << QString::fromStdString(question);
        return yes;
    }
    void ShowMessage(const std::string& text) override { messages << QString::fromStdString(text); }
    // Records which chip was asked for and whether as a popup. It returns chosenHit when that is 0
    // or more, else the byte it was given, so by default the hit stays as it was.
    uint8_t ChooseHitByte(int chip, uint8_t hitByte, bool popup) override {
        hitRequests.push_back({chip, popup});
        return chosenHit >= 0 ? static_cast<uint8_t>(chosenHit) : hitByte;
    }
    bool AskYesNo(const QString& question) override {
        questions << question;
        return yes;
    }
    // The question and both choices are recorded joined by |, which lets a test check the offered
    // options; the answer is yes.
    bool AskChoice(const QString& question, const QString& first, const QString& second) override {
        questions << question + "|" + first + "|" + second;
        return yes;
    }
    // Counts the calls and chooses nothing, so startOpensTheLastProjectOrAsks can tell whether the
    // editor had to ask.
    bool ChooseProject(EditorDocument&) override {
        ++projectChoices;
        return false;
    }
    // Records a fixed text so a test can see the question was asked, and answers saveAnswer, which
    // starts as kCancel.
    SaveAnswer AskSaveChanges() override {
        questions << QStringLiteral("変更を保存しますか？");
        return saveAnswer;
    }
    QString AskText(const QString& prompt, const QString&, const QString& defaultText, bool) override {
        return Next(prompt, defaultText);
    }
    // An empty image keeps the current file, so only tests that set image change the chip picture.
    QString ChooseImage(const QString& current) override { return image.isEmpty() ? current : image; }

    // Each prompt is recorded and takes the front queued answer. Once the queue is empty, the
    // prompt's default text comes back, which is how tests leave a dialog with its offered value.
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
    int projectChoices = 0;
    // A negative value makes ChooseHitByte return the byte it was given.
    int chosenHit = -1;
    SaveAnswer saveAnswer = SaveAnswer::kCancel;
    QString image;
};

// Where the view shows a cell of the current layer, whatever the zoom and scroll.
QPoint CellCentre(const MapView* view, int column, int row) { return view->CellRect(column, row).center(); }

// Looks up the map window's action by object name. If none is found, qFatal ends the run with that
// name instead of returning null.
QAction* MapAction(FormMap* map, const char* name) {
    QAction* action = map->findChild<QAction*>(QString::fromUtf8(name));
    if (!action) qFatal("no map action %s", name);
    return action;
}

} // namespace

// Each private slot is a test, run in declaration order with init before it and cleanup after it.
// The three temporary folders are members, so they last for the whole run and files one test
// leaves stay for later ones; some tests delete what they saved for this reason.
class EditorWidgetsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir programDir_;
    QTemporaryDir dataDir_;
    QTemporaryDir currentDir_;
    // main_ is built from *host_, so cleanup resets main_ before host_.
    std::unique_ptr<TestHost> host_;
    std::unique_ptr<MDIFormMain> main_;

    EditorDocument& Document() { return main_->Document(); }
    clsStage& Stage(int i) { return Document().File().Stage(i); }

    // Resizing the window frame to 600×400 and letting pending events run gives the view its size
    // before callers compute cell positions from it.
    MapView* OpenMap(int stage) {
        main_->ShowMapEdit(&Stage(stage));
        FormMap* map = main_->MapWindow(&Stage(stage));
        map->parentWidget()->resize(600, 400);
        QCoreApplication::processEvents();
        return map->View();
    }

    // Writes a 512×480 picture of 32-pixel squares, the chip size the palette shows at 100 %, in
    // two alternating colours. x % 32 * 3 reaches at most 93, and added to the low byte 0x40 or
    // 0xA0 it stays below 0x100, so no carry reaches the other bytes.
    QString WriteChipPicture(const QString& name) {
        std::vector<uint32_t> pixels(512 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 512; ++x)
                pixels[y * 512 + x] = ((x / 32 + y / 32) % 2 ? 0xFF3060A0u : 0xFF80C040u) + static_cast<uint32_t>(x % 32 * 3);
        SaveBmp(pixels.data(), 512, 480, 512 * 4, DataFile(name).toStdString());
        return name;
    }

    QString DataFile(const QString& name) const { return QDir(dataDir_.path()).filePath(name); }

    // Screenshots are written only when HZ_SCREENSHOT_DIR is set; otherwise the call does nothing,
    // so ordinary runs leave no picture files.
    void SaveShot(QWidget* widget, const QString& name) {
        const QString folder = qEnvironmentVariable("HZ_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        QVERIFY(widget->grab().save(QDir(folder).filePath(name)));
    }

private slots:
    // Each test gets a fresh host and main window over the same folders. The stage library is
    // copied into the program folder, the two resource pictures into the data folder, and the data
    // folder is registered before the window is built. QFile::copy does not overwrite, so after
    // the first test these copies keep the files already there.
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
        // Shortcuts reach only the active window.
        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    }

    // Marks the stack clean, then destroys the main window before the host it was built from.
    void cleanup() {
        Document().UndoStack().setClean();
        main_.reset();
        host_.reset();
    }

    // A press, two moves and a release make one stroke over three cells, recorded as one step, and
    // the undo action takes all of it back.
    void drawingPutsTheChipInOneStep() {
        MapView* view = OpenMap(0);
        Document().SetCurrentChip(5);
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(view, 1, 1));
        QTest::mouseMove(view, CellCentre(view, 2, 1));
        QTest::mouseMove(view, CellCentre(view, 3, 2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(view, 3, 2));
        QCOMPARE(Stage(0).GetMapChip(1, 1, 1), 5);
        QCOMPARE(Stage(0).GetMapChip(1, 2, 1), 5);
        QCOMPARE(Stage(0).GetMapChip(1, 3, 2), 5);
        QCOMPARE(Document().UndoStack().count(), 1);
        main_->Action(QStringLiteral("元に戻す"))->trigger();
        QCOMPARE(Stage(0).GetMapChip(1, 2, 1), 0);
        // The start is neither overwritten nor erased.
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(view, 0, 0));
        QTest::keyClick(view, Qt::Key_E);  // 右クリック › 消去
        QCOMPARE(view->RightClick(), int(MapView::kErase));
        // With chip 5 current, the left click on the start cell must not overwrite it. After E,
        // the right click erases, but it must not erase the start either, so 240 stays.
        QTest::mouseClick(view, Qt::RightButton, {}, CellCentre(view, 0, 0));
        QCOMPARE(Stage(0).GetMapChip(1, 0, 0), 240);
    }

    // Stage 0 is dragged from (2,1) to (4,3) and stage 1 the other way. Both must give the same
    // layer, columns 2 to 4 by rows 1 to 3, which is 3 × 3 = 9 cells of chip 7.
    void rectangleFillsTheSameCellsEitherWay() {
        Document().AddStage();
        Document().SetCurrentChip(7);
        for (int stage = 0; stage < 2; ++stage) {
            MapView* view = OpenMap(stage);
            MapAction(main_->MapWindow(&Stage(stage)), "toolRectangle")->trigger();
            const QPoint from = stage == 0 ? CellCentre(view, 2, 1) : CellCentre(view, 4, 3);
            const QPoint to = stage == 0 ? CellCentre(view, 4, 3) : CellCentre(view, 2, 1);
            QTest::mousePress(view, Qt::LeftButton, {}, from);
            QTest::mouseMove(view, to);
            QCOMPARE(Stage(stage).GetMapChip(1, 3, 2), 0);  // shown, not put, while dragging
            QVERIFY(view->State().InDrag(1, 3, 2));
            QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        }
        QCOMPARE(Stage(0).Layer(1).Cells(), Stage(1).Layer(1).Cells());
        QCOMPARE(std::count(Stage(0).Layer(1).Cells().begin(), Stage(0).Layer(1).Cells().end(), 7), 9);
    }

    // R makes the left button draw rectangles. A right press during the left drag ends the drag
    // (EditMode 0), so the later releases put nothing and record no step.
    void secondButtonCancelsTheDrag() {
        MapView* view = OpenMap(0);
        QTest::keyClick(view, Qt::Key_R);
        QCOMPARE(view->LeftClick(), int(MapView::kRectangle));
        Document().SetCurrentChip(7);
        const auto before = Stage(0).Layer(1).Cells();
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(view, 1, 1));
        QTest::mouseMove(view, CellCentre(view, 3, 3));
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, CellCentre(view, 3, 3));
        QCOMPARE(view->EditMode(), 0);
        QTest::mouseRelease(view, Qt::RightButton, {}, CellCentre(view, 3, 3));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(view, 3, 3));
        QCOMPARE(Stage(0).Layer(1).Cells(), before);
        QCOMPARE(Document().UndoStack().count(), 0);
    }

    // The chip is set on the stage directly; a right click with the starting tool picks it up as
    // the current chip.
    void pickUpChangesTheCurrentChip() {
        MapView* view = OpenMap(0);
        Stage(0).SetMapChip(1, 4, 2, 33);
        QTest::mouseClick(view, Qt::RightButton, {}, CellCentre(view, 4, 2));
        QCOMPARE(Document().CurrentChip(), 33);
    }

    // The layer is 10 wide and its start is at (0,0). Shift+Right moves the chip at column 9
    // around to column 0 and the start to column 1, Shift+Down moves the chip from row 3 to row 4,
    // and an arrow without Shift leaves the layer alone.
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

    // The layer is widened before the window opens, so there is room to scroll. One wheel notch of
    // −120 moves the vertical bar by 96; with Shift the same notch moves the horizontal bar, and
    // the view's scrollX follows it.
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

    // The palette's menu action is checked while the palette is open and unchecked after it
    // closes. Left clicks choose chips and markers. Right clicks ask for a hit byte only once an
    // image with a hit file is set, and they ask as a popup, while a double click asks without
    // one. With layer 0 current, a right click only selects the chip.
    void paletteSelectsChipsAndMarkersAndOpensTheHitPopup() {
        main_->ShowPalette();
        FormMapChip* palette = main_->Palette();
        QVERIFY(main_->Action(QStringLiteral("マップチップ"))->isChecked());
        QTest::mouseClick(palette->Chips(), Qt::LeftButton, {}, palette->Chips()->ChipSquare(35).center());
        QCOMPARE(Document().CurrentChip(), 35);
        QTest::mouseClick(palette->Markers(), Qt::LeftButton, {}, palette->Markers()->ChipSquare(244).center());
        QCOMPARE(Document().CurrentChip(), 244);
        // The default image has no hit file: no popup.
        QTest::mouseClick(palette->Chips(), Qt::RightButton, {}, palette->Chips()->ChipSquare(0).center());
        QVERIFY(host_->hitRequests.empty());
        QVERIFY(Document().SetChipFile(1, WriteChipPicture("tiles.bmp").toStdString()));
        QTest::mouseClick(palette->Chips(), Qt::RightButton, {}, palette->Chips()->ChipSquare(1).center());
        QCOMPARE(host_->hitRequests.size(), size_t{1});
        QCOMPARE(host_->hitRequests[0].first, 1);
        QVERIFY(host_->hitRequests[0].second);
        QTest::mouseDClick(palette->Chips(), Qt::LeftButton, {}, palette->Chips()->ChipSquare(2).center());
        QVERIFY(!host_->hitRequests.back().second);
        palette->LayerSelector()->setCurrentIndex(0);
        QCOMPARE(Document().CurrentLayer(), 0);
        const size_t requests = host_->hitRequests.size();
        QTest::mouseClick(palette->Chips(), Qt::RightButton, {}, palette->Chips()->ChipSquare(3).center());
        QCOMPARE(host_->hitRequests.size(), requests);
        QCOMPARE(Document().CurrentChip(), 3);
        palette->close();
        QVERIFY(!main_->Action(QStringLiteral("マップチップ"))->isChecked());
    }

    // SetHit(0x25), binary 100101, shows bits 0 and 2 checked and bit 1 clear. Hit() changes only
    // on accept: after edits and a reject it still gives 0x25, and a later accept reads the edited
    // boxes, 0x25 − 0x20 + 0x10 + 224 = 245. The menu built for the same byte gives it back
    // through ByteOf.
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

    void selectCopyAndPasteIntoAnotherStage() {
        Document().AddStage();
        clsStage& first = Stage(0);
        // A 2 × 2 block at columns 2–3 and rows 1–2: 5 and 6 above, 7 and 241 below.
        for (const auto& [x, y, value] : {std::tuple{2, 1, 5}, {3, 1, 6}, {2, 2, 7}, {3, 2, 241}})
            first.SetMapChip(1, x, y, static_cast<uint8_t>(value));
        MapView* view = OpenMap(0);
        QTest::keyClick(view, Qt::Key_S);  // 左クリック › 選択
        // The selection is dragged from its lower right to its upper left and still comes out as
        // {2, 1, 3, 2}.
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(view, 3, 2));
        QTest::mouseMove(view, CellCentre(view, 2, 1));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(view, 2, 1));
        QCOMPARE(view->Selection(), (CellRect{2, 1, 3, 2}));
        const int steps = Document().UndoStack().count();
        QTest::keySequence(view, QKeySequence::Copy);
        QCOMPARE(Document().UndoStack().count(), steps);  // copying changes nothing

        MapView* other = OpenMap(1);
        QTest::mouseMove(other, CellCentre(other, 5, 4));
        // Paste enters a mode where the block follows the pointer. The click at (6,3) puts the
        // block's top left there, so 5 from (2,1) lands at (6,3) and 241 from (3,2) at (7,4), as
        // one step.
        QTest::keySequence(other, QKeySequence::Paste);
        QVERIFY(other->Pasting());
        QVERIFY(main_->StatusText().contains(QStringLiteral("ツール: 貼り付け")));
        QTest::mouseMove(other, CellCentre(other, 6, 3));
        QCOMPARE(Stage(1).GetMapChip(1, 6, 3), 0);  // shown, not yet put
        QTest::mouseClick(other, Qt::LeftButton, {}, CellCentre(other, 6, 3));
        QVERIFY(!other->Pasting());
        QCOMPARE(Stage(1).GetMapChip(1, 6, 3), 5);
        QCOMPARE(Stage(1).GetMapChip(1, 7, 4), 241);
        QCOMPARE(Document().UndoStack().count(), steps + 1);

        // Cut and Delete on the first stage's selection, one step each; Esc drops a paste.
        main_->ShowMapEdit(&first);
        // The first stage's window is brought back and focused, so the shortcuts reach its view.
        view->setFocus();
        QTest::keySequence(view, QKeySequence::Cut);
        QCOMPARE(first.GetMapChip(1, 3, 1), 0);
        QTest::keySequence(view, QKeySequence::Paste);
        QVERIFY(view->Pasting());
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->Pasting());
        // Esc left paste mode without putting anything, so the count is the paste plus the cut.
        QCOMPARE(Document().UndoStack().count(), steps + 2);
        main_->Action(QStringLiteral("元に戻す"))->trigger();
        QCOMPARE(first.GetMapChip(1, 3, 1), 6);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(first.GetMapChip(1, 2, 2), 0);
        // The undo took the cut back and Delete added a step, so the count is steps + 2 again.
        QCOMPARE(Document().UndoStack().count(), steps + 2);
    }

    // F selects the fill tool and 3 the upper layer. On the empty 10 × 7 upper layer the fill
    // covers all 70 cells in one step; on the middle layer it reaches 69, because the start cell
    // is kept.
    void fillAndLayerShortcuts() {
        MapView* view = OpenMap(0);
        Document().SetCurrentChip(9);
        QTest::keyClick(view, Qt::Key_F);  // 左クリック › 塗りつぶし
        QTest::keyClick(view, Qt::Key_3);  // the upper layer
        QCOMPARE(Document().CurrentLayer(), 2);
        QVERIFY(main_->StatusText().contains(QStringLiteral("レイヤー: 上層  ツール: 塗りつぶし")));
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(view, 4, 4));
        QCOMPARE(std::count(Stage(0).Layer(2).Cells().begin(), Stage(0).Layer(2).Cells().end(), 9), 70);
        QCOMPARE(Document().UndoStack().count(), 1);
        QTest::keyClick(view, Qt::Key_2);
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(view, 4, 4));
        QCOMPARE(Stage(0).GetMapChip(1, 0, 0), 240);  // the start is left
        QCOMPARE(std::count(Stage(0).Layer(1).Cells().begin(), Stage(0).Layer(1).Cells().end(), 9), 69);
        QVERIFY(Document().IsModified());
    }

    // Ctrl+Plus goes to 150 %, Ctrl+0 back to 100 % and zoomOut to 75 %. With the view scrolled to
    // 200, the Control wheel notches stop at 400 %, where a cell is 128 pixels. Mapping the
    // pointer back through CellAt must still give (12, 5), and the bar's maximum is 100 × 128
    // minus the view width.
    void zoomKeepsTheCellUnderThePointer() {
        Document().ResizeLayer(Stage(0), 1, 100, 60, false);
        MapView* view = OpenMap(0);
        FormMap* map = main_->MapWindow(&Stage(0));
        QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QCOMPARE(view->Zoom(), 150);
        QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(view->Zoom(), 100);
        MapAction(map, "zoomOut")->trigger();
        QCOMPARE(view->Zoom(), 75);
        MapAction(map, "zoomReset")->trigger();
        map->HorizontalBar()->setValue(200);
        const QPoint pointer = CellCentre(view, 12, 5);
        for (int notch = 0; notch < 6; ++notch) {  // up to 400 %, and no further
            QWheelEvent in(pointer, view->mapToGlobal(pointer), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                           Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view, &in);
        }
        QCOMPARE(view->Zoom(), 400);
        QCOMPARE(view->State().cellSize, 128);
        int column = 0, row = 0;
        MapRenderer::CellAt(Stage(0), 1, view->State(), pointer.x(), pointer.y(), &column, &row);
        QCOMPARE(column, 12);
        QCOMPARE(row, 5);
        QCOMPARE(map->HorizontalBar()->maximum(), 100 * 128 - view->width());
        MapAction(map, "grid")->trigger();
        QVERIFY(view->State().grid);
    }

    // The status line names the cell, the chip under the pointer, the current chip, the layer, the
    // tool, the layer size and the zoom. Column 12 lies past the 10-wide layer, so it reads as out
    // of range.
    void statusBarNamesTheCellUnderThePointer() {
        Stage(0).SetMapChip(1, 2, 1, 17);
        MapView* view = OpenMap(0);
        Document().SetCurrentChip(33);
        QTest::mouseMove(view, CellCentre(view, 2, 1));
        QCOMPARE(main_->StatusText(),
                 QStringLiteral("セル: (2, 1)  チップ: 17  現在のチップ: 33  レイヤー: 中層  ツール: 描画/スポイト  大きさ: 10×7  倍率: 100%"));
        QTest::mouseMove(view, CellCentre(view, 12, 1));
        QVERIFY(main_->StatusText().startsWith(QStringLiteral("セル: 範囲外")));
    }

    // The first answer holds a character that titles refuse: the message names it in 「」 and the
    // prompt comes again, taking the second answer as one step. The second time only the refused
    // text is queued, so the prompt asked again gets its default back and the title stays.
    void refusedCharacterIsNamedAndOfferedAgain() {
        OpenMap(0);
        FormMap* map = main_->MapWindow(&Stage(0));
        host_->answers = {QStringLiteral("ほ😀ぶん"), QStringLiteral("ほぶん〜")};
        map->AskTitle();
        QCOMPARE(host_->messages.size(), 1);
        QVERIFY(host_->messages[0].startsWith(QStringLiteral("「😀」")));
        QCOMPARE(host_->prompts.size(), 2);
        QCOMPARE(Stage(0).GetTitle(), std::string("ほぶん～"));  // as it reads back
        QCOMPARE(map->windowTitle(), QStringLiteral("ほぶん～"));
        QCOMPARE(Document().UndoStack().count(), 1);
        // Given up: the refused text offered back and cancelled leaves the title.
        host_->answers = {QStringLiteral("😀")};
        map->AskTitle();
        QCOMPARE(Stage(0).GetTitle(), std::string("ほぶん～"));
    }

    void resizeQuestionSaysWhatCancelDoes() {
        OpenMap(0);
        // Width 20 and height 9 are given, and the keep-or-clear choice is answered with false.
        // The question must name its options, and the new width is applied.
        host_->answers = {QStringLiteral("20"), QStringLiteral("9")};
        host_->yes = false;
        main_->MapWindow(&Stage(0))->AskSize();
        QVERIFY(host_->questions.last().startsWith(QStringLiteral("現状維持？|OK")));
        QVERIFY(host_->questions.last().contains(QStringLiteral("空にする")));
        QCOMPARE(Stage(0).GetWidth(1), 20);
    }

    // The stack is marked clean after the image change, so the modified flag reflects only the hit
    // edit. The right click on chip 4 writes 0x25 into byte 4 of the hit file as one step. Closing
    // with kCancel is refused after asking, and undo writes the chip's earlier byte back.
    void hitEditsAreUndoableAndAskBeforeQuitting() {
        QVERIFY(Document().SetChipFile(1, WriteChipPicture("tiles.bmp").toStdString()));
        Document().UndoStack().setClean();
        main_->ShowPalette();
        host_->chosenHit = 0x25;
        const int steps = Document().UndoStack().count();
        QTest::mouseClick(main_->Palette()->Chips(), Qt::RightButton, {}, main_->Palette()->Chips()->ChipSquare(4).center());
        QCOMPARE(Document().UndoStack().count(), steps + 1);
        QVERIFY(Document().IsModified());
        const auto hitByte = [this] { return hit_file::Read(Document().File().HitFilePath())[4]; };
        QCOMPARE(hitByte(), 0x25);
        host_->saveAnswer = FormsHost::SaveAnswer::kCancel;
        QVERIFY(!main_->close());
        QCOMPARE(host_->questions.last(), QStringLiteral("変更を保存しますか？"));
        main_->Action(QStringLiteral("元に戻す"))->trigger();
        QCOMPARE(hitByte(), 16);  // the default of chip 4
    }

    // Saving under the queued name last and starting up with it reopens both stages with a map
    // window and asks no project question. Starting with a name that has no file asks once.
    // last.hzd is removed so that later tests listing the data folder do not see it.
    void startOpensTheLastProjectOrAsks() {
        host_->answers = {QStringLiteral("last")};
        Document().AddStage();
        QVERIFY(Document().Save());
        main_->NewFile();
        main_->StartUp(QStringLiteral("last"));
        QCOMPARE(Document().File().GetFileName(), std::string("last"));
        QCOMPARE(Document().File().GetStageCount(), 2);
        QVERIFY(main_->MapWindow(&Stage(0)));
        QVERIFY(main_->StatusText().contains(QStringLiteral("大きさ: 10×7")));
        QCOMPARE(host_->projectChoices, 0);
        main_->CloseAllForms();
        main_->StartUp(QStringLiteral("gone"));
        QCOMPARE(host_->projectChoices, 1);
        QFile::remove(DataFile("last.hzd"));
    }

    // On a 200 × 100 layer, a click three pixels inside the whole view's lower right corner
    // centres the map near the layer's end, where both bars stop at their maximum.
    void wholeViewClickShowsThatPlace() {
        Document().ResizeLayer(Stage(0), 1, 200, 100, false);
        OpenMap(0);
        FormMap* map = main_->MapWindow(&Stage(0));
        FormWholeView whole(Document().File(), Stage(0));
        whole.resize(1000, 500);
        QObject::connect(&whole, &FormWholeView::cellClicked, map, &FormMap::CentreOn);
        QTest::mouseClick(&whole, Qt::LeftButton, {}, QPoint(whole.width() - 3, whole.height() - 3));
        QCOMPARE(map->HorizontalBar()->value(), map->HorizontalBar()->maximum());
        QCOMPARE(map->VerticalBar()->value(), map->VerticalBar()->maximum());
    }

    // Two empty project files are created. Making row 0 current without selecting it and accepting
    // opens nothing and leaves the dialog result 0. Once b's item, listed as b -, is current and
    // selected, accept opens b. Both files are removed afterwards for the tests that list the
    // folder.
    void openWithNothingSelectedOpensNothing() {
        for (const char* name : {"a.hzd", "b.hzd"}) {
            QFile file(DataFile(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FormLoad dialog(Document());
        dialog.show();
        dialog.List()->setFocus();
        dialog.List()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        dialog.accept();
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(Document().File().GetFileName(), std::string());
        const QList<QListWidgetItem*> b = dialog.List()->findItems(QStringLiteral("b - "), Qt::MatchStartsWith);
        QCOMPARE(b.size(), 1);
        dialog.List()->setCurrentItem(b.first());
        dialog.accept();
        QCOMPARE(Document().File().GetFileName(), std::string("b"));
        for (const char* name : {"a.hzd", "b.hzd"}) QFile::remove(DataFile(name));
    }

    // Skipped where Qt's Japanese translation file is missing; otherwise installing it must give
    // the standard buttons Japanese texts.
    void qtOwnTextsAreJapanese() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm"))
            QSKIP("Qt's Japanese translations are not installed");
        InstallJapaneseQtTexts(*qApp);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QVERIFY(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")));
        QVERIFY(box.button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));
    }

    // One Control wheel notch zooms the chip list to 150 %, growing a chip square from 32 to 48
    // pixels, and a click at the new position still hits chip 35. The reset action returns the
    // square to 32.
    void paletteZoomsWithTheWheelAndKeys() {
        main_->ShowPalette();
        FormMapChip* palette = main_->Palette();
        QWheelEvent in(QPointF(10, 10), palette->Chips()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(palette->Chips(), &in);
        QCOMPARE(palette->Zoom(), 150);
        QCOMPARE(palette->Chips()->ChipSquare(35).size(), QSize(48, 48));
        QTest::mouseClick(palette->Chips(), Qt::LeftButton, {}, palette->Chips()->ChipSquare(35).center());
        QCOMPARE(Document().CurrentChip(), 35);
        palette->findChild<QAction*>(QStringLiteral("paletteZoomReset"))->trigger();
        QCOMPARE(palette->Chips()->ChipSquare(35).size(), QSize(32, 32));
    }

    // The cell size is the smaller of width/columns and height/rows, rounded down, and no case
    // here goes above 32. 1000/255 = 3 against 700/10 = 70 gives 3; 700/255 gives 2; 200/100 gives
    // 2; 1920/10 and 1080/7 both exceed 32, giving 32.
    void wholeViewFitsTheLayer() {
        QCOMPARE(FormWholeView::CellSize(1920, 1080, 10, 7), 32);
        QCOMPARE(FormWholeView::CellSize(1000, 700, 255, 10), 3);
        QCOMPARE(FormWholeView::CellSize(1000, 700, 255, 255), 2);
        QCOMPARE(FormWholeView::CellSize(1000, 200, 20, 100), 2);
    }

    // The list starts with one stage selected, and Return opens its map. Deleting the only stage
    // asks nothing and keeps it. Rows read number:title, and moving はじめ down and then up returns
    // it to row 1; the next move down takes the selection with it.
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
        QCOMPARE(host_->questions.last(), QStringLiteral("削除したステージは「元に戻す」(Ctrl+Z)で戻せます。\n削除しますか？"));
        QCOMPARE(list->List()->count(), 3);
        main_->ShowMapEdit(&Stage(1));
        host_->yes = true;
        // After the declined question keeps three stages, the moved stage gets its map opened and
        // is deleted. The third stage moves up as 2:, and only stage 0's map window remains.
        list->Button(QStringLiteral("削除"))->click();
        QCOMPARE(list->List()->count(), 2);
        QCOMPARE(list->List()->item(1)->text(), QStringLiteral("2:"));
        QCoreApplication::processEvents();
        QCOMPARE(main_->Area()->subWindowList().size(), 1);  // the removed stage's map window closed
        SaveShot(main_.get(), "stage_list.png");
    }

    // Prompt adds the accepted range for entries that have one, such as REST, and adds none for
    // TITL. Editing entry 4 with nothing queued keeps the default 4 and records no step. 7 then
    // shows in the list, and a refused character for entry 1 gives one message and leaves the
    // entry empty.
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

    // A file that is not a container is still listed, with an empty title, and the saved project
    // shows its TITL; the rows are foreign, then mine. The count of 2 depends on earlier tests
    // having removed the project files they saved.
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

    // The added stage makes the document modified. kCancel keeps both stages, kDiscard starts anew
    // with one, and a new unchanged file asks nothing.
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

    // A shell script in the program folder, named as the game, records its working folder and each
    // argument on its own line. It writes a .part file and then renames it, so the record appears
    // only when complete and the polling check never reads it half written.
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
        // A name with a space and quotes shows that the arguments arrive unsplit and with the
        // quotes kept.
        host_->answers = {QStringLiteral("my \"best\" stages")};
        main_->TestPlay(&Stage(1));
        QCOMPARE(host_->questions.first(), QStringLiteral("ステージをセーブした後テストプレイを始めます。"));
        // The game runs apart from the test, so the record is polled for up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 5000);
        // The working folder is compared in canonical form, since the path the script prints can
        // differ from dataDir_.path() through symbolic links.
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
        // A 512 × 480 picture filled red; the next line blackens the first 32 pixels of each of
        // the first 32 rows.
        std::vector<uint32_t> red(512 * 480, 0xFFE01010u);
        for (int y = 0; y < 32; ++y) std::fill_n(red.begin() + y * 512, 32, 0xFF000000u);  // chip 0 stays empty
        SaveBmp(red.data(), 512, 480, 512 * 4, DataFile("red.bmp").toStdString());
        main_->ShowPalette();
        host_->image = QStringLiteral("red.bmp");
        // The palette's load button asks ChooseImage, which returns red.bmp as set in image,
        // making it the chip file of layer 1.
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
        // A press at (0,6) and a release at (9,6) with no move between fill the bottom row of the
        // 10 × 7 layer with chip 1. Then chip 241 goes to (5,5) and the start chip 240 to (2,5).
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(view, 0, 6));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(view, 9, 6));
        Document().SetCurrentChip(241);
        view->SetLeftClick(MapView::kDraw);
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(view, 5, 5));
        Document().SetCurrentChip(240);
        QTest::mouseClick(view, Qt::LeftButton, {}, CellCentre(view, 2, 5));
        host_->answers = {QStringLiteral("e2e stages")};
        // Saved under the queued name; the .hzs the save writes is then copied to the folder
        // HZ_E2E_OUT names.
        QVERIFY(Document().Save());
        QVERIFY(QFile::copy(DataFile("e2e stages.hzs"), QDir(out).filePath("e2e stages.hzs")));
    }

    // Stage 2 of our own first collection, as an author sees it: the grid
    // on, a block being pasted, at 100 % and at 400 %.
    void screenshotsOfOurOwnStage() {
        // Skipped unless screenshots are asked for and the built project exists; the project is
        // then copied into the data folder.
        if (qEnvironmentVariable("HZ_SCREENSHOT_DIR").isEmpty()) QSKIP("HZ_SCREENSHOT_DIR is not set");
        QFile project(QStringLiteral(HZ_BUILT_GAME_DIR "/0.hzd"));
        if (!project.open(QIODevice::ReadOnly)) QSKIP("the collections are not built");
        const QByteArray bytes = project.readAll();
        QFile copy(DataFile("0.hzd"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();
        // The chip images the project names, from the copies it carries.
        const ChunkIndex chunks(reinterpret_cast<const uint8_t*>(bytes.constData()) + ChunkFile::kHeaderSize,
                                static_cast<uint32_t>(bytes.size() - ChunkFile::kHeaderSize));
        for (const auto& [nameKey, dataKey] : {std::pair{MakeChunkKey("MCF0"), MakeChunkKey("MCD0")},
                                               {MakeChunkKey("MCF1"), MakeChunkKey("MCD1")},
                                               {MakeChunkKey("MCF2"), MakeChunkKey("MCD2")}}) {
            const ChunkIndex::Data data = chunks.Find(dataKey);
            QFile image(DataFile(QString::fromStdString(chunks.Find(nameKey).Text())));
            QVERIFY(image.open(QIODevice::WriteOnly));
            image.write(reinterpret_cast<const char*>(data.bytes), data.size);
        }
        Document().Open("0");
        main_->resize(1280, 800);
        MapView* view = OpenMap(1);
        FormMap* map = main_->MapWindow(&Stage(1));
        map->parentWidget()->resize(1000, 560);
        main_->ShowPalette();
        main_->Palette()->move(main_->width() - 200, 60);
        QCoreApplication::processEvents();
        const clsMapData& middle = Stage(1).Layer(1);
        map->CentreOn(middle.StartX() + 6, middle.StartY() - 2);
        // The palette took the focus: back to the map, as a click there does.
        QApplication::setActiveWindow(main_.get());
        view->setFocus();
        // S switches the left button to selection before the drag. Copy and then paste leave the
        // block following the pointer for both shots.
        QTest::keyClick(view, Qt::Key_G);
        QTest::keyClick(view, Qt::Key_S);
        QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(view, middle.StartX() + 1, middle.StartY() + 1));
        QTest::mouseRelease(view, Qt::LeftButton, {}, CellCentre(view, middle.StartX() + 3, middle.StartY() + 2));
        QTest::keySequence(view, QKeySequence::Copy);
        QTest::keySequence(view, QKeySequence::Paste);
        QTest::mouseMove(view, CellCentre(view, middle.StartX() + 5, middle.StartY() - 3));
        QVERIFY(view->Pasting());
        QVERIFY(main_->StatusText().contains(QStringLiteral("倍率: 100%")));
        SaveShot(main_.get(), "own_stage_100.png");
        // ZoomTo(400) and a new centre show the same paste at four times the size; the status line
        // confirms each zoom.
        map->ZoomTo(400);
        map->CentreOn(middle.StartX() + 2, middle.StartY() - 1);
        QTest::mouseMove(view, CellCentre(view, middle.StartX() + 2, middle.StartY() - 2));
        QVERIFY(view->Pasting());
        QVERIFY(main_->StatusText().contains(QStringLiteral("倍率: 400%")));
        SaveShot(main_.get(), "own_stage_400.png");
    }

    // Builds a sample stage on a 30 × 10 layer. Rows 7 to 9 get chip 2 where x % 7 == 3 and
    // otherwise 1, 17 or 33 by x % 3, so x = 0 gives 1, 1 gives 17, 2 gives 33 and 3 gives 2. The
    // start goes at (3,6) and chips 241 to 255 run along row 5 from column 5. The main window, the
    // palette and the hit dialog are then captured.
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
        // The map window takes its title from the stage title.
        QVERIFY(main_->MapWindow(&stage)->windowTitle() == QStringLiteral("見本のステージ"));
    }
};

QTEST_MAIN(EditorWidgetsTest)
#include "EditorWidgets_test.moc"
