#pragma once
#include <QImage>
#include <QWidget>

#include "tools/editor/model/MapRenderer.h"

class EditorDocument;
class clsStage;

// The map view of a map window: draws the three layers and turns mouse
// strokes and keys into edits of the current layer.
class MapView : public QWidget {
    Q_OBJECT
public:
    enum Tool { kNone = 0, kDraw = 1, kRectangle = 2, kPickUp = 3, kErase = 4 };

    MapView(EditorDocument& document, clsStage& stage, QWidget* parent = nullptr);

    MapViewState& State() { return state_; }
    void SetScroll(int x, int y);
    int LeftClick() const { return leftClick_; }
    int RightClick() const { return rightClick_; }
    void SetLeftClick(int tool) { leftClick_ = tool; }
    void SetRightClick(int tool) { rightClick_ = tool; }
    int EditMode() const { return editMode_; }

signals:
    void scrollRequested(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum Phase { kPress = 0, kMove = 1, kRelease = 2 };
    void EditAt(Phase phase, QPoint position);
    void ApplyTool(Phase phase, int column, int row);
    bool Put(const std::vector<std::pair<int, int>>& cells, uint8_t value);

    EditorDocument& document_;
    clsStage& stage_;
    MapViewState state_;
    QImage frame_;
    int leftClick_ = kDraw;
    int rightClick_ = kPickUp;
    int editMode_ = kNone;
    int column_ = -1;
    int row_ = -1;
};
