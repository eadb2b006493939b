#include "tools/editor/forms/FormGraphic.h"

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
#include "tools/editor/model/DataFileList.h"

// Lets the user pick a top-level data image and previews it at the chip image size. The displayed
// names and their paths are filled in the same order, so a list row indexes paths_. Selecting a
// row loads the preview, and accepting keeps the chosen name as the result.
FormGraphic::FormGraphic(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ファイルを開く"));
    files_ = new QListWidget(this);
    for (const ListedFile& file : ListTopLevelDataFiles({"*.bmp", "*.gif", "*.jpg"})) {
        files_->addItem(QString::fromStdString(file.name));
        paths_ << QString::fromStdString(file.path);
    }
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
    const int row = files_->currentRow();
    if (row < 0) return;
    ChipImage image;
    // A file that cannot be loaded clears the preview instead of leaving the last picture showing.
    if (!image.LoadInto(paths_[row].toStdString(), kChipImageWidth, kChipImageHeight)) {
        preview_->clear();
        return;
    }
    // The QImage only wraps the ChipImage's pixels, so it is copied before the ChipImage goes out
    // of scope.
    const QImage view(reinterpret_cast<const uchar*>(image.Pixels()), image.Width(), image.Height(), QImage::Format_RGB32);
    preview_->setPixmap(QPixmap::fromImage(view.copy()));
    preview_->resize(kChipImageWidth, kChipImageHeight);
}

void FormGraphic::accept() {
    const QListWidgetItem* item = files_->currentItem();
    // With no row chosen, OK and double click leave the dialog open.
    if (!item) return;
    result_ = item->text();
    QDialog::accept();
}
