#include "tools/config/BgmFrame.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "tools/config/model/MusicFiles.h"
#include "tools/config/model/clsBGM.h"

const QString BgmFrame::kFileFilter = QString::fromStdString(MusicFileFilter());

BgmFrame::BgmFrame(clsBGM& bgm, QWidget* parent) : QGroupBox("ユーザー定義BGM", parent), bgm_(bgm)
{
    slots_ = new QListWidget(this);
    for (int index = 0; index < bgm_.GetSize(); ++index)
        slots_->addItem(QString::fromStdString(bgm_.GetText(index)));
    fileName_ = new QLineEdit(this);
    mirror_ = new QLabel(this);
    mirror_->setWordWrap(true);
    loop_ = new QCheckBox("ループ", this);
    browse_ = new QPushButton("参照(&R)...", this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(slots_, 0, 0, 1, 2);
    layout->addWidget(fileName_, 1, 0);
    layout->addWidget(browse_, 1, 1);
    layout->addWidget(mirror_, 2, 0, 1, 2);
    layout->addWidget(loop_, 3, 0);

    connect(slots_, &QListWidget::currentRowChanged, this, &BgmFrame::ShowSlot);
    connect(fileName_, &QLineEdit::textEdited, this, &BgmFrame::SetFileName);
    connect(loop_, &QCheckBox::clicked, this,
            [this](bool on) { bgm_.SetLoopModeByText(SlotText().toStdString(), on); });
    connect(browse_, &QPushButton::clicked, this, &BgmFrame::Browse);
    slots_->setCurrentRow(0);
}

QString BgmFrame::SlotText() const
{
    const QListWidgetItem* item = slots_->currentItem();
    return item ? item->text() : QString();
}

void BgmFrame::ShowSlot()
{
    const std::string text = SlotText().toStdString();
    const QString name = QString::fromStdString(bgm_.GetFileNameByText(text));
    fileName_->setText(name);
    mirror_->setText(name);
    loop_->setChecked(bgm_.GetLoopModeByText(text));
}

void BgmFrame::SetFileName(const QString& name)
{
    bgm_.SetFileNameByText(SlotText().toStdString(), name.toStdString());
    mirror_->setText(name);
}

void BgmFrame::Browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, "BGM[" + SlotText() + "]を探す", fileName_->text(),
                                                        kFileFilter);
    if (chosen.isEmpty())
        return;
    fileName_->setText(chosen);
    SetFileName(chosen);
}
