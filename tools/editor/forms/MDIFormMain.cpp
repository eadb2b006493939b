#include "tools/editor/forms/MDIFormMain.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <tuple>

#include "data/DataFolders.h"
#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/FormMap.h"
#include "tools/editor/forms/FormMapChip.h"
#include "tools/editor/forms/FormStageInfo.h"
#include "tools/editor/forms/FormStageList.h"
#include "tools/editor/forms/FormWholeView.h"
#include "tools/editor/forms/FormsHost.h"
#include "tools/editor/forms/MapView.h"

MDIFormMain::MDIFormMain(FormsHost& host, std::string programFolder, QWidget* parent)
    : QMainWindow(parent), host_(host) {
    host.SetDialogParent(this);
    document_ = std::make_unique<EditorDocument>(host, std::move(programFolder));
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(128, 128, 128));
    setCentralWidget(area_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("mapStatus"));
    statusBar()->addWidget(status_, 1);
    BuildMenus();
    connect(area_, &QMdiArea::subWindowActivated, this, &MDIFormMain::UpdateStatus);
    for (auto signal : {&EditorDocument::currentChipChanged, &EditorDocument::currentLayerChanged})
        connect(document_.get(), signal, this, &MDIFormMain::UpdateStatus);
    for (auto signal : {&EditorDocument::cellsChanged, &EditorDocument::layerSizeChanged})
        connect(document_.get(), signal, this, &MDIFormMain::UpdateStatus);
    UpdateStatus();
    connect(document_.get(), &EditorDocument::stageRemoved, this, [this](clsStage* stage) {
        if (FormMap* map = MapWindow(stage)) map->parentWidget()->close();
    });
    resize(1024, 720);
}

MDIFormMain::~MDIFormMain() {
    // The windows refer to the document: they go first.
    delete palette_;
    delete area_;
}

void MDIFormMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
    file->addAction(QStringLiteral("新規作成"), QKeySequence::New, this, &MDIFormMain::NewFile);
    file->addAction(QStringLiteral("開く"), QKeySequence::Open, this, &MDIFormMain::OpenFile);
    file->addAction(QStringLiteral("保存"), QKeySequence::Save, this, [this] { document_->Save(); });
    file->addAction(QStringLiteral("終了"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集"));
    QAction* undo = document_->UndoStack().createUndoAction(this, QStringLiteral("元に戻す"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = document_->UndoStack().createRedoAction(this, QStringLiteral("やり直し"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The items keep their plain captions rather than naming the step.
    connect(undo, &QAction::changed, undo, [undo] {
        if (undo->text() != QStringLiteral("元に戻す")) undo->setText(QStringLiteral("元に戻す"));
    });
    connect(redo, &QAction::changed, redo, [redo] {
        if (redo->text() != QStringLiteral("やり直し")) redo->setText(QStringLiteral("やり直し"));
    });
    edit->addAction(undo);
    edit->addAction(redo);

    viewMenu_ = menuBar()->addMenu(QStringLiteral("表示"));
    const std::tuple<const char*, Qt::Key, void (MDIFormMain::*)(bool)> views[] = {
        {"全般設定", Qt::Key_1, &MDIFormMain::ShowStageInfo},
        {"ステージ", Qt::Key_2, &MDIFormMain::ShowStageList},
        {"マップチップ", Qt::Key_3, &MDIFormMain::SetPaletteShown},
    };
    for (const auto& [caption, key, show] : views) {
        QAction* action = viewMenu_->addAction(QString::fromUtf8(caption));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, show);
    }
    viewMenu_->addSeparator();
    connect(viewMenu_, &QMenu::aboutToShow, this, &MDIFormMain::FillWindowMenu);

    QMenu* options = menuBar()->addMenu(QStringLiteral("オプション"));
    options->addAction(QStringLiteral("テストプレイ時当たり判定を表示"))->setCheckable(true);
}

QAction* MDIFormMain::Action(const QString& caption) const {
    for (QAction* menu : menuBar()->actions())
        for (QAction* action : menu->menu()->actions())
            if (action->text() == caption) return action;
    return nullptr;
}

void MDIFormMain::FillWindowMenu() {
    qDeleteAll(windowActions_);
    windowActions_.clear();
    for (QMdiSubWindow* window : area_->subWindowList()) {
        QAction* action = viewMenu_->addAction(window->windowTitle().isEmpty() ? QStringLiteral("(無題)") : window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == area_->activeSubWindow());
        connect(action, &QAction::triggered, area_, [this, window] { area_->setActiveSubWindow(window); });
        windowActions_ << action;
    }
}

QMdiSubWindow* MDIFormMain::AddSubWindow(QWidget* form) {
    QMdiSubWindow* window = area_->addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(form->size());
    window->show();
    return window;
}

FormStageList* MDIFormMain::StageList() const { return stageList_; }
FormStageInfo* MDIFormMain::StageInfo() const { return stageInfo_; }
FormMapChip* MDIFormMain::Palette() const { return palette_; }

FormMap* MDIFormMain::MapWindow(const clsStage* stage) const {
    for (QMdiSubWindow* window : area_->subWindowList()) {
        auto* map = qobject_cast<FormMap*>(window->widget());
        if (map && &map->StageData() == stage) return map;
    }
    return nullptr;
}

void MDIFormMain::ShowMapEdit(clsStage* stage) {
    if (FormMap* existing = MapWindow(stage)) {
        area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(existing->parentWidget()));
        return;
    }
    auto* map = new FormMap(*document_, host_, *stage);
    connect(map, &FormMap::chipPaletteRequested, this, &MDIFormMain::ShowPalette);
    connect(map, &FormMap::wholeViewRequested, this, &MDIFormMain::ShowWholeView);
    connect(map, &FormMap::testPlayRequested, this, &MDIFormMain::TestPlay);
    connect(map->View(), &MapView::statusChanged, this, &MDIFormMain::UpdateStatus);
    QMdiSubWindow* window = AddSubWindow(map);
    connect(map, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
    window->setWindowTitle(map->windowTitle());
    map->View()->setFocus();
}

FormMap* MDIFormMain::ActiveMap() const {
    QMdiSubWindow* window = area_->currentSubWindow();
    return window ? qobject_cast<FormMap*>(window->widget()) : nullptr;
}

QString MDIFormMain::StatusText() const { return status_->text(); }

void MDIFormMain::UpdateStatus() {
    if (FormMap* map = ActiveMap()) {
        status_->setText(map->View()->StatusText());
        return;
    }
    status_->setText(QStringLiteral("現在のチップ: %1  レイヤー: %2")
                         .arg(document_->CurrentChip())
                         .arg(QString::fromUtf8(clsStage::kLayerNames[document_->CurrentLayer()])));
}

void MDIFormMain::StartUp(const QString& lastProject) {
    const bool lastThere = !lastProject.isEmpty() && !FindDataFile(lastProject.toStdString() + ".hzd").empty();
    if (lastThere) document_->Open(lastProject.toStdString());
    else host_.ChooseProject(*document_);
    ShowMapEdit(&document_->File().Stage(0));
    // The map fills the area, so the status bar speaks of it from the start.
    if (FormMap* map = MapWindow(&document_->File().Stage(0))) map->parentWidget()->setGeometry(area_->rect());
}

void MDIFormMain::ShowPalette() {
    SetPaletteShown(true);
}

void MDIFormMain::SetPaletteShown(bool on) {
    Action(QStringLiteral("マップチップ"))->setChecked(on);
    if (!on) {
        if (palette_) palette_->close();
        return;
    }
    if (!palette_) {
        palette_ = new FormMapChip(*document_, host_, this);
        palette_->setAttribute(Qt::WA_DeleteOnClose);
        connect(palette_, &FormMapChip::closed, this, [this] { Action(QStringLiteral("マップチップ"))->setChecked(false); });
    }
    palette_->show();
    palette_->raise();
}

template <class Form>
bool MDIFormMain::ToggleForm(QPointer<Form>& form, const QString& caption, bool on) {
    Action(caption)->setChecked(on);
    if (!on) {
        if (form) form->parentWidget()->close();
        return false;
    }
    if (form) return false;
    form = new Form(*document_, host_);
    connect(form, &Form::closed, this, [this, caption] { Action(caption)->setChecked(false); });
    AddSubWindow(form);
    return true;
}

void MDIFormMain::ShowStageList(bool on) {
    if (!ToggleForm(stageList_, QStringLiteral("ステージ"), on)) return;
    connect(stageList_, &FormStageList::editRequested, this, &MDIFormMain::ShowMapEdit);
    connect(stageList_, &FormStageList::testPlayRequested, this, &MDIFormMain::TestPlay);
}

void MDIFormMain::ShowStageInfo(bool on) { ToggleForm(stageInfo_, QStringLiteral("全般設定"), on); }

void MDIFormMain::ShowWholeView(clsStage* stage) {
    auto* view = new FormWholeView(document_->File(), *stage, this);
    connect(view, &FormWholeView::cellClicked, this, [this, stage](int column, int row) {
        ShowMapEdit(stage);
        if (FormMap* map = MapWindow(stage)) map->CentreOn(column, row);
    });
    connect(document_.get(), &EditorDocument::stageRemoved, view, [view, stage](clsStage* removed) {
        if (removed == stage) view->close();
    });
    view->showMaximized();
}

void MDIFormMain::TestPlay(clsStage* stage) {
    const int index = document_->File().GetStageNum(stage);
    document_->TestPlay(index, Action(QStringLiteral("テストプレイ時当たり判定を表示"))->isChecked());
}

void MDIFormMain::CloseAllForms() {
    area_->closeAllSubWindows();
    if (palette_) palette_->close();
    for (QWidget* window : findChildren<FormWholeView*>()) window->close();
}

bool MDIFormMain::ConfirmDiscard() {
    if (!document_->IsModified()) return true;
    switch (host_.AskSaveChanges()) {
    case FormsHost::SaveAnswer::kSave: return document_->Save();
    case FormsHost::SaveAnswer::kDiscard: return true;
    default: return false;
    }
}

void MDIFormMain::NewFile() {
    if (!ConfirmDiscard()) return;
    CloseAllForms();
    document_->NewFile();
}

void MDIFormMain::OpenFile() {
    if (!ConfirmDiscard()) return;
    CloseAllForms();
    host_.ChooseProject(*document_);
}

void MDIFormMain::closeEvent(QCloseEvent* event) {
    if (!ConfirmDiscard()) {
        event->ignore();
        return;
    }
    CloseAllForms();
    event->accept();
}
