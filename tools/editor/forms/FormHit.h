#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QListWidget;

// The hit dialog of one chip: five hit bits and the friction row.
class FormHit : public QDialog {
    Q_OBJECT
public:
    explicit FormHit(QWidget* parent = nullptr);

    void SetHit(uint8_t hitByte);
    uint8_t Hit() const { return hit_; }

    QCheckBox* BitBox(int bit) const { return bits_[bit]; }
    QListWidget* FrictionList() const { return friction_; }

public slots:
    void accept() override;

private:
    std::array<QCheckBox*, 5> bits_{};
    QListWidget* friction_;
    uint8_t hit_ = 0;
};
