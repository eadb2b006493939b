#pragma once
#include <QGroupBox>

class KeyBox;
class QLabel;
class QListWidget;
class QPushButton;
class clsSettings;

// "キー操作設定": the key list, the box that takes a key, the reset button
// and the gamepad layout the game reads from the same file.
class KeyFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit KeyFrame(clsSettings& settings, QWidget* parent = nullptr);

    // Lists the keys the settings offer and selects the first.
    void Refresh();
    void ShowKey();

    QListWidget* keyList() const { return keys_; }
    KeyBox* keyBox() const { return box_; }
    QPushButton* resetButton() const { return reset_; }
    QLabel* padLayout() const { return pad_; }

private:
    int SelectedKey() const;
    void SetCode(int code);
    void ShowPadLayout();

    clsSettings& settings_;
    QListWidget* keys_;
    KeyBox* box_;
    QPushButton* reset_;
    QLabel* pad_;
};
