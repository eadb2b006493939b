/*
 * Builds the configuration window and acts as the ToolActions the frames use to ask, tell and
 * start the game. The frames share the window's models: settings, the music list and the replay
 * list. The category list and the stacked widget are filled in the same order, so row n shows
 * frame n. Settings are loaded once the frames exist. The buttons save, start the game or close.
 * Closing any other way asks whether to save first.
 */
#include "tools/config/FormMain.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "common/Settings.h"
#include "data/Paths.h"
#include "platform/InstanceGuard.h"
#include "sound/BgmList.h"
#include "tools/config/BgmFrame.h"
#include "tools/config/GeneralFrame.h"
#include "tools/config/KeyFrame.h"
#include "tools/config/ReplayFrame.h"
#include "tools/config/model/PlayRecords.h"

// library_ is set up before replayList_, which is built from it. Members initialise in their
// declared order, which matches this order.
FormMain::FormMain(const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      programFolder_(programFolder),
      bgmFile_(CBgmList::kDefaultFileName),
      library_(programFolder.toStdString()),
      replayList_(library_)
{
    setWindowTitle("ほぶんさん設定");
    categories_ = new QListWidget(this);
    frames_ = new QStackedWidget(this);
    general_ = new GeneralFrame(settings_, this);
    bgm_ = new BgmFrame(bgmFile_, *this, this);
    keys_ = new KeyFrame(settings_, this);
    replays_ = new ReplayFrame(replayList_, settings_, *this, this);
    records_ = BuildRecordsFrame();
    // In ascending order of the frames' numbers: 0, 10, 20, 40, 100.
    for (QGroupBox* frame : {static_cast<QGroupBox*>(general_), static_cast<QGroupBox*>(bgm_),
                             static_cast<QGroupBox*>(keys_), static_cast<QGroupBox*>(replays_), records_})
        AddFrame(frame);

    auto* left = new QVBoxLayout;
    left->addWidget(categories_);
    left->addWidget(BuildButtons());
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(frames_, 1);
    categories_->setFixedWidth(categories_->sizeHintForColumn(0) + 24);
    // Row and stack index line up because AddFrame adds to both together.
    connect(categories_, &QListWidget::currentRowChanged, frames_, &QStackedWidget::setCurrentIndex);
    categories_->setCurrentRow(0);

    // This comes after every frame is built, since loading refreshes each of them.
    hzLoadSetting();
    replays_->RefreshReplayList();
    resize(560, 440);
}

void FormMain::AddFrame(QGroupBox* frame)
{
    categories_->addItem(frame->title());
    frames_->addWidget(frame);
}

QGroupBox* FormMain::BuildRecordsFrame()
{
    auto* frame = new QGroupBox("プレイ記録", this);
    recordsList_ = new QListWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(recordsList_);
    return frame;
}

QWidget* FormMain::BuildButtons()
{
    auto* box = new QGroupBox(this);
    auto* layout = new QVBoxLayout(box);
    // Each button is connected with the window as context. The action is any callable.
    const auto add = [&](const char* text, auto action) {
        auto* button = new QPushButton(text, box);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
    };
    add("ゲーム起動", [this] {
        // The game is started only after a successful save, and the window closes only if the
        // start succeeded.
        if (hzSaveSetting() && StartGame({}))
            CloseWithoutAsking();
    });
    add("設定保存", [this] { hzSaveSetting(); });
    add("OK", [this] {
        if (hzSaveSetting())
            CloseWithoutAsking();
    });
    // Cancel closes without saving and without the save question.
    add("キャンセル", [this] { CloseWithoutAsking(); });
    return box;
}

QPushButton* FormMain::button(const QString& text) const
{
    // This searches every button under the window, including those inside the frames, and returns
    // the first whose text matches.
    for (QPushButton* candidate : findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

void FormMain::hzLoadSetting()
{
    settings_.Load(CSettings::kDefaultFileName);
    general_->Refresh();
    keys_->Refresh();
    replays_->Refresh();
    recordsList_->clear();
    // The play records are rebuilt from the freshly loaded settings for this version number.
    for (const std::string& line : RecordsList(settings_, HZ_VERSION_MAJOR, HZ_VERSION_MINOR))
        recordsList_->addItem(QString::fromStdString(line));
}

// Each file is written on its own: a music name the list cannot hold keeps
// BGM.dat as it was, and the settings are saved all the same.
bool FormMain::hzSaveSetting()
{
    const auto path = [](const char* name) { return QString::fromStdString(ResolvePath(name)); };
    bool written = true;
    // A negative value means every slot's name can be written.
    const int unwritable = bgmFile_.FirstUnwritableSlot();
    if (unwritable >= 0) {
        Tell("BGM[" + QString::fromStdString(bgmFile_.GetText(unwritable)) + "]のファイル名は保存できないため、" +
             path(CBgmList::kDefaultFileName) + "は書き換えませんでした。");
        written = false;
    } else if (bgmFile_.SaveFile() != 0) {
        Tell(path(CBgmList::kDefaultFileName) + "の書き込みに失敗しました。");
        written = false;
    }
    // The settings are saved even when the music list was not, so one failure never loses the
    // other file.
    if (settings_.Save(CSettings::kDefaultFileName) != 0) {
        Tell(path(CSettings::kDefaultFileName) + "の書き込みに失敗しました。");
        written = false;
    }
    return written;
}

QMessageBox::StandardButton FormMain::Ask(const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons)
{
    return QMessageBox::question(this, title, text, buttons);
}

void FormMain::Tell(const QString& text) { QMessageBox::information(this, windowTitle(), text); }

bool FormMain::StartGame(const QStringList& arguments)
{
    const QFileInfo beside(programFolder_ + "/" + kGameProgram);
    // A runnable game next to the tool wins. Otherwise the executable search path is used, and an
    // empty result means none was found.
    const QString program =
        beside.isExecutable() ? beside.filePath() : QStandardPaths::findExecutable(kGameProgram);
    // A second copy of the game would only raise the running one and end,
    // which is right for a plain start but would drop a replay unseen. The
    // game keys its one-copy lock on its own resolved path.
    if (!arguments.isEmpty() && !program.isEmpty() &&
        CInstanceGuard::IsHeld(QFileInfo(program).canonicalFilePath().toStdString())) {
        Tell("ゲームは既に起動しています。ゲームを終了してから、もう一度押してください。");
        return false;
    }
    // In the data folder, names the tool passes on mean the files it shows.
    const QString dataFolder = QString::fromStdString(GetBaseFolder());
    // Detached, so the game keeps running after the tool closes. It starts in the data folder.
    if (!program.isEmpty() && QProcess::startDetached(program, arguments, dataFolder))
        return true;
    Tell(QString(kGameProgram) + "を起動できませんでした。");
    return false;
}

void FormMain::CloseWithoutAsking()
{
    // The flag lets closeEvent accept at once instead of asking.
    closingByButton_ = true;
    close();
}

void FormMain::closeEvent(QCloseEvent* event)
{
    if (closingByButton_) {
        event->accept();
        return;
    }
    switch (Ask(windowTitle(), "設定セーブ？", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // If saving fails, the window stays open so the edits are not lost.
        if (hzSaveSetting())
            event->accept();
        else
            event->ignore();
        break;
    case QMessageBox::No:
        event->accept();
        break;
    // Cancel, or dismissing the question, keeps the window open.
    default:
        event->ignore();
        break;
    }
}
