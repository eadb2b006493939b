#pragma once
#include <QImage>
#include <QWidget>

class EditorDocument;

// One view of the chip palette: the current layer's chip image, or the
// strip of the sixteen object markers. The current chip is outlined in
// whichever view holds it.
class ChipPaletteView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { kChips, kMarkers };

    ChipPaletteView(EditorDocument& document, Kind kind, QWidget* parent = nullptr);

    void SetScroll(int x, int y);
    void SetCellSize(int cellSize);
    int CellSize() const { return cell_; }
    // The chip under a view point, or -1.
    int ChipAt(QPoint point) const;
    // Where the view shows a chip (empty when this view does not hold it).
    QRect ChipSquare(int chip) const;

signals:
    void hitPopupRequested(int chip);
    void hitDialogRequested(int chip);
    void zoomRequested(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void DrawPictures(uint32_t* pixels, int width, int height, int stride) const;
    QRect CurrentChipSquare() const;

    EditorDocument& document_;
    Kind kind_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int cell_ = 32;
    QImage frame_;
};
