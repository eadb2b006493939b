/*
 * Builds the map window of one stage: a button row, a MapView, two scroll bars and a popup menu
 * whose actions also act as window-wide shortcuts. The scroll bars are the single source of the
 * scroll position: every change, whether from the user, from the view's scrollRequested or from a
 * zoom, goes through their values and then into MapView::SetScroll. Document signals are shared by
 * every map window, so each handler first checks that the changed stage is this window's stage.
 * SetScrollMaxima must run whenever the cell size, the view size or the middle layer's size
 * changes.
 */
#include "tools/editor/forms/FormMap.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/FormsHost.h"
#include "tools/editor/forms/MapView.h"
#include "tools/editor/forms/StoredTextPrompt.h"
#include "tools/editor/model/Zoom.h"

FormMap::FormMap(EditorDocument& document, FormsHost& host, clsStage& stage, QWidget* parent)
    : QWidget(parent), document_(document), host_(host), stage_(stage) {
    const QString captions[] = {QStringLiteral("マップチップ"), QStringLiteral("タイトル"), QStringLiteral("サイズ変更"),
                                QStringLiteral("その他")};
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    QPushButton* button[4];
    for (int i = 0; i < 4; ++i) {
        button[i] = new QPushButton(captions[i], this);
        button[i]->setMinimumWidth(0);
        // The buttons share the width in proportion to their captions.
        buttons->addWidget(button[i], static_cast<int>(captions[i].size()));
    }
    otherButton_ = button[3];
    view_ = new MapView(document, stage, this);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    // A page step of 16 moves one page per click on the bar's track.
    horizontal_->setPageStep(16);
    vertical_->setPageStep(16);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addLayout(buttons, 0, 0, 1, 2);
    grid->addWidget(view_, 1, 0);
    grid->addWidget(vertical_, 1, 1);
    grid->addWidget(horizontal_, 2, 0);
    BuildMenu();

    connect(button[0], &QPushButton::clicked, this, &FormMap::chipPaletteRequested);
    connect(button[1], &QPushButton::clicked, this, &FormMap::AskTitle);
    connect(button[2], &QPushButton::clicked, this, &FormMap::AskSize);
    connect(button[3], &QPushButton::clicked, this, &FormMap::ShowMenu);
    // Both bars feed one lambda so the view always receives the pair of values together.
    const auto scrolled = [this] { view_->SetScroll(horizontal_->value(), vertical_->value()); };
    connect(horizontal_, &QScrollBar::valueChanged, this, scrolled);
    connect(vertical_, &QScrollBar::valueChanged, this, scrolled);
    // The view only asks; setting the bar values clamps them to the bar ranges and then reaches
    // the view through valueChanged.
    connect(view_, &MapView::scrollRequested, this, [this](int dx, int dy) {
        horizontal_->setValue(horizontal_->value() + dx);
        vertical_->setValue(vertical_->value() + dy);
    });
    // Only this window's stage is repainted; other map windows ignore the signal.
    connect(&document, &EditorDocument::cellsChanged, this, [this](clsStage* changed) {
        if (changed == &stage_) view_->update();
    });
    connect(&document, &EditorDocument::layerSizeChanged, this, [this](clsStage* changed) {
        if (changed == &stage_) SetScrollMaxima();
    });
    connect(&document, &EditorDocument::stageTitleChanged, this, [this](clsStage* changed) {
        if (changed == &stage_) UpdateCaption();
    });
    // A new chip image can change how any stage looks, so this repaint is not filtered by stage.
    connect(&document, &EditorDocument::chipImageChanged, view_, qOverload<>(&QWidget::update));
    // The maxima are set first because the new cell size changes the scroll range; otherwise the
    // bars would clamp the new position to the old range. SetScroll is called again because a
    // value that does not change emits no valueChanged.
    connect(view_, &MapView::zoomChanged, this, [this](int x, int y) {
        SetScrollMaxima();
        horizontal_->setValue(x);
        vertical_->setValue(y);
        view_->SetScroll(horizontal_->value(), vertical_->value());
    });
    UpdateCaption();
    resize(480, 360);
}

// The action is added to this widget as well as the menu, which lets its shortcut fire while the
// menu is closed, as long as focus is inside this window.
QAction* FormMap::AddItem(QMenu* menu, const char* caption, const char* name, const QList<QKeySequence>& keys) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    menu->addAction(action);
    return action;
}

void FormMap::BuildMenu() {
    menu_ = new QMenu(this);
    AddShiftItems();
    menu_->addSeparator();
    for (int layer = 0; layer < 3; ++layer) {
        // The layer visibility items have no shortcut and no object name; their check marks are
        // refreshed from the view state each time the menu opens.
        layerActions_[layer] = menu_->addAction(QString::fromUtf8(clsStage::kLayerNames[layer]), this, [this, layer](bool on) {
            view_->State().visible[layer] = on;
            view_->update();
        });
        layerActions_[layer]->setCheckable(true);
    }
    menu_->addSeparator();
    AddToolItems();
    AddLayerItems();
    menu_->addSeparator();
    AddClipboardItems();
    menu_->addSeparator();
    AddViewItems();
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("全体像"), this, [this] { emit wholeViewRequested(&stage_); });
    menu_->addAction(QStringLiteral("テストプレイ"), this, [this] { emit testPlayRequested(&stage_); });
}

void FormMap::AddShiftItems() {
    const struct {
        const char* caption;
        int dx, dy;
    } shifts[] = {{"右シフト", 1, 0}, {"左シフト", -1, 0}, {"上シフト", 0, -1}, {"下シフト", 0, 1}};
    for (const auto& shift : shifts) {
        // The shift is captured by value, so each lambda keeps its own dx and dy, and it always
        // shifts the document's current layer.
        menu_->addAction(QString::fromUtf8(shift.caption), this, [this, shift] {
            document_.ShiftLayer(stage_, document_.CurrentLayer(), shift.dx, shift.dy);
        });
    }
}

void FormMap::AddToolItems() {
    const struct {
        const char* caption;
        const char* name;
        Qt::Key key;
        int tool;
    } left[] = {{"描画", "toolDraw", Qt::Key_D, MapView::kDraw},
                {"四角", "toolRectangle", Qt::Key_R, MapView::kRectangle},
                {"選択", "toolSelect", Qt::Key_S, MapView::kSelect},
                {"塗りつぶし", "toolFill", Qt::Key_F, MapView::kFill}},
      right[] = {{"スポイト", "toolPickUp", Qt::Key_I, MapView::kPickUp}, {"消去", "toolErase", Qt::Key_E, MapView::kErase}};
    // Each tool set becomes an exclusive group in its own submenu; the first tool of each set
    // starts checked, and choosing one hands its tool number to the given MapView setter.
    const auto addTools = [this](const QString& title, const auto& tools, void (MapView::*set)(int)) {
        QMenu* sub = menu_->addMenu(title);
        auto* group = new QActionGroup(sub);
        for (const auto& tool : tools) {
            QAction* action = AddItem(sub, tool.caption, tool.name, {QKeySequence(tool.key)});
            action->setCheckable(true);
            action->setChecked(&tool == &tools[0]);
            group->addAction(action);
            // The tool number is copied into the lambda so it does not depend on the local table
            // outliving the constructor.
            connect(action, &QAction::triggered, this, [this, set, tool = tool.tool] { (view_->*set)(tool); });
        }
    };
    addTools(QStringLiteral("左クリック"), left, &MapView::SetLeftClick);
    addTools(QStringLiteral("右クリック"), right, &MapView::SetRightClick);
}

void FormMap::AddLayerItems() {
    QMenu* sub = menu_->addMenu(QStringLiteral("編集する層"));
    auto* group = new QActionGroup(sub);
    const char* names[] = {"editLayer0", "editLayer1", "editLayer2"};
    const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (int layer = 0; layer < 3; ++layer) {
        QAction* action = AddItem(sub, clsStage::kLayerNames[layer], names[layer], {QKeySequence(keys[layer])});
        action->setCheckable(true);
        action->setChecked(layer == document_.CurrentLayer());
        group->addAction(action);
        // Choosing a layer here only changes the document; the check mark follows from the
        // document's signal below.
        connect(action, &QAction::triggered, this, [this, layer] { document_.SetCurrentLayer(layer); });
        editLayerActions_[layer] = action;
    }
    // This keeps the check in step when another window changes the current layer; the exclusive
    // group unchecks the other layers.
    connect(&document_, &EditorDocument::currentLayerChanged, this, [this](int layer) { editLayerActions_[layer]->setChecked(true); });
}

void FormMap::AddClipboardItems() {
    connect(AddItem(menu_, "切り取り", "cut", {QKeySequence::Cut}), &QAction::triggered, view_, &MapView::Cut);
    connect(AddItem(menu_, "コピー", "copy", {QKeySequence::Copy}), &QAction::triggered, view_, &MapView::Copy);
    connect(AddItem(menu_, "貼り付け", "paste", {QKeySequence::Paste}), &QAction::triggered, view_, &MapView::StartPaste);
    connect(AddItem(menu_, "削除", "delete", {QKeySequence::Delete}), &QAction::triggered, view_, &MapView::Delete);
}

void FormMap::AddViewItems() {
    connect(AddItem(menu_, "拡大", "zoomIn", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
            &QAction::triggered, this, [this] { ZoomBy(1); });
    connect(AddItem(menu_, "縮小", "zoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}), &QAction::triggered, this,
            [this] { ZoomBy(-1); });
    connect(AddItem(menu_, "等倍", "zoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}), &QAction::triggered, this,
            [this] { ZoomTo(zoom::kDefault); });
    QAction* grid = AddItem(menu_, "グリッド", "grid", {QKeySequence(Qt::Key_G)});
    grid->setCheckable(true);
    connect(grid, &QAction::toggled, view_, &MapView::SetGrid);
}

void FormMap::ZoomBy(int direction) { ZoomTo(zoom::Step(view_->Zoom(), direction)); }

// Zooming from the menu keeps the centre of the view fixed.
void FormMap::ZoomTo(int percent) { view_->SetZoom(percent, view_->rect().center()); }

// The target is the cell's centre minus half the view. With 32-pixel cells and a 400-pixel-wide
// view, column 5 gives 5*32+16-200 = -24, which the bar clamps to 0.
void FormMap::CentreOn(int column, int row) {
    const int cell = view_->State().cellSize;
    horizontal_->setValue(column * cell + cell / 2 - view_->width() / 2);
    vertical_->setValue(row * cell + cell / 2 - view_->height() / 2);
}

// Visibility can be changed in the view state outside the menu, so the check marks are read back
// before it shows; the menu opens just below the "その他" button.
void FormMap::ShowMenu() {
    for (int layer = 0; layer < 3; ++layer) layerActions_[layer]->setChecked(view_->State().visible[layer]);
    menu_->popup(otherButton_->mapToGlobal(QPoint(0, otherButton_->height())));
}

void FormMap::UpdateCaption() { setWindowTitle(QString::fromStdString(stage_.GetTitle())); }

void FormMap::AskTitle() {
    // The title stores line breaks as the two characters backslash and n; they become real line
    // breaks for the multi-line box and are turned back before saving.
    const QString current = QString::fromStdString(stage_.GetTitle()).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    AskStoredText(host_, QStringLiteral("ステージ名を入力してください。"), QStringLiteral("ほぶんさん"), current, true,
                  clsStageFile::kMaxTitleBytes, [this](const QString& answer) {
                      return document_.SetStageTitle(stage_, QString(answer).replace('\n', QStringLiteral("\\n")).toStdString());
                  });
}

void FormMap::AskSize() {
    const int layer = document_.CurrentLayer();
    // A non-number reads as 0 and is raised to the minimum by the clamp below; for example an
    // empty width becomes 10 and 300 becomes 255.
    const int width = host_.AskText(QStringLiteral("幅？(10～255)"), QString(), QString::number(stage_.GetWidth(layer)), false).toInt();
    const int height = host_.AskText(QStringLiteral("高さ？(7～255)"), QString(), QString::number(stage_.GetHeight(layer)), false).toInt();
    // Cancel clears the layer: the buttons say so.
    const bool keep = host_.AskChoice(QStringLiteral("現状維持？"), QStringLiteral("OK (今の内容を残す)"),
                                      QStringLiteral("キャンセル (層を空にする)"));
    document_.ResizeLayer(stage_, layer, std::clamp(width, 10, 255), std::clamp(height, 7, 255), keep);
    SetScrollMaxima();
    view_->update();
}

// The range is taken from layer 1's size whatever layer is current. For example, with 16-pixel
// cells, 100 columns and a 480-pixel view, the maximum is 1600-480 = 1120; a map narrower than the
// view gives 0.
void FormMap::SetScrollMaxima() {
    const int cell = view_->State().cellSize;
    horizontal_->setMaximum(std::max(0, cell * stage_.GetWidth(1) - view_->width()));
    vertical_->setMaximum(std::max(0, cell * stage_.GetHeight(1) - view_->height()));
    view_->SetScroll(horizontal_->value(), vertical_->value());
}

// The visible area changed, so the scroll range is recomputed after the base class handles the
// resize.
void FormMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetScrollMaxima();
}
