#pragma once
#include <QObject>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/editor/model/StageFile.h"

// The collection being edited together with its undo history. Every change
// the windows make goes through here as one undo step; the windows listen
// to the signals instead of calling each other.
class EditorDocument : public QObject {
    Q_OBJECT
public:
    EditorDocument(IEditorHost& host, std::string programFolder);

    clsStageFile& File() { return file_; }
    const clsStageFile& File() const { return file_; }
    QUndoStack& UndoStack() { return undo_; }

    int CurrentLayer() const { return currentLayer_; }
    void SetCurrentLayer(int layer);
    int CurrentChip() const { return currentChip_; }
    void SetCurrentChip(int chip);

    // A stroke of puts (a drag) becomes one undo step.
    void BeginStroke();
    void EndStroke();
    // Puts the value into the cells through the write rule; true when a cell changed.
    bool PutCells(clsStage& stage, int layer, const std::vector<std::pair<int, int>>& cells, uint8_t value);
    // The selection's cells go on the editor's clipboard, which every map
    // window shares.
    void Copy(const clsStage& stage, int layer, const CellRect& rect);
    const CellBlock& Clipboard() const { return clipboard_; }
    // Each of these is one undo step; true when a cell changed.
    bool Cut(clsStage& stage, int layer, const CellRect& rect);
    bool Delete(clsStage& stage, int layer, const CellRect& rect);
    bool Paste(clsStage& stage, int layer, int left, int top);
    bool Fill(clsStage& stage, int layer, int x, int y, uint8_t value);
    void ShiftLayer(clsStage& stage, int layer, int dx, int dy);
    // Edits the hit byte of a chip of the middle layer (popup or dialog) as one undo step.
    bool EditHit(int chip, bool popup);
    void ReportWriteFailure(const std::string& path);
    void ResizeLayer(clsStage& stage, int layer, int width, int height, bool keep);
    TextResult SetStageTitle(clsStage& stage, const std::string& title);
    TextResult SetInfo(const std::string& key, const std::string& value);
    bool AddStage();
    void RemoveStage(int index);
    void SwapStages(int a, int b);
    // false when the named file cannot be read as an image.
    bool SetChipFile(int layer, const std::string& name);

    // File operations that start a fresh history.
    void NewFile();
    void Open(const std::string& name);
    // True when the project file was written.
    bool Save();
    bool TestPlay(int index, bool visibleHit);
    bool IsModified() const { return !undo_.isClean(); }

    // Told by the undo commands after they changed the model.
    void NotifyCells(clsStage* stage) { emit cellsChanged(stage); }
    void NotifyLayerSize(clsStage* stage) { emit layerSizeChanged(stage); }
    void NotifyTitle(clsStage* stage) { emit stageTitleChanged(stage); }
    void NotifyStageList() { emit stageListChanged(); }
    void NotifyStageRemoved(clsStage* stage) { emit stageRemoved(stage); }
    void NotifyHeader() { emit headerChanged(); }
    void NotifyChipImage(int layer) { emit chipImageChanged(layer); }

signals:
    void cellsChanged(clsStage* stage);
    void layerSizeChanged(clsStage* stage);
    void stageTitleChanged(clsStage* stage);
    void stageListChanged();
    void stageRemoved(clsStage* stage);
    void headerChanged();
    void chipImageChanged(int layer);
    void currentLayerChanged(int layer);
    void currentChipChanged(int chip);
    void collectionReplaced();
    void clipboardChanged();

private:
    bool TakeSaveResult();
    bool PushCells(const QString& text, clsStage& stage, int layer, std::vector<CellEdit> edits);
    bool ClearCells(const QString& text, clsStage& stage, int layer, const CellRect& rect);
    void ChangeLayer(clsStage& stage, int layer, const std::function<void(clsMapData&)>& change);

    IEditorHost& host_;
    clsStageFile file_;
    QUndoStack undo_;
    int currentLayer_ = 1;
    int currentChip_ = 0;
    CellBlock clipboard_;
    int stroke_ = 0;
    bool strokeOpen_ = false;
};
