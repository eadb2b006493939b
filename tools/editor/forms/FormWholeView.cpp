#include "tools/editor/forms/FormWholeView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "tools/editor/model/StageFile.h"

namespace {

QImage ToImage(const ChipImage& image, const uint32_t* pixels) {
    return QImage(reinterpret_cast<const uchar*>(pixels), image.Width(), image.Height(), QImage::Format_RGB32).copy();
}

// A picture drawn through its mask (AND mask, then OR picture), scaled.
void DrawMasked(QPainter& painter, const QRect& target, const QImage& picture, const QImage& mask, const QRect& source) {
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(target, mask, source);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(target, picture, source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

FormWholeView::FormWholeView(const clsStageFile& file, const clsStage& stage, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), file_(file), stage_(stage) {
    setWindowTitle(QStringLiteral("全体像"));
    setAttribute(Qt::WA_DeleteOnClose);
}

int FormWholeView::CellSize(int windowWidth, int windowHeight, int w, int h) {
    int size = 32 * w <= windowWidth ? 32 : windowWidth / w;
    if (size * h > windowHeight) size = windowHeight / h;
    return std::max(size, 1);
}

void FormWholeView::paintEvent(QPaintEvent*) {
    const clsMapData& layer = stage_.Layer(clsStage::kMiddle);
    const int w = layer.GetWidth(), h = layer.GetHeight();
    const int s = CellSize(width(), height(), w, h);
    const int left = (width() - w * s) / 2, top = (height() - h * s) / 2;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const ChipImage& chips = *file_.GetMapChipDC(clsStage::kMiddle);
    // The chip image scaled once to 16 s x 16 s, every cell copied from it.
    const QImage scaled = ToImage(chips, chips.Pixels())
                              .copy(0, 0, kChipImageWidth, kChipImageWidth)
                              .scaled(16 * s, 16 * s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const ChipImage& markers = file_.Markers();
    const QImage markerPicture = ToImage(markers, markers.Pixels());
    const QImage markerMask = ToImage(markers, markers.MaskPixels());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int value = layer.GetMapChip(x, y);
            const int chip = value >= clsMapData::kFirstMarker ? 0 : value;
            const QRect cell(left + x * s, top + y * s, s, s);
            painter.drawImage(cell, scaled, QRect(chip % 16 * s, chip / 16 * s, s, s));
            if (value >= clsMapData::kFirstMarker)
                DrawMasked(painter, cell, markerPicture, markerMask, QRect((value - 240) * kChipSize, 0, kChipSize, kChipSize));
        }
    }
}

bool FormWholeView::CellAt(QPoint point, int* column, int* row) const {
    const clsMapData& layer = stage_.Layer(clsStage::kMiddle);
    const int s = CellSize(width(), height(), layer.GetWidth(), layer.GetHeight());
    const int left = (width() - layer.GetWidth() * s) / 2, top = (height() - layer.GetHeight() * s) / 2;
    if (point.x() < left || point.y() < top) return false;
    *column = (point.x() - left) / s;
    *row = (point.y() - top) / s;
    return *column < layer.GetWidth() && *row < layer.GetHeight();
}

void FormWholeView::mousePressEvent(QMouseEvent* event) {
    int column = 0, row = 0;
    if (CellAt(event->position().toPoint(), &column, &row)) emit cellClicked(column, row);
    close();
}
