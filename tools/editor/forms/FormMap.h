#pragma once
#include <QWidget>

class EditorDocument;
class FormsHost;
class MapView;
class QMenu;
class QPushButton;
class QScrollBar;
class clsStage;

// The map window of one stage: buttons, the map view and its scroll bars.
class FormMap : public QWidget {
    Q_OBJECT
public:
    FormMap(EditorDocument& document, FormsHost& host, clsStage& stage, QWidget* parent = nullptr);

    clsStage& StageData() { return stage_; }
    MapView* View() const { return view_; }
    QMenu* MapMenu() const { return menu_; }
    QScrollBar* HorizontalBar() const { return horizontal_; }
    QScrollBar* VerticalBar() const { return vertical_; }
    void AskTitle();
    void AskSize();
    void SetScrollMaxima();
    // Scrolls so that the middle layer's cell is in the middle of the view.
    void CentreOn(int column, int row);
    void ZoomBy(int direction);
    void ZoomTo(int percent);

signals:
    void chipPaletteRequested();
    void wholeViewRequested(clsStage* stage);
    void testPlayRequested(clsStage* stage);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    void AddShiftItems();
    void AddToolItems();
    void AddLayerItems();
    void AddClipboardItems();
    void AddViewItems();
    // A menu item with a shortcut that works anywhere in this window.
    QAction* AddItem(QMenu* menu, const char* caption, const char* name, const QList<QKeySequence>& keys = {});
    void UpdateCaption();
    void ShowMenu();

    EditorDocument& document_;
    FormsHost& host_;
    clsStage& stage_;
    MapView* view_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QPushButton* otherButton_;
    QMenu* menu_;
    QAction* layerActions_[3] = {};
    QAction* editLayerActions_[3] = {};
};
