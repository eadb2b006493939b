#pragma once
#include <QWidget>

class clsStage;
class clsStageFile;

// The whole middle layer of a stage at once, scaled to fit; a click closes
// it and asks for the map window to show the cell clicked.
class FormWholeView : public QWidget {
    Q_OBJECT
public:
    FormWholeView(const clsStageFile& file, const clsStage& stage, QWidget* parent = nullptr);

    // The cell size for a layer of w x h cells in a window of the given size.
    static int CellSize(int windowWidth, int windowHeight, int w, int h);
    // The middle layer's cell under a window point, or false outside the layer.
    bool CellAt(QPoint point, int* column, int* row) const;

signals:
    void cellClicked(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const clsStageFile& file_;
    const clsStage& stage_;
};
