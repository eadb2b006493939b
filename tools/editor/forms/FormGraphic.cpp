#include "tools/editor/forms/FormGraphic.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "tools/editor/forms/DialogButtons.h"
#include "tools/editor/model/ChipImage.h"

FormGraphic::FormGraphic(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ファイルを開く"));
    files_ = new QListWidget(this);
    files_->addItems(QDir::current().entryList({"*.bmp", "*.gif", "*.jpg"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    preview_ = new QLabel;
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frame_ = new QScrollArea(this);
    frame_->setWidget(preview_);
    frame_->setFixedSize(340, 300);
    frame_->horizontalScrollBar()->setPageStep(32);
    frame_->verticalScrollBar()->setPageStep(32);
    connect(files_, &QListWidget::currentRowChanged, this, &FormGraphic::ShowPreview);
    connect(files_, &QListWidget::itemDoubleClicked, this, &FormGraphic::accept);
    QHBoxLayout* buttons = MakeOkCancelRow(this, QStringLiteral("ｷｬﾝｾﾙ"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(files_, 0, 0);
    grid->addWidget(frame_, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    setFixedSize(sizeHint());
}

void FormGraphic::ShowPreview() {
    const QListWidgetItem* item = files_->currentItem();
    if (!item) return;
    ChipImage image;
    if (!image.LoadInto(QDir::current().filePath(item->text()).toStdString(), kChipImageWidth, kChipImageHeight)) {
        preview_->clear();
        return;
    }
    const QImage view(reinterpret_cast<const uchar*>(image.Pixels()), image.Width(), image.Height(), QImage::Format_RGB32);
    preview_->setPixmap(QPixmap::fromImage(view.copy()));
    preview_->resize(kChipImageWidth, kChipImageHeight);
}

void FormGraphic::accept() {
    const QListWidgetItem* item = files_->currentItem();
    if (!item) return;
    result_ = item->text();
    QDialog::accept();
}
