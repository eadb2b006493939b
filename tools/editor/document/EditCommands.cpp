/*
 * Undo commands for the stage editor: each changes a stage, the stage file or the hit file, then
 * calls the EditorDocument notification that matches the change. Most keep both states and apply
 * one or the other; StageListCommand and SwapStagesCommand use one method for both directions.
 * Cell edits of one stroke merge into a single command.
 */
#include "tools/editor/document/EditCommands.h"

#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/model/HitFile.h"

PutCellsCommand::PutCellsCommand(EditorDocument& document, const QString& text, clsStage* stage, int layer, int stroke,
                                 std::vector<CellEdit> edits)
    : DoneCommand(document, text), stage_(stage), layer_(layer), stroke_(stroke),
      edits_(std::move(edits)) {}

// Merges only while open_ and for the same stage, layer and stroke; appending keeps edit order,
// which Redo and Undo rely on.
bool PutCellsCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const PutCellsCommand*>(other);
    if (!open_ || next->stage_ != stage_ || next->layer_ != layer_ || next->stroke_ != stroke_) return false;
    edits_.insert(edits_.end(), next->edits_.begin(), next->edits_.end());
    return true;
}

void PutCellsCommand::Redo() {
    clsMapData& layer = stage_->Layer(layer_);
    // Forward order, so when a stroke touched a cell twice its last after value wins.
    for (const CellEdit& edit : edits_) layer.RestoreCell(edit.x, edit.y, edit.after);
    document_.NotifyCells(stage_);
}

void PutCellsCommand::Undo() {
    clsMapData& layer = stage_->Layer(layer_);
    // Reverse order restores the earliest before value last: edits 0→1 then 1→2 on one cell undo
    // as 1, then 0.
    for (auto edit = edits_.rbegin(); edit != edits_.rend(); ++edit) layer.RestoreCell(edit->x, edit->y, edit->before);
    document_.NotifyCells(stage_);
}

LayerCommand::LayerCommand(EditorDocument& document, const QString& text, clsStage* stage, int layer,
                           clsMapData::Snapshot before, clsMapData::Snapshot after)
    : DoneCommand(document, text), stage_(stage), layer_(layer), before_(std::move(before)), after_(std::move(after)) {}

void LayerCommand::Redo() { Apply(after_); }
void LayerCommand::Undo() { Apply(before_); }

void LayerCommand::Apply(const clsMapData::Snapshot& snapshot) {
    clsMapData& layer = stage_->Layer(layer_);
    // Compared before Restore, since afterwards the layer always has the snapshot's size.
    const bool resized = layer.GetWidth() != snapshot.width || layer.GetHeight() != snapshot.height;
    layer.Restore(snapshot);
    // The size notice goes before the cells notice and only when the size changed.
    if (resized) document_.NotifyLayerSize(stage_);
    document_.NotifyCells(stage_);
}

StageTitleCommand::StageTitleCommand(EditorDocument& document, clsStage* stage, std::string before, std::string after)
    : DoneCommand(document, QStringLiteral("タイトル")), stage_(stage), before_(std::move(before)), after_(std::move(after)) {}

void StageTitleCommand::Redo() {
    stage_->SetTitle(after_);
    document_.NotifyTitle(stage_);
}

void StageTitleCommand::Undo() {
    stage_->SetTitle(before_);
    document_.NotifyTitle(stage_);
}

HeaderCommand::HeaderCommand(EditorDocument& document, HeaderEntry before, HeaderEntry after)
    : DoneCommand(document, QStringLiteral("ステージ情報")), before_(std::move(before)), after_(std::move(after)) {}

void HeaderCommand::Apply(const HeaderEntry& entry) {
    document_.File().RestoreEntry(entry);
    document_.NotifyHeader();
}

StageListCommand::StageListCommand(EditorDocument& document, const QString& text, int index,
                                   std::unique_ptr<clsStage> held)
    : DoneCommand(document, text), index_(index), held_(std::move(held)) {}

StageListCommand::~StageListCommand() = default;

// held_ set means the stage is out of the file, so the toggle reinserts it at index_; otherwise it
// takes the stage out and keeps the same object, so stage pointers held by other commands stay
// valid across undo and redo.
void StageListCommand::Toggle() {
    if (held_) {
        document_.File().InsertStage(index_, std::move(held_));
    } else {
        held_ = document_.File().TakeStage(index_);
        // Notified while held_ still owns the stage, so the pointer is valid during the call.
        document_.NotifyStageRemoved(held_.get());
    }
    document_.NotifyStageList();
}

SwapStagesCommand::SwapStagesCommand(EditorDocument& document, int a, int b)
    : DoneCommand(document, QStringLiteral("移動")), a_(a), b_(b) {}

// A swap is its own inverse, so one method serves redo and undo.
void SwapStagesCommand::Swap() {
    document_.File().SwapStage(a_, b_);
    document_.NotifyStageList();
}

ChipFileCommand::ChipFileCommand(EditorDocument& document, int layer, std::string before, std::string after)
    : DoneCommand(document, QStringLiteral("素材")), layer_(layer), before_(std::move(before)), after_(std::move(after)) {}

void ChipFileCommand::Apply(const std::string& name) {
    document_.File().SetMapChipFile(layer_, name);
    document_.NotifyChipImage(layer_);
}

HitCommand::HitCommand(EditorDocument& document, HitTable before, HitTable after)
    : DoneCommand(document, QStringLiteral("当たり判定")), before_(before), after_(after) {}

void HitCommand::Apply(const HitTable& table) {
    // Writes the table straight to the hit file instead of changing document state; a failed write
    // is reported and the command is still applied.
    const std::string path = document_.File().HitFilePath();
    if (!hit_file::Write(path, table)) document_.ReportWriteFailure(path);
}
