/*
 * Edits the user-defined music tunes of a clsBGM: a list of tune slots, the chosen slot's file
 * name, a label repeating it, and a loop flag. Choosing a row fills the editors through ShowSlot.
 * Typing or browsing passes the name through Accepts, which asks clsBGM::CheckFileName and
 * explains a refusal through ToolActions. Only accepted names are written to the model. The model
 * is always addressed by the current slot's list text.
 */
#include "tools/config/BgmFrame.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "tools/config/ToolActions.h"
#include "tools/config/model/MusicFiles.h"
#include "tools/config/model/clsBGM.h"

// Built once, during static initialisation, from the music file types MusicFileFilter lists.
const QString BgmFrame::kFileFilter = QString::fromStdString(MusicFileFilter());

BgmFrame::BgmFrame(clsBGM& bgm, ToolActions& actions, QWidget* parent)
    : QGroupBox("ユーザー定義BGM", parent), bgm_(bgm), actions_(actions)
{
    slots_ = new QListWidget(this);
    slots_->setObjectName("musicSlots");
    // One row per slot, labelled with its text. That text is later the key for every clsBGM
    // lookup.
    for (int index = 0; index < bgm_.GetSize(); ++index)
        slots_->addItem(QString::fromStdString(bgm_.GetText(index)));
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName("musicFile");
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
    // textEdited fires for user typing only, not for setText, so ShowSlot filling the box does not
    // call SetFileName again.
    connect(fileName_, &QLineEdit::textEdited, this, &BgmFrame::SetFileName);
    // The loop flag is stored in the model as soon as it is clicked.
    connect(loop_, &QCheckBox::clicked, this,
            [this](bool on) { bgm_.SetLoopModeByText(SlotText().toStdString(), on); });
    connect(browse_, &QPushButton::clicked, this, &BgmFrame::Browse);
    // This runs after the connections, so the row change from none to 0 runs ShowSlot and the
    // first slot is shown at once.
    slots_->setCurrentRow(0);
}

QString BgmFrame::SlotText() const
{
    const QListWidgetItem* item = slots_->currentItem();
    // With no current row, lookups use an empty text.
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

// Refused names never reach the slot, so "設定保存" can always write the list.
void BgmFrame::SetFileName(const QString& name)
{
    if (!Accepts(name)) {
        // A refused name is not kept: the box goes back to the name stored for the slot.
        ShowSlot();
        return;
    }
    bgm_.SetFileNameByText(SlotText().toStdString(), name.toStdString());
    mirror_->setText(name);
}

bool BgmFrame::Accepts(const QString& name)
{
    const QString slot = "BGM[" + SlotText() + "]";
    switch (clsBGM::CheckFileName(name.toStdString())) {
    case clsBGM::kNameTooLong:
        // The limit counts bytes, which is why the message gives full-width characters half as
        // many.
        actions_.Tell(slot + "のファイル名が長すぎます。ゲームが読めるのは" + QString::number(clsBGM::kMaxNameBytes) +
                      "バイト（半角" + QString::number(clsBGM::kMaxNameBytes) + "文字、全角はその半分）までです。");
        return false;
    case clsBGM::kUnwritableCharacter:
        actions_.Tell(slot + "のファイル名に、保存できない文字（\"、改行、Shift_JISにない文字）があります。");
        return false;
    default:
        return true;
    }
}

void BgmFrame::Browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, "BGM[" + SlotText() + "]を探す", fileName_->text(),
                                                        kFileFilter);
    // An empty result means the dialog was cancelled. Checking before setText keeps a refused name
    // out of the box.
    if (chosen.isEmpty() || !Accepts(chosen))
        return;
    // setText raises no textEdited, so the model is updated by calling SetFileName directly.
    fileName_->setText(chosen);
    SetFileName(chosen);
}
