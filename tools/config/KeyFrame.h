#pragma once
#include <QGroupBox>

class KeyBox;
class QListWidget;
class QPushButton;
class clsSettings;

// "キー操作設定": the key list, the box that takes a key and the reset button.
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

private:
    int SelectedKey() const;
    void SetCode(int code);

    clsSettings& settings_;
    QListWidget* keys_;
    KeyBox* box_;
    QPushButton* reset_;
};
