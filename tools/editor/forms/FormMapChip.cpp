/*
 * Builds the chip palette tool window: a layer selector, two ChipPaletteViews for chips and
 * markers sharing one pair of scroll bars, and buttons to load or reset a layer's chip image. The
 * layer selector and the document's current layer are kept in step in both directions. Zoom is
 * held in zoom_, and every zoom change sets both views' cell size and then the scroll range. Image
 * loading checks the stored name's byte length before handing it to the document, and reports
 * either failure through the host.
 */
#include "tools/editor/forms/FormMapChip.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

#include "data/TextCodec.h"
#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/ChipPaletteView.h"
#include "tools/editor/forms/FormsHost.h"
#include "tools/editor/model/Zoom.h"

FormMapChip::FormMapChip(EditorDocument& document, FormsHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool), document_(document), host_(host) {
    setWindowTitle(QStringLiteral("マップチップ"));
    layers_ = new QComboBox(this);
    // The items follow kLayerNames, so a combo index is a layer number in both directions of the
    // connections below.
    for (const char* name : clsStage::kLayerNames) layers_->addItem(QString::fromUtf8(name));
    layers_->setCurrentIndex(document.CurrentLayer());
    chips_ = new ChipPaletteView(document, ChipPaletteView::Kind::kChips, this);
    markers_ = new ChipPaletteView(document, ChipPaletteView::Kind::kMarkers, this);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    auto* load = new QPushButton(QStringLiteral("素材読み込み"), this);
    auto* reset = new QPushButton(QStringLiteral("標準に戻す"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(layers_, 1);
    top->addWidget(load);
    top->addWidget(reset);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(chips_, 1, 0);
    grid->addWidget(vertical_, 1, 1);
    grid->addWidget(horizontal_, 2, 0);
    grid->addWidget(markers_, 3, 0);

    connect(layers_, &QComboBox::currentIndexChanged, &document, &EditorDocument::SetCurrentLayer);
    // QComboBox emits currentIndexChanged only when the index really changes, so this echo does
    // not loop back into the document.
    connect(&document, &EditorDocument::currentLayerChanged, layers_, &QComboBox::setCurrentIndex);
    const auto scrolled = [this] {
        chips_->SetScroll(horizontal_->value(), vertical_->value());
        // The marker strip scrolls only sideways with the chips; its vertical scroll stays at 0.
        markers_->SetScroll(horizontal_->value(), 0);
    };
    connect(horizontal_, &QScrollBar::valueChanged, this, scrolled);
    connect(vertical_, &QScrollBar::valueChanged, this, scrolled);
    connect(load, &QPushButton::clicked, this, &FormMapChip::LoadImage);
    // An empty file name sets the current layer back to the standard chip image.
    connect(reset, &QPushButton::clicked, this, [this] { document_.SetChipFile(document_.CurrentLayer(), ""); });
    // The flag tells EditHit which way to edit the hit bytes: true for the popup request, false
    // for the dialog request.
    connect(chips_, &ChipPaletteView::hitPopupRequested, this, [this](int chip) { document_.EditHit(chip, true); });
    connect(chips_, &ChipPaletteView::hitDialogRequested, this, [this](int chip) { document_.EditHit(chip, false); });
    connect(chips_, &ChipPaletteView::zoomRequested, this, [this](int direction) { ZoomTo(zoom::Step(zoom_, direction)); });
    const struct {
        const char* caption;
        const char* name;
        QList<QKeySequence> keys;
        int direction;
    } zooms[] = {{"拡大", "paletteZoomIn", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, 1},
                 {"縮小", "paletteZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1},
                 {"等倍", "paletteZoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}, 0}};
    for (const auto& item : zooms) {
        auto* action = new QAction(QString::fromUtf8(item.caption), this);
        action->setObjectName(QString::fromUtf8(item.name));
        action->setShortcuts(item.keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, direction = item.direction] {
            // Direction 0 is the reset item and goes straight to the default zoom instead of
            // stepping.
            ZoomTo(direction == 0 ? zoom::kDefault : zoom::Step(zoom_, direction));
        });
    }
    resize(kChipImageWidth + 24, 400);
}

void FormMapChip::ZoomTo(int percent) {
    // zoom_ is kept because the next step is computed from it, not from the views.
    zoom_ = percent;
    chips_->SetCellSize(zoom::CellSize(percent));
    markers_->SetCellSize(zoom::CellSize(percent));
    SetScrollMaxima();
}

void FormMapChip::LoadImage() {
    const int layer = document_.CurrentLayer();
    const QString current = QString::fromStdString(document_.File().GetMapChipFile(layer));
    const QString chosen = host_.ChooseImage(current);
    // An unchanged choice does nothing, so the document is not touched.
    if (chosen == current) return;
    // The name is stored in the collection as the game reads it.
    const std::string name = chosen.toStdString();
    // The limit is checked on the stored byte form of the name, not on its QString length.
    if (StoredNameBytes(name).size() > clsStageFile::kMaxFileNameBytes) {
        host_.ShowMessage(TextResultMessage(TextResult::kTooLong, clsStageFile::kMaxFileNameBytes, name));
    } else if (!document_.SetChipFile(layer, name))
        host_.ShowMessage(chosen.toStdString() + "を画像として読み込めませんでした。");
}

void FormMapChip::SetScrollMaxima() {
    const int cell = chips_->CellSize();
    // The chip sheet is 16 cells wide and 15 high; with 32-pixel cells the horizontal maximum is
    // 512 minus the view width, and 0 once the view is wider.
    horizontal_->setMaximum(std::max(0, 16 * cell - chips_->width()));
    vertical_->setMaximum(std::max(0, 15 * cell - chips_->height()));
}

void FormMapChip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetScrollMaxima();
}

void FormMapChip::closeEvent(QCloseEvent* event) {
    emit closed();
    QWidget::closeEvent(event);
}
