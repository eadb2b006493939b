#include "tools/config/ReplayFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "tools/config/ToolActions.h"
#include "tools/config/model/clsReplayList.h"
#include "tools/config/model/clsSettings.h"

namespace {

constexpr int kStep = 10;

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
    clear_ = AddBar(clsSettings::kPercentMax, SET_RECORDCLEAR, clearCaption_);
    miss_ = AddBar(clsSettings::kPercentMax, SET_RECORDMISS, missCaption_);
    number_ = AddBar(clsSettings::kRecordNumberMax, SET_RECORDNUMBER, numberCaption_);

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
    replays_.RefreshReplayList();
    ShowLines();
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
    const bool removed = replays_.Delete(list_->currentRow(), next);
    ShowLines();
    list_->setCurrentRow(next);
    if (!removed)
        actions_.Tell(text + "\nを削除できませんでした。");
}
