#include "tools/editor/forms/MapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "tools/editor/document/EditorDocument.h"

MapView::MapView(EditorDocument& document, clsStage& stage, QWidget* parent)
    : QWidget(parent), document_(document), stage_(stage) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
}

void MapView::SetScroll(int x, int y) {
    state_.scrollX = x;
    state_.scrollY = y;
    update();
}

void MapView::paintEvent(QPaintEvent*) {
    if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
    MapRenderer(document_.File(), stage_)
        .Draw(state_, reinterpret_cast<uint32_t*>(frame_.bits()), frame_.width(), frame_.height(),
              static_cast<int>(frame_.bytesPerLine() / 4));
    QPainter(this).drawImage(0, 0, frame_);
}

void MapView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (editMode_ != kNone) {
        // A second button during a drag cancels it.
        editMode_ = kNone;
        state_.dragging = false;
        document_.EndStroke();
        update();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        editMode_ = leftClick_;
    } else if (event->button() == Qt::RightButton) {
        editMode_ = rightClick_;
    } else {
        return;
    }
    document_.BeginStroke();
    EditAt(kPress, event->position().toPoint());
}

void MapView::mouseMoveEvent(QMouseEvent* event) { EditAt(kMove, event->position().toPoint()); }

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (editMode_ == kNone) return;
    EditAt(kRelease, event->position().toPoint());
    editMode_ = kNone;
    document_.EndStroke();
}

void MapView::EditAt(Phase phase, QPoint position) {
    const int layer = document_.CurrentLayer();
    int column = 0, row = 0;
    MapRenderer::CellAt(stage_, layer, state_.scrollX, state_.scrollY, position.x(), position.y(), &column, &row);
    const bool moved = column != column_ || row != row_;
    column_ = column;
    row_ = row;
    if (editMode_ != kNone) ApplyTool(phase, column, row);
    if (phase == kPress || moved) update();
}

bool MapView::Put(const std::vector<std::pair<int, int>>& cells, uint8_t value) {
    return document_.PutCells(stage_, document_.CurrentLayer(), cells, value);
}

void MapView::ApplyTool(Phase phase, int column, int row) {
    const auto chip = static_cast<uint8_t>(document_.CurrentChip());
    switch (editMode_) {
    case kDraw:
        Put({{column, row}}, chip);
        break;
    case kErase:
        Put({{column, row}}, 0);
        break;
    case kPickUp:
        if (stage_.GetMapChip(document_.CurrentLayer(), column, row) != chip)
            document_.SetCurrentChip(stage_.GetMapChip(document_.CurrentLayer(), column, row));
        break;
    case kRectangle:
        if (phase == kPress) {
            state_.dragX0 = column;
            state_.dragY0 = row;
        }
        state_.dragging = phase != kRelease;
        state_.dragLayer = document_.CurrentLayer();
        state_.dragChip = chip;
        state_.dragX1 = column;
        state_.dragY1 = row;
        if (phase == kRelease) {
            std::vector<std::pair<int, int>> cells;
            for (int y = std::min(state_.dragY0, row); y <= std::max(state_.dragY0, row); ++y)
                for (int x = std::min(state_.dragX0, column); x <= std::max(state_.dragX0, column); ++x) cells.push_back({x, y});
            Put(cells, chip);
            update();
        }
        break;
    default:
        break;
    }
}

void MapView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ShiftModifier) {
        int dx = 0, dy = 0;
        switch (event->key()) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        default: break;
        }
        if (dx != 0 || dy != 0) document_.ShiftLayer(stage_, document_.CurrentLayer(), dx, dy);
    }
    update();
}

void MapView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const int pixels = -steps * 96 / 120;  // three chips a notch
    if (event->modifiers() & Qt::ShiftModifier || event->angleDelta().y() == 0) {
        emit scrollRequested(pixels, 0);
    } else {
        emit scrollRequested(0, pixels);
    }
    event->accept();
}
