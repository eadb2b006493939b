#pragma once
#include <QGroupBox>

class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;
class ToolActions;
class clsReplayList;
class clsSettings;

// "リプレイデータ": the replay files with the stage each holds, playing one
// back or recording it through the game, deleting one, and the automatic
// recording settings. The list follows the replay folder while the tool
// runs (the game saves replays while it is open), keeping the selection.
class ReplayFrame : public QGroupBox {
    Q_OBJECT
public:
    ReplayFrame(clsReplayList& replays, clsSettings& settings, ToolActions& actions, QWidget* parent = nullptr);

    void RefreshReplayList();
    // How long the list waits for a folder to settle after a change.
    static constexpr int kSettleMilliseconds = 150;
    // Shows the three recording settings and their captions.
    void Refresh();

    QListWidget* replayList() const { return list_; }
    QPushButton* playButton() const { return play_; }
    QPushButton* recordButton() const { return record_; }
    QPushButton* deleteButton() const { return delete_; }
    QScrollBar* clearBar() const { return clear_; }
    QLabel* clearCaption() const { return clearCaption_; }
    QScrollBar* missBar() const { return miss_; }
    QLabel* missCaption() const { return missCaption_; }
    QScrollBar* numberBar() const { return number_; }
    QLabel* numberCaption() const { return numberCaption_; }

private:
    QScrollBar* AddBar(int maximum, int setting, QLabel*& caption);
    void RefreshCaptions();
    void ShowLines();
    void WatchFolders();
    QString SelectedFile() const;
    void Start(const QString& word);
    void DeleteSelected();

    clsReplayList& replays_;
    clsSettings& settings_;
    ToolActions& actions_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QListWidget* list_;
    QPushButton* play_;
    QPushButton* record_;
    QPushButton* delete_;
    QScrollBar* clear_;
    QLabel* clearCaption_;
    QScrollBar* miss_;
    QLabel* missCaption_;
    QScrollBar* number_;
    QLabel* numberCaption_;
};
