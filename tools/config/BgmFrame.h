#pragma once
#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ToolActions;
class clsBGM;

// "ユーザー定義BGM": a music file and its loop flag for each tune slot.
class BgmFrame : public QGroupBox {
    Q_OBJECT
public:
    static const QString kFileFilter;

    BgmFrame(clsBGM& bgm, ToolActions& actions, QWidget* parent = nullptr);

    // Shows the chosen slot's file name and loop flag.
    void ShowSlot();

    QListWidget* slotList() const { return slots_; }
    QLineEdit* fileName() const { return fileName_; }
    QLabel* fileNameMirror() const { return mirror_; }
    QCheckBox* loop() const { return loop_; }

private:
    QString SlotText() const;
    void SetFileName(const QString& name);
    // False, after telling the user why, for a name the game could not read
    // back from the file.
    bool Accepts(const QString& name);
    void Browse();

    clsBGM& bgm_;
    ToolActions& actions_;
    QListWidget* slots_;
    QLineEdit* fileName_;
    QLabel* mirror_;
    QCheckBox* loop_;
    QPushButton* browse_;
};
