/*
 * Lists the key assignments held by clsSettings and lets the user set one through a KeyBox or
 * reset it to 0. Each list row carries its settings index in Qt::UserRole, because unlisted keys
 * are skipped and a row number is not an index. List selection, focus changes and captured keys
 * all end in ShowKey, which redraws the box text from the settings. Below the controls, a label
 * shows the gamepad layout read from the settings' kept lines.
 */
#include "tools/config/KeyFrame.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/GamepadLayout.h"
#include "common/Settings.h"
#include "tools/config/KeyBox.h"
#include "tools/config/model/clsSettings.h"

KeyFrame::KeyFrame(clsSettings& settings, QWidget* parent)
    : QGroupBox("キー操作設定", parent), settings_(settings)
{
    keys_ = new QListWidget(this);
    keys_->setObjectName("keyList");
    box_ = new KeyBox(this);
    box_->setObjectName("keyBox");
    // Three lines fit the key line, the prompt and some margin.
    box_->setFixedHeight(box_->fontMetrics().lineSpacing() * 3);
    reset_ = new QPushButton("このキーをリセット", this);
    reset_->setObjectName("resetKey");
    pad_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keys_);
    layout->addWidget(box_);
    layout->addWidget(reset_);
    layout->addWidget(pad_);

    connect(keys_, &QListWidget::currentRowChanged, this, &KeyFrame::ShowKey);
    // Focus changes redraw the box so the prompt appears only while it has the focus.
    connect(box_, &KeyBox::focusChanged, this, &KeyFrame::ShowKey);
    connect(box_, &KeyBox::keyCaptured, this, &KeyFrame::SetCode);
    connect(box_, &KeyBox::escaped, keys_, [this] { keys_->setFocus(Qt::ShortcutFocusReason); });
    // Resetting writes code 0 to the selected key.
    connect(reset_, &QPushButton::clicked, this, [this] { SetCode(0); });
}

void KeyFrame::Refresh()
{
    keys_->clear();
    for (int index = 0; index < static_cast<int>(settings_.Keys().size()); ++index) {
        if (!settings_.IsKeyListed(index))
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(settings_.Keys()[index].description), keys_);
        // If index 2 is unlisted, row 2 holds index 3, so SelectedKey reads this data instead of
        // using the row.
        item->setData(Qt::UserRole, index);
    }
    // Selecting row 0 emits currentRowChanged, which shows the first key in the box.
    keys_->setCurrentRow(0);
    ShowPadLayout();
}

// The pad's lines are ours, kept by the settings model as it read them.
void KeyFrame::ShowPadLayout()
{
    CGamepadLayout layout;
    layout.Read([this](const std::string& key) { return OtherLineValue(settings_.KeptLines(), key); });
    QStringList lines;
    // The description depends on whether SET_SMILES is nonzero.
    for (const std::string& line : DescribeGamepadLayout(layout, settings_.Get(SET_SMILES) != 0))
        lines << QString::fromStdString(line);
    pad_->setText(lines.join('\n'));
}

int KeyFrame::SelectedKey() const
{
    const QListWidgetItem* item = keys_->currentItem();
    // -1 when no row is current, which ShowKey treats as an empty box.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void KeyFrame::SetCode(int code)
{
    settings_.SetKeyCode(SelectedKey(), code);
    ShowKey();
}

void KeyFrame::ShowKey()
{
    const int index = SelectedKey();
    if (index < 0) {
        box_->clear();
        return;
    }
    const KeyAssignment& key = settings_.Keys()[index];
    QString text = QString::fromStdString(key.description + "キー：" + key.CodeText());
    if (box_->hasFocus())
        text += "\nキーを押して設定します。(Escで戻る)";
    box_->setPlainText(text);
}
