/*
 * Draws one palette view, either the current layer's chip sheet or the row of marker chips, and
 * turns clicks into the document's current chip. ChipAt and ChipSquare use the same cell size and
 * scroll offsets, so a point and its chip's square agree. The view repaints on the document's
 * chip, layer and image signals. On the middle layer's sheet, a right click asks for the hit popup
 * and a double click asks for the hit dialog.
 */
#include "tools/editor/forms/ChipPaletteView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/model/MapRenderer.h"

ChipPaletteView::ChipPaletteView(EditorDocument& document, Kind kind, QWidget* parent)
    : QWidget(parent), document_(document), kind_(kind) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(kind == Kind::kChips ? QStringLiteral("chipView") : QStringLiteral("markerStrip"));
    if (kind == Kind::kMarkers) setFixedHeight(kChipSize);
    connect(&document, &EditorDocument::currentChipChanged, this, qOverload<>(&QWidget::update));
    connect(&document, &EditorDocument::currentLayerChanged, this, qOverload<>(&QWidget::update));
    connect(&document, &EditorDocument::chipImageChanged, this, qOverload<>(&QWidget::update));
}

void ChipPaletteView::SetScroll(int x, int y) {
    scrollX_ = x;
    // The marker strip has a single row, so it never scrolls vertically.
    scrollY_ = kind_ == Kind::kChips ? y : 0;
    update();
}

void ChipPaletteView::SetCellSize(int cellSize) {
    cell_ = cellSize;
    if (kind_ == Kind::kMarkers) setFixedHeight(cellSize);
    update();
}

int ChipPaletteView::ChipAt(QPoint point) const {
    // Example: with 32-pixel cells and no scroll, point (70, 40) is column 2, row 1, which is chip
    // 18 in the sheet.
    const int column = (point.x() + scrollX_) / cell_;
    const int row = (point.y() + scrollY_) / cell_;
    // Points left of or above the view, and columns from 16 on, are no chip; the sheet holds 15
    // rows of 16, chips 0 to 239.
    if (point.x() < 0 || point.y() < 0 || column >= 16) return -1;
    // In the strip the column alone picks the marker, counted from kFirstMarker.
    if (kind_ == Kind::kMarkers) return clsMapData::kFirstMarker + column;
    return row < 15 ? column + 16 * row : -1;
}

void ChipPaletteView::DrawPictures(uint32_t* pixels, int width, int height, int stride) const {
    const clsStageFile& file = document_.File();
    if (kind_ == Kind::kChips) {
        const ChipImage& chips = file.GetMapChipDC(document_.CurrentLayer())->Scaled(cell_);
        MapRenderer::DrawMasked(chips, 0, 0, chips.Width(), chips.Height(), -scrollX_, -scrollY_, pixels, width, height, stride);
        return;
    }
    const ChipImage& chips = file.GetMapChipDC(1)->Scaled(cell_);
    const ChipImage& markers = file.Markers().Scaled(cell_);
    for (int marker = 0; marker < kMarkerCount; ++marker) {
        const int left = marker * cell_ - scrollX_;
        // Each marker cell first gets the top-left cell of layer 1's chip image, then the marker
        // drawn masked on top of it.
        MapRenderer::DrawMasked(chips, 0, 0, cell_, cell_, left, 0, pixels, width, height, stride);
        MapRenderer::DrawMasked(markers, marker * cell_, 0, cell_, cell_, left, 0, pixels, width, height, stride);
    }
}

QRect ChipPaletteView::CurrentChipSquare() const { return ChipSquare(document_.CurrentChip()); }

QRect ChipPaletteView::ChipSquare(int chip) const {
    const bool markerChip = chip >= clsMapData::kFirstMarker;
    // A chip is shown only by the view of its kind: chips from kFirstMarker up in the strip, the
    // rest in the sheet.
    if (markerChip != (kind_ == Kind::kMarkers)) return {};
    const int index = markerChip ? chip - clsMapData::kFirstMarker : chip;
    const int row = markerChip ? 0 : index / 16;
    // Chip 18 with 32-pixel cells sits at (64, 32) before scrolling, which matches ChipAt.
    return QRect(index % 16 * cell_ - scrollX_, row * cell_ - scrollY_, cell_, cell_);
}

void ChipPaletteView::paintEvent(QPaintEvent*) {
    // The frame buffer is reallocated only when the widget size changes. The pictures are drawn
    // straight into its pixels, with the stride counted in 32-bit pixels.
    if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
    frame_.fill(QColor(255, 128, 255));
    DrawPictures(reinterpret_cast<uint32_t*>(frame_.bits()), frame_.width(), frame_.height(),
                 static_cast<int>(frame_.bytesPerLine() / 4));
    QPainter painter(this);
    painter.drawImage(0, 0, frame_);
    const QRect square = CurrentChipSquare();
    if (square.isNull()) return;
    // Four nested outlines, white, black, white, black from the outside in.
    for (int ring = 0; ring < 4; ++ring) {
        painter.setPen(ring % 2 == 0 ? Qt::white : Qt::black);
        // The extra -1 on the right and bottom keeps each outline inside the square, because
        // drawRect with a one-pixel pen reaches one pixel past the width.
        painter.drawRect(square.adjusted(ring, ring, -1 - ring, -1 - ring));
    }
}

void ChipPaletteView::mousePressEvent(QMouseEvent* event) {
    const int chip = ChipAt(event->position().toPoint());
    if (chip < 0) return;
    document_.SetCurrentChip(chip);
    update();
    // The chip becomes current first; the hit popup is offered only on the sheet and only for the
    // middle layer.
    if (kind_ == Kind::kChips && event->button() == Qt::RightButton && document_.CurrentLayer() == clsStage::kMiddle)
        emit hitPopupRequested(chip);
}

void ChipPaletteView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // Ctrl+wheel is taken by the view and sent as a zoom step of +1 or -1; a purely horizontal
    // wheel sends nothing.
    event->accept();
    if (event->angleDelta().y() != 0) emit zoomRequested(event->angleDelta().y() > 0 ? 1 : -1);
}

void ChipPaletteView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (kind_ == Kind::kChips && event->button() == Qt::LeftButton && document_.CurrentLayer() == clsStage::kMiddle)
        emit hitDialogRequested(document_.CurrentChip());
}
