#pragma once
#include <QImage>
#include <QWidget>

#include "tools/editor/model/CellBlock.h"
#include "tools/editor/model/MapRenderer.h"

class EditorDocument;
class clsStage;

// The map view of a map window: draws the three layers and turns mouse
// strokes and keys into edits of the current layer.
class MapView : public QWidget {
    Q_OBJECT
public:
    enum Tool { kNone = 0, kDraw = 1, kRectangle = 2, kPickUp = 3, kErase = 4, kSelect = 5, kFill = 6 };

    MapView(EditorDocument& document, clsStage& stage, QWidget* parent = nullptr);

    MapViewState& State() { return state_; }
    void SetScroll(int x, int y);
    int LeftClick() const { return leftClick_; }
    int RightClick() const { return rightClick_; }
    void SetLeftClick(int tool);
    void SetRightClick(int tool);
    int EditMode() const { return editMode_; }
    static QString ToolName(int tool);

    // Where a cell of the current layer lies in the view, for tests and tips.
    QRect CellRect(int column, int row) const;
    // The cell of the current layer under the pointer; false when the pointer is not over the view.
    bool HoveredCell(int* column, int* row) const;
    QString StatusText() const;

    // The selection of the current layer and the editor's clipboard.
    const ::CellRect& Selection() const { return state_.selection; }
    void ClearSelection();
    void Copy();
    void Cut();
    void Delete();
    // The clipboard's block follows the pointer until a click puts it down
    // (right click or Esc: no paste).
    void StartPaste();
    bool Pasting() const { return state_.paste != nullptr; }

    int Zoom() const { return zoom_; }
    // Sets the zoom, keeping the map point under anchor (view pixels) in place.
    void SetZoom(int percent, QPoint anchor);
    void SetGrid(bool on);

signals:
    void scrollRequested(int dx, int dy);
    // The zoom changed: the scroll bars follow these values.
    void zoomChanged(int scrollX, int scrollY);
    void statusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum Phase { kPress = 0, kMove = 1, kRelease = 2 };
    void EditAt(Phase phase, QPoint position);
    void ApplyTool(Phase phase, int column, int row);
    void DragRectangle(Phase phase, int column, int row);
    void Select(Phase phase, int column, int row);
    bool Put(const std::vector<std::pair<int, int>>& cells, uint8_t value);
    void EndPaste();

    EditorDocument& document_;
    clsStage& stage_;
    MapViewState state_;
    QImage frame_;
    CellBlock pasteBlock_;
    int leftClick_ = kDraw;
    int rightClick_ = kPickUp;
    int editMode_ = kNone;
    int column_ = -1;
    int row_ = -1;
    bool hovered_ = false;
    int selectX_ = 0;
    int selectY_ = 0;
    int zoom_ = 100;
};
