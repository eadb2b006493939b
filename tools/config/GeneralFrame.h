#pragma once
#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QToolButton;
class clsSettings;

// "全般": BGM mode, display, character, time display and the options the
// secrets unlock, each shown once its secret was read.
class GeneralFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit GeneralFrame(clsSettings& settings, QWidget* parent = nullptr);

    // Shows the settings' values and the unlocked controls.
    void Refresh();

    QComboBox* bgmMode() const { return bgmMode_; }
    QComboBox* tempo() const { return tempo_; }
    QComboBox* gravity() const { return gravity_; }
    QComboBox* drawMethod() const { return drawMethod_; }
    QCheckBox* esp() const { return esp_; }
    QCheckBox* hyper() const { return hyper_; }
    QToolButton* characterButton(int character) const;

private:
    QComboBox* AddList(const QStringList& items, int setting);
    QCheckBox* AddCheck(const QString& text, int setting);
    void AddCharacterButtons();

    clsSettings& settings_;
    QComboBox* bgmMode_;
    QCheckBox* fullScreen_;
    QCheckBox* background_;
    QButtonGroup* characters_;
    QComboBox* viewTime_;
    QComboBox* tempo_;
    QCheckBox* esp_;
    QComboBox* gravity_;
    QComboBox* drawMethod_;
    QCheckBox* hyper_;
};
