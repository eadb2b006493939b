#pragma once
#include <QUndoCommand>

#include <memory>
#include <string>
#include <vector>

#include "data/StageCollection.h"
#include "tools/editor/model/HeaderEntry.h"
#include "tools/editor/model/MapData.h"

class EditorDocument;
class clsStage;

// The undo ids of the command kinds; only cell puts merge.
enum EditCommandId { kCommandPutCells = 1 };

// Commands are pushed after the model changed: their first redo does nothing.
class DoneCommand : public QUndoCommand {
public:
    explicit DoneCommand(EditorDocument& document, const QString& text) : QUndoCommand(text), document_(document) {}
    void redo() final {
        if (done_) Redo();
        done_ = true;
    }
    void undo() final { Undo(); }

protected:
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    EditorDocument& document_;

private:
    bool done_ = false;
};

// The cells a stroke, a paste, a fill or a cut changed, as the write rule
// changed them.
class PutCellsCommand : public DoneCommand {
public:
    PutCellsCommand(EditorDocument& document, const QString& text, clsStage* stage, int layer, int stroke,
                    std::vector<CellEdit> edits);
    int id() const override { return kCommandPutCells; }
    bool mergeWith(const QUndoCommand* other) override;
    void Close() { open_ = false; }

protected:
    void Redo() override;
    void Undo() override;

private:
    clsStage* stage_;
    int layer_;
    int stroke_;
    bool open_ = true;
    std::vector<CellEdit> edits_;
};

// A whole layer before and after (shift, resize).
class LayerCommand : public DoneCommand {
public:
    LayerCommand(EditorDocument& document, const QString& text, clsStage* stage, int layer,
                 clsMapData::Snapshot before, clsMapData::Snapshot after);

protected:
    void Redo() override;
    void Undo() override;

private:
    void Apply(const clsMapData::Snapshot& snapshot);
    clsStage* stage_;
    int layer_;
    clsMapData::Snapshot before_, after_;
};

class StageTitleCommand : public DoneCommand {
public:
    StageTitleCommand(EditorDocument& document, clsStage* stage, std::string before, std::string after);

protected:
    void Redo() override;
    void Undo() override;

private:
    clsStage* stage_;
    std::string before_, after_;
};

// A header entry before and after, restored as it was.
class HeaderCommand : public DoneCommand {
public:
    HeaderCommand(EditorDocument& document, HeaderEntry before, HeaderEntry after);

protected:
    void Redo() override { Apply(after_); }
    void Undo() override { Apply(before_); }

private:
    void Apply(const HeaderEntry& entry);
    HeaderEntry before_, after_;
};

// Adding (index = the new stage's place) or removing a stage: the stage
// object itself moves between the collection and the command.
class StageListCommand : public DoneCommand {
public:
    StageListCommand(EditorDocument& document, const QString& text, int index, std::unique_ptr<clsStage> held);
    ~StageListCommand() override;

protected:
    void Redo() override { Toggle(); }
    void Undo() override { Toggle(); }

private:
    void Toggle();
    int index_;
    std::unique_ptr<clsStage> held_;
};

class SwapStagesCommand : public DoneCommand {
public:
    SwapStagesCommand(EditorDocument& document, int a, int b);

protected:
    void Redo() override { Swap(); }
    void Undo() override { Swap(); }

private:
    void Swap();
    int a_, b_;
};

class ChipFileCommand : public DoneCommand {
public:
    ChipFileCommand(EditorDocument& document, int layer, std::string before, std::string after);

protected:
    void Redo() override { Apply(after_); }
    void Undo() override { Apply(before_); }

private:
    void Apply(const std::string& name);
    int layer_;
    std::string before_, after_;
};

// The hit bytes of the middle layer's chips before and after, written back
// to its hit file.
class HitCommand : public DoneCommand {
public:
    HitCommand(EditorDocument& document, HitTable before, HitTable after);

protected:
    void Redo() override { Apply(after_); }
    void Undo() override { Apply(before_); }

private:
    void Apply(const HitTable& table);
    HitTable before_, after_;
};
