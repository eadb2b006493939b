/*
 * Shows the replay list from clsReplayList, starts the game on the chosen file for playback or
 * recording, deletes files after confirmation, and edits three automatic recording settings
 * through scroll bars. A file system watcher on the replay folders restarts a single-shot timer,
 * so that a burst of changes leads to one reload of the list. That reload keeps the same file
 * chosen where it can. List rows match Lines() one to one, because ShowLines fills the list from
 * it in order.
 */
#include "tools/config/ReplayFrame.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "tools/config/ToolActions.h"
#include "tools/config/model/clsReplayList.h"
#include "tools/config/model/clsSettings.h"

namespace {

// The step for the bar arrows and for a page, so a click moves a bar by 10.
constexpr int kStep = 10;

// 0 gives "しない", the maximum gives "する", and 30 gives "30%の確率でする".
QString ChanceText(int percent)
{
    if (percent == 0)
        return "しない";
    if (percent == clsSettings::kPercentMax)
        return "する";
    return QString::number(percent) + "%の確率でする";
}

} // namespace

ReplayFrame::ReplayFrame(clsReplayList& replays, clsSettings& settings, ToolActions& actions, QWidget* parent)
    : QGroupBox("リプレイデータ", parent), replays_(replays), settings_(settings), actions_(actions)
{
    list_ = new QListWidget(this);
    list_->setObjectName("replayList");
    play_ = new QPushButton("再生", this);
    play_->setObjectName("play");
    record_ = new QPushButton("録画", this);
    record_->setObjectName("record");
    delete_ = new QPushButton("削除", this);
    delete_->setObjectName("delete");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    buttons->addWidget(record_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Each call fills the caption pointer it is given and places that caption above its bar.
    clear_ = AddBar(clsSettings::kPercentMax, SET_RECORDCLEAR, clearCaption_);
    miss_ = AddBar(clsSettings::kPercentMax, SET_RECORDMISS, missCaption_);
    number_ = AddBar(clsSettings::kRecordNumberMax, SET_RECORDNUMBER, numberCaption_);

    // A saved replay arrives as several changes (a temporary file renamed):
    // the list is read once they have settled.
    watcher_ = new QFileSystemWatcher(this);
    settle_ = new QTimer(this);
    // A single-shot timer restarted on each change: changes 100 ms apart keep pushing it back, so
    // one reload follows 150 ms after the last change.
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMilliseconds);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
    connect(settle_, &QTimer::timeout, this, &ReplayFrame::RefreshReplayList);

    connect(play_, &QPushButton::clicked, this, [this] { Start("REPLAY"); });
    connect(record_, &QPushButton::clicked, this, [this] { Start("RECORD"); });
    connect(delete_, &QPushButton::clicked, this, &ReplayFrame::DeleteSelected);
}

QScrollBar* ReplayFrame::AddBar(int maximum, int setting, QLabel*& caption)
{
    caption = new QLabel(this);
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setRange(0, maximum);
    bar->setSingleStep(kStep);
    bar->setPageStep(kStep);
    layout()->addWidget(caption);
    layout()->addWidget(bar);
    // valueChanged fires on setValue too, so Refresh writes each value back, clamped to the bar's
    // range when the stored value lies outside it.
    connect(bar, &QScrollBar::valueChanged, this, [this, setting](int value) {
        settings_.Set(static_cast<SettingKey>(setting), value);
        RefreshCaptions();
    });
    return bar;
}

void ReplayFrame::Refresh()
{
    clear_->setValue(settings_.Get(SET_RECORDCLEAR));
    miss_->setValue(settings_.Get(SET_RECORDMISS));
    number_->setValue(settings_.Get(SET_RECORDNUMBER));
    // Needed because setValue emits nothing when a bar already holds the value.
    RefreshCaptions();
}

void ReplayFrame::RefreshCaptions()
{
    clearCaption_->setText("クリア時自動で記録：" + ChanceText(clear_->value()));
    missCaption_->setText("ミス時自動で記録：" + ChanceText(miss_->value()));
    numberCaption_->setText("記録する数：" + QString::number(number_->value()));
}

void ReplayFrame::RefreshReplayList()
{
    // The file name and row are taken before the reload replaces the lines.
    const QString selected = SelectedFile();
    const int row = list_->currentRow();
    replays_.RefreshReplayList();
    ShowLines();
    // Re-run after each reload so that a folder created since the last reload gets watched itself
    // instead of through its parent.
    WatchFolders();
    // The same file stays chosen; when it went, the line above, as after "削除".
    int next = row - 1;
    for (int index = 0; index < static_cast<int>(replays_.Lines().size()); ++index) {
        if (QString::fromStdString(replays_.Lines()[index].fileName) == selected)
            next = index;
    }
    // With row 3 chosen and its file gone, row 2 is chosen; with row 0 gone, -1 leaves nothing
    // chosen; min keeps it inside the list, and nothing chosen before stays unchosen.
    list_->setCurrentRow(selected.isEmpty() ? -1 : std::min(next, list_->count() - 1));
}

// A folder not made yet (the user folder before the game's first save) is
// watched through its parent until it appears.
void ReplayFrame::WatchFolders()
{
    for (const std::string& folder : replays_.Folders()) {
        const QString path = QDir::cleanPath(QString::fromStdString(folder));
        // A folder whose parent is also missing is not watched at all, because the existence check
        // fails.
        const QString watched = QDir(path).exists() ? path : QFileInfo(path).absolutePath();
        if (!watcher_->directories().contains(watched) && QDir(watched).exists())
            watcher_->addPath(watched);
    }
}

QString ReplayFrame::SelectedFile() const
{
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(replays_.Lines().size())
               ? QString::fromStdString(replays_.Lines()[row].fileName)
               : QString();
}

void ReplayFrame::ShowLines()
{
    list_->clear();
    for (const clsReplayList::Line& line : replays_.Lines())
        list_->addItem(QString::fromStdString(line.text));
}

void ReplayFrame::Start(const QString& word)
{
    const int row = list_->currentRow();
    // A row outside Lines() starts nothing.
    if (row < 0 || row >= static_cast<int>(replays_.Lines().size()))
        return;
    QStringList arguments;
    for (const std::string& argument : ReplayArguments(word.toStdString(), replays_.Lines()[row].fileName))
        arguments << QString::fromStdString(argument);
    actions_.StartGame(arguments);
}

void ReplayFrame::DeleteSelected()
{
    const QListWidgetItem* item = list_->currentItem();
    if (item == nullptr)
        return;
    const QString text = item->text();
    if (actions_.Ask("確認", text + "\nを削除します。よろしいですか？", QMessageBox::Ok | QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    int next = -1;
    // Delete reports the row to choose afterwards in next; the list is redrawn and that row chosen
    // whether or not the file was removed.
    const bool removed = replays_.Delete(list_->currentRow(), next);
    ShowLines();
    list_->setCurrentRow(next);
    if (!removed)
        actions_.Tell(text + "\nを削除できませんでした。");
}
