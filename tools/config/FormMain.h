#pragma once
#include <QWidget>

#include "tools/config/ToolActions.h"
#include "common/StageCompilerLibrary.h"
#include "tools/config/model/clsBGM.h"
#include "tools/config/model/clsReplayList.h"
#include "tools/config/model/clsSettings.h"

class BgmFrame;
class GeneralFrame;
class KeyFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class ReplayFrame;

// The tool's one window: the category list and its buttons on the left, the
// chosen category's frame on the right. Works on the files of the data
// folders the game uses (see UseDataFolders); the game and the stage
// compiler library are looked for in the program folder it is given.
class FormMain : public QWidget, public ToolActions {
    Q_OBJECT
public:
    static constexpr const char* kGameProgram = "hobunz";

    explicit FormMain(const QString& programFolder, QWidget* parent = nullptr);

    void hzLoadSetting();
    // Writes BGM.dat and hobunz.ini; false (after telling the user) when
    // either could not be written.
    bool hzSaveSetting();

    QMessageBox::StandardButton Ask(const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons) override;
    void Tell(const QString& text) override;
    bool StartGame(const QStringList& arguments) override;

    QListWidget* categoryList() const { return categories_; }
    QStackedWidget* frames() const { return frames_; }
    GeneralFrame* generalFrame() const { return general_; }
    BgmFrame* bgmFrame() const { return bgm_; }
    KeyFrame* keyFrame() const { return keys_; }
    ReplayFrame* replayFrame() const { return replays_; }
    QGroupBox* recordsFrame() const { return records_; }
    QListWidget* recordsList() const { return recordsList_; }
    QPushButton* button(const QString& text) const;
    const clsSettings& settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildButtons();
    QGroupBox* BuildRecordsFrame();
    void AddFrame(QGroupBox* frame);
    void CloseWithoutAsking();

    QString programFolder_;
    clsSettings settings_;
    clsBGM bgmFile_;
    StageCompilerLibrary library_;
    clsReplayList replayList_;
    bool closingByButton_ = false;

    QListWidget* categories_;
    QStackedWidget* frames_;
    GeneralFrame* general_;
    BgmFrame* bgm_;
    KeyFrame* keys_;
    ReplayFrame* replays_;
    QGroupBox* records_;
    QListWidget* recordsList_;
};
