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

signals:
    void chipPaletteRequested();
    void wholeViewRequested(clsStage* stage);
    void testPlayRequested(clsStage* stage);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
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
};
