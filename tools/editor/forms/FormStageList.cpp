/*
 * Shows one numbered line per stage and the buttons that edit the stage list. Each button's member
 * function is wired through one table, except test play, which is the table's last entry and is
 * connected separately so it can emit the current stage. The list is rebuilt on every document
 * change to the stages or their titles, keeping the current row where it can. Opening a stage goes
 * through Edit, reached by the button, by Return or Enter on the list, or by a double click whose
 * closing left release is seen on the viewport.
 */
#include "tools/editor/forms/FormStageList.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/FormsHost.h"

FormStageList::FormStageList(EditorDocument& document, FormsHost& host, QWidget* parent)
    : QWidget(parent), document_(document), host_(host) {
    setWindowTitle(QStringLiteral("ステージリスト"));
    list_ = new QListWidget(this);
    // Mouse events arrive at the list's viewport and key events at the list itself, so both need
    // the filter.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);
    auto* column = new QVBoxLayout;
    const std::pair<const char*, void (FormStageList::*)()> actions[] = {
        {"編集", &FormStageList::Edit},   {"上へ移動", &FormStageList::MoveUp}, {"下へ移動", &FormStageList::MoveDown},
        {"追加", &FormStageList::Add},    {"削除", &FormStageList::Remove},
        {"テストプレイ", nullptr},
    };
    for (const auto& [caption, action] : actions) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        buttons_ << button;
        column->addWidget(button);
        if (action) connect(button, &QPushButton::clicked, this, action);
    }
    // The test play button is the last table entry, so F5 starts test play of the current stage.
    buttons_.last()->setShortcut(Qt::Key_F5);
    connect(buttons_.last(), &QPushButton::clicked, this, [this] {
        // currentRow is -1 when nothing is current, and then nothing is emitted.
        if (list_->currentRow() >= 0) emit testPlayRequested(&document_.File().Stage(list_->currentRow()));
    });
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(column);
    connect(&document, &EditorDocument::stageListChanged, this, &FormStageList::RewriteLines);
    connect(&document, &EditorDocument::stageTitleChanged, this, &FormStageList::RewriteLines);
    connect(&document, &EditorDocument::collectionReplaced, this, &FormStageList::RewriteLines);
    RewriteLines();
    resize(360, 300);
}

QPushButton* FormStageList::Button(const QString& caption) const {
    for (QPushButton* button : buttons_)
        if (button->text() == caption) return button;
    return nullptr;
}

void FormStageList::RewriteLines() {
    const int selected = list_->currentRow();
    list_->clear();
    const clsStageFile& file = document_.File();
    for (int i = 0; i < file.GetStageCount(); ++i)
        list_->addItem(QString::number(i + 1) + ":" + QString::fromStdString(file.GetStageTitle(i)));
    // The first stage is selected until the user picks another.
    list_->setCurrentRow(std::clamp(selected, 0, list_->count() - 1));
}

void FormStageList::Edit() {
    if (list_->currentRow() >= 0) emit editRequested(&document_.File().Stage(list_->currentRow()));
}

void FormStageList::MoveUp() {
    const int row = list_->currentRow();
    // The top line cannot move up; the current row stays with the moved stage.
    if (row < 1 || list_->count() < 2) return;
    document_.SwapStages(row, row - 1);
    list_->setCurrentRow(row - 1);
}

void FormStageList::MoveDown() {
    const int row = list_->currentRow();
    // The bottom line cannot move down.
    if (row < 0 || row >= list_->count() - 1 || list_->count() < 2) return;
    document_.SwapStages(row, row + 1);
    list_->setCurrentRow(row + 1);
}

void FormStageList::Add() {
    // When the document refuses a new stage, the selection stays where it was; otherwise the new
    // last line becomes current.
    if (!document_.AddStage()) return;
    list_->setCurrentRow(list_->count() - 1);
}

void FormStageList::Remove() {
    const int row = list_->currentRow();
    // Removal is refused while only one stage is left.
    if (row < 0 || list_->count() < 2) return;
    if (!host_.AskYesNo(QStringLiteral("削除したステージは「元に戻す」(Ctrl+Z)で戻せます。\n削除しますか？"))) return;
    // The list is rebuilt through stageListChanged, which moves the current row back inside the
    // list.
    document_.RemoveStage(row);
}

bool FormStageList::eventFilter(QObject* watched, QEvent* event) {
    // Return on a line opens it, as "編集" does.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit();
            // Returning true keeps the list from also handling the key.
            return true;
        }
    }
    // A double click arms an open; the next left release over the list opens.
    if (watched == list_->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            openArmed_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease && openArmed_ &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openArmed_ = false;
            Edit();
        }
    }
    // All other events go on to the watched object as usual.
    return QWidget::eventFilter(watched, event);
}

void FormStageList::closeEvent(QCloseEvent* event) {
    emit closed();
    QWidget::closeEvent(event);
}
