#include "tools/editor/forms/MapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/model/Zoom.h"

MapView::MapView(EditorDocument& document, clsStage& stage, QWidget* parent)
    : QWidget(parent), document_(document), stage_(stage) {
    setObjectName(QStringLiteral("mapView"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
    state_.currentLayer = document.CurrentLayer();
    connect(&document, &EditorDocument::currentLayerChanged, this, [this](int layer) {
        // A selection belongs to the layer it was made on.
        state_.currentLayer = layer;
        ClearSelection();
        emit statusChanged();
    });
    connect(&document, &EditorDocument::currentChipChanged, this, &MapView::statusChanged);
}

QString MapView::ToolName(int tool) {
    switch (tool) {
    case kDraw: return QStringLiteral("描画");
    case kRectangle: return QStringLiteral("四角");
    case kPickUp: return QStringLiteral("スポイト");
    case kErase: return QStringLiteral("消去");
    case kSelect: return QStringLiteral("選択");
    case kFill: return QStringLiteral("塗りつぶし");
    default: return {};
    }
}

void MapView::SetLeftClick(int tool) {
    leftClick_ = tool;
    emit statusChanged();
}

void MapView::SetRightClick(int tool) {
    rightClick_ = tool;
    emit statusChanged();
}

void MapView::SetScroll(int x, int y) {
    state_.scrollX = x;
    state_.scrollY = y;
    update();
}

void MapView::SetGrid(bool on) {
    state_.grid = on;
    update();
}

void MapView::SetZoom(int percent, QPoint anchor) {
    if (percent == zoom_) return;
    const int oldCell = state_.cellSize;
    zoom_ = percent;
    state_.cellSize = zoom::CellSize(percent);
    // The middle-layer pixel under the anchor stays under it.
    const auto keep = [&](int scroll, int at) { return static_cast<int>((static_cast<long>(scroll) + at) * state_.cellSize / oldCell) - at; };
    emit zoomChanged(keep(state_.scrollX, anchor.x()), keep(state_.scrollY, anchor.y()));
    emit statusChanged();
    update();
}

QRect MapView::CellRect(int column, int row) const {
    int left = 0, top = 0;
    MapRenderer::CellOrigin(stage_, document_.CurrentLayer(), state_, column, row, &left, &top);
    return {left, top, state_.cellSize, state_.cellSize};
}

bool MapView::HoveredCell(int* column, int* row) const {
    *column = column_;
    *row = row_;
    return hovered_;
}

QString MapView::StatusText() const {
    const int layer = document_.CurrentLayer();
    const clsMapData& data = stage_.Layer(layer);
    QString cell = QStringLiteral("セル: -");
    if (hovered_ && column_ >= 0 && row_ >= 0 && column_ < data.GetWidth() && row_ < data.GetHeight())
        cell = QStringLiteral("セル: (%1, %2)  チップ: %3").arg(column_).arg(row_).arg(data.GetMapChip(column_, row_));
    else if (hovered_)
        cell = QStringLiteral("セル: 範囲外");
    const QString tool = Pasting() ? QStringLiteral("貼り付け") : ToolName(leftClick_) + "/" + ToolName(rightClick_);
    return QStringLiteral("%1  現在のチップ: %2  レイヤー: %3  ツール: %4  大きさ: %5×%6  倍率: %7%")
        .arg(cell)
        .arg(document_.CurrentChip())
        .arg(QString::fromUtf8(clsStage::kLayerNames[layer]), tool)
        .arg(data.GetWidth())
        .arg(data.GetHeight())
        .arg(zoom_);
}

void MapView::paintEvent(QPaintEvent*) {
    if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
    state_.currentLayer = document_.CurrentLayer();
    MapRenderer(document_.File(), stage_)
        .Draw(state_, reinterpret_cast<uint32_t*>(frame_.bits()), frame_.width(), frame_.height(),
              static_cast<int>(frame_.bytesPerLine() / 4));
    QPainter(this).drawImage(0, 0, frame_);
}

void MapView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (Pasting()) {
        EditAt(kMove, event->position().toPoint());
        if (event->button() == Qt::LeftButton) document_.Paste(stage_, document_.CurrentLayer(), state_.pasteX, state_.pasteY);
        EndPaste();
        return;
    }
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

void MapView::leaveEvent(QEvent*) {
    hovered_ = false;
    emit statusChanged();
}

void MapView::EditAt(Phase phase, QPoint position) {
    int column = 0, row = 0;
    MapRenderer::CellAt(stage_, document_.CurrentLayer(), state_, position.x(), position.y(), &column, &row);
    const bool moved = column != column_ || row != row_ || !hovered_;
    column_ = column;
    row_ = row;
    hovered_ = true;
    if (Pasting()) {
        state_.pasteX = column;
        state_.pasteY = row;
    }
    if (editMode_ != kNone) ApplyTool(phase, column, row);
    if (phase == kPress || moved) {
        update();
        emit statusChanged();
    }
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
        DragRectangle(phase, column, row);
        break;
    case kSelect:
        Select(phase, column, row);
        break;
    case kFill:
        if (phase == kPress) document_.Fill(stage_, document_.CurrentLayer(), column, row, chip);
        break;
    default:
        break;
    }
}

void MapView::DragRectangle(Phase phase, int column, int row) {
    if (phase == kPress) {
        state_.dragX0 = column;
        state_.dragY0 = row;
    }
    state_.dragging = phase != kRelease;
    state_.dragLayer = document_.CurrentLayer();
    state_.dragChip = static_cast<uint8_t>(document_.CurrentChip());
    state_.dragX1 = column;
    state_.dragY1 = row;
    if (phase != kRelease) return;
    std::vector<std::pair<int, int>> cells;
    const ::CellRect rect = ::CellRect::Between(state_.dragX0, state_.dragY0, column, row);
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) cells.push_back({x, y});
    Put(cells, state_.dragChip);
    update();
}

void MapView::Select(Phase phase, int column, int row) {
    if (phase == kPress) {
        selectX_ = column;
        selectY_ = row;
    }
    const clsMapData& layer = stage_.Layer(document_.CurrentLayer());
    state_.selection = ::CellRect::Between(selectX_, selectY_, column, row).ClippedTo(layer.GetWidth(), layer.GetHeight());
    update();
}

void MapView::ClearSelection() {
    state_.selection = {};
    EndPaste();
}

void MapView::Copy() { document_.Copy(stage_, document_.CurrentLayer(), state_.selection); }

void MapView::Cut() { document_.Cut(stage_, document_.CurrentLayer(), state_.selection); }

void MapView::Delete() { document_.Delete(stage_, document_.CurrentLayer(), state_.selection); }

void MapView::StartPaste() {
    if (document_.Clipboard().Empty()) return;
    pasteBlock_ = document_.Clipboard();
    state_.paste = &pasteBlock_;
    if (!hovered_) {
        // Not over the view: the block starts at the top left visible cell.
        MapRenderer::CellAt(stage_, document_.CurrentLayer(), state_, 0, 0, &column_, &row_);
    }
    state_.pasteX = std::max(column_, 0);
    state_.pasteY = std::max(row_, 0);
    setFocus();
    update();
    emit statusChanged();
}

void MapView::EndPaste() {
    if (!state_.paste) {
        update();
        return;
    }
    state_.paste = nullptr;
    update();
    emit statusChanged();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Pasting()) EndPaste();
        else ClearSelection();
        return;
    }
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
    event->accept();
    if (event->modifiers() & Qt::ControlModifier) {
        if (steps != 0) SetZoom(zoom::Step(zoom_, steps), event->position().toPoint());
        return;
    }
    const int pixels = -steps * 3 * state_.cellSize / 120;  // three chips a notch
    if (event->modifiers() & Qt::ShiftModifier || event->angleDelta().y() == 0) {
        emit scrollRequested(pixels, 0);
    } else {
        emit scrollRequested(0, pixels);
    }
}
