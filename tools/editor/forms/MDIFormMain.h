#pragma once
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "tools/editor/model/StageFile.h"

class EditorDocument;
class FormMap;
class FormMapChip;
class FormStageInfo;
class FormStageList;
class FormsHost;
class QMdiArea;
class QLabel;
class QMdiSubWindow;

// The editor's frame: the menus and the area every other window lives in.
class MDIFormMain : public QMainWindow {
    Q_OBJECT
public:
    MDIFormMain(FormsHost& host, std::string programFolder, QWidget* parent = nullptr);
    ~MDIFormMain() override;

    EditorDocument& Document() { return *document_; }
    QMdiArea* Area() const { return area_; }
    QAction* Action(const QString& caption) const;
    FormStageList* StageList() const;
    FormStageInfo* StageInfo() const;
    FormMapChip* Palette() const;
    FormMap* MapWindow(const clsStage* stage) const;

    void ShowMapEdit(clsStage* stage);
    void ShowPalette();
    void TestPlay(clsStage* stage);
    void NewFile();
    void OpenFile();
    void CloseAllForms();
    // At start: the project last worked on, else the open dialog; then the
    // first stage's map.
    void StartUp(const QString& lastProject);
    FormMap* ActiveMap() const;
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void FillWindowMenu();
    // True when the changes may be thrown away (saved first if the user wants).
    bool ConfirmDiscard();
    QMdiSubWindow* AddSubWindow(QWidget* form);
    // Shows (true: a new one was made) or closes an MDI window that a
    // "表示" item ticks.
    template <class Form>
    bool ToggleForm(QPointer<Form>& form, const QString& caption, bool on);
    void ShowStageList(bool on);
    void ShowStageInfo(bool on);
    void SetPaletteShown(bool on);
    void ShowWholeView(clsStage* stage);
    void UpdateStatus();

    FormsHost& host_;
    std::unique_ptr<EditorDocument> document_;
    QMdiArea* area_;
    QLabel* status_;
    QMenu* viewMenu_ = nullptr;
    QList<QAction*> windowActions_;
    QPointer<FormStageList> stageList_;
    QPointer<FormStageInfo> stageInfo_;
    QPointer<FormMapChip> palette_;
};
