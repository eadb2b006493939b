#include "tools/editor/forms/FormHit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "tools/editor/forms/DialogButtons.h"
#include "tools/editor/forms/HitCaptions.h"
#include "tools/editor/model/HitFile.h"

// Edits one chip's hit byte with five check boxes for bits 0 to 4 and a friction list whose row
// hit_file maps to and from the byte. SetHit fills the controls and keeps the byte, so a cancelled
// dialog still reports the byte it was given. accept rebuilds the byte.
FormHit::FormHit(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("当たり判定"));
    auto* layout = new QVBoxLayout(this);
    const QStringList captions = HitBitCaptions();
    for (int bit = 0; bit < 5; ++bit) {
        bits_[bit] = new QCheckBox(captions[bit], this);
        layout->addWidget(bits_[bit]);
    }
    layout->addWidget(new QLabel(QStringLiteral("摩擦"), this));
    friction_ = new QListWidget(this);
    friction_->addItems(FrictionCaptions());
    layout->addWidget(friction_);
    layout->addLayout(MakeOkCancelRow(this, QStringLiteral("ｷｬﾝｾﾙ")));
}

void FormHit::SetHit(uint8_t hitByte) {
    hit_ = hitByte;
    for (int bit = 0; bit < 5; ++bit) bits_[bit]->setChecked(hitByte & (1 << bit));
    friction_->setCurrentRow(hit_file::FrictionRow(hitByte));
}

void FormHit::accept() {
    uint8_t bits = 0;
    for (int bit = 0; bit < 5; ++bit)
        if (bits_[bit]->isChecked()) bits |= static_cast<uint8_t>(1 << bit);
    hit_ = hit_file::FromRow(bits, friction_->currentRow());
    QDialog::accept();
}
