#pragma once
#include <QWidget>

class ChipPaletteView;
class EditorDocument;
class FormsHost;
class QComboBox;
class QScrollBar;

// The chip palette: chooses the current layer and chip, loads a layer's
// chip image and edits the hit bytes of the middle layer's chips.
class FormMapChip : public QWidget {
    Q_OBJECT
public:
    FormMapChip(EditorDocument& document, FormsHost& host, QWidget* parent = nullptr);

    QComboBox* LayerSelector() const { return layers_; }
    ChipPaletteView* Chips() const { return chips_; }
    ChipPaletteView* Markers() const { return markers_; }
    int Zoom() const { return zoom_; }
    void ZoomTo(int percent);

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadImage();
    void SetScrollMaxima();

    EditorDocument& document_;
    FormsHost& host_;
    QComboBox* layers_;
    ChipPaletteView* chips_;
    ChipPaletteView* markers_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    int zoom_ = 100;
};
