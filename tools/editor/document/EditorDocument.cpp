/*
 * Carries out every edit on the stage collection and records it on the undo stack. Each edit
 * method changes the model first, then pushes a command holding the before and after state, but
 * only when something changed; a command's first redo is skipped, so pushing it does not apply the
 * change twice. Signals then tell the windows what to redraw. Cell puts made between BeginStroke
 * and EndStroke share one stroke number, and saving marks the stack clean when the project file
 * was written.
 */
#include "tools/editor/document/EditorDocument.h"

#include "tools/editor/document/EditCommands.h"

EditorDocument::EditorDocument(IEditorHost& host, std::string programFolder)
    : host_(host), file_(host, std::move(programFolder)) {}

void EditorDocument::SetCurrentLayer(int layer) {
    // Out-of-range layers and the layer already current are ignored, so currentLayerChanged fires
    // only on a real change.
    if (layer < 0 || layer >= clsStage::kLayers || layer == currentLayer_) return;
    currentLayer_ = layer;
    emit currentLayerChanged(layer);
}

void EditorDocument::SetCurrentChip(int chip) {
    // Chips run from 0 to 255, the range of the uint8_t value PutCells writes; picking the current
    // chip again sends no signal.
    if (chip < 0 || chip > 255 || chip == currentChip_) return;
    currentChip_ = chip;
    emit currentChipChanged(chip);
}

void EditorDocument::BeginStroke() {
    // Each stroke gets a new number, so the puts of the next drag are never tagged with the
    // previous drag's number.
    ++stroke_;
    strokeOpen_ = true;
}

void EditorDocument::EndStroke() {
    strokeOpen_ = false;
    // The last step stops merging, so the next stroke is a step of its own.
    if (undo_.count() > 0 && undo_.index() == undo_.count()) {
        if (auto* last = dynamic_cast<const PutCellsCommand*>(undo_.command(undo_.count() - 1)))
            const_cast<PutCellsCommand*>(last)->Close();
    }
}

bool EditorDocument::PutCells(clsStage& stage, int layer, const std::vector<std::pair<int, int>>& cells, uint8_t value) {
    std::vector<CellEdit> edits;
    // The edits vector collects what SetMapChip records through the write rule; if it stays empty,
    // PushCells makes no step.
    for (const auto& [x, y] : cells) stage.SetMapChip(layer, x, y, value, &edits);
    return PushCells(QStringLiteral("描画"), stage, layer, std::move(edits));
}

bool EditorDocument::PushCells(const QString& text, clsStage& stage, int layer, std::vector<CellEdit> edits) {
    // No recorded change means no undo step and no cellsChanged signal, and the caller gets false.
    if (edits.empty()) return false;
    // Outside a stroke each push takes a fresh stroke number and is closed at once, so a single
    // paste, fill or cut is its own step; inside a stroke it shares the number BeginStroke gave.
    if (!strokeOpen_) ++stroke_;
    auto* command = new PutCellsCommand(*this, text, &stage, layer, stroke_, std::move(edits));
    if (!strokeOpen_) command->Close();
    undo_.push(command);
    emit cellsChanged(&stage);
    return true;
}

bool EditorDocument::ClearCells(const QString& text, clsStage& stage, int layer, const CellRect& rect) {
    // The rect is clipped to the layer size, and its bounds are inclusive: a clipped rect from
    // left 2 to right 4 clears columns 2, 3 and 4.
    const CellRect inside = rect.ClippedTo(stage.GetWidth(layer), stage.GetHeight(layer));
    std::vector<CellEdit> edits;
    for (int y = inside.top; y <= inside.bottom; ++y)
        for (int x = inside.left; x <= inside.right; ++x) stage.SetMapChip(layer, x, y, 0, &edits);
    return PushCells(text, stage, layer, std::move(edits));
}

void EditorDocument::Copy(const clsStage& stage, int layer, const CellRect& rect) {
    CellBlock block = stage.Layer(layer).CopyBlock(rect);
    if (block.Empty()) return;
    clipboard_ = std::move(block);
    emit clipboardChanged();
}

bool EditorDocument::Cut(clsStage& stage, int layer, const CellRect& rect) {
    // Copy runs before the clear, so the clipboard gets the cells' old values; an empty block
    // leaves the clipboard as it was, and the clear still runs.
    Copy(stage, layer, rect);
    return ClearCells(QStringLiteral("切り取り"), stage, layer, rect);
}

bool EditorDocument::Delete(clsStage& stage, int layer, const CellRect& rect) {
    return ClearCells(QStringLiteral("削除"), stage, layer, rect);
}

bool EditorDocument::Paste(clsStage& stage, int layer, int left, int top) {
    std::vector<CellEdit> edits;
    stage.Layer(layer).PasteBlock(clipboard_, left, top, &edits);
    return PushCells(QStringLiteral("貼り付け"), stage, layer, std::move(edits));
}

bool EditorDocument::Fill(clsStage& stage, int layer, int x, int y, uint8_t value) {
    std::vector<CellEdit> edits;
    stage.Layer(layer).Fill(x, y, value, &edits);
    return PushCells(QStringLiteral("塗りつぶし"), stage, layer, std::move(edits));
}

void EditorDocument::ChangeLayer(clsStage& stage, int layer, const std::function<void(clsMapData&)>& change) {
    clsMapData& data = stage.Layer(layer);
    // Snapshots of the whole layer before and after the change become the undo states; an
    // unchanged snapshot means no step and no signal.
    clsMapData::Snapshot before = data.TakeSnapshot();
    change(data);
    clsMapData::Snapshot after = data.TakeSnapshot();
    if (after == before) return;
    // A change that keeps the width and height, such as a shift, gets the shift caption. Only a
    // resize also emits layerSizeChanged, and it does so ahead of cellsChanged.
    const bool resized = after.width != before.width || after.height != before.height;
    undo_.push(new LayerCommand(*this, resized ? QStringLiteral("サイズ変更") : QStringLiteral("シフト"), &stage, layer,
                                std::move(before), std::move(after)));
    if (resized) emit layerSizeChanged(&stage);
    emit cellsChanged(&stage);
}

bool EditorDocument::EditHit(int chip, bool popup) {
    // The whole hit table is compared, so a dialog closed without a change pushes nothing and
    // returns false.
    const HitTable before = file_.CurrentHits();
    file_.EditHit(chip, popup);
    const HitTable after = file_.CurrentHits();
    if (after == before) return false;
    undo_.push(new HitCommand(*this, before, after));
    return true;
}

void EditorDocument::ReportWriteFailure(const std::string& path) { host_.ShowMessage(path + "の書き込みに失敗しました。"); }

void EditorDocument::ShiftLayer(clsStage& stage, int layer, int dx, int dy) {
    ChangeLayer(stage, layer, [&](clsMapData& data) { data.ShiftMove(dx, dy); });
}

void EditorDocument::ResizeLayer(clsStage& stage, int layer, int width, int height, bool keep) {
    ChangeLayer(stage, layer, [&](clsMapData& data) { data.ResizeMap(width, height, keep); });
}

TextResult EditorDocument::SetStageTitle(clsStage& stage, const std::string& title) {
    const TextResult check = CheckStoredText(title, clsStageFile::kMaxTitleBytes);
    const std::string stored = StoredTextForm(title);
    // The stored form of the title is compared and kept, not the typed one. A rejected title, or
    // one whose stored form equals the current title, returns the check with no step.
    if (check != TextResult::kStored || stored == stage.GetTitle()) return check;
    const std::string before = stage.GetTitle();
    stage.SetTitle(stored);
    undo_.push(new StageTitleCommand(*this, &stage, before, stored));
    emit stageTitleChanged(&stage);
    return check;
}

TextResult EditorDocument::SetInfo(const std::string& key, const std::string& value) {
    HeaderEntry before = file_.GetEntry(key);
    const TextResult result = file_.SetInfo(key, value);
    HeaderEntry after = file_.GetEntry(key);
    // A step is pushed only when the text was stored and the entry's value changed; the result is
    // returned either way.
    if (result == TextResult::kStored && after.Value() != before.Value()) {
        undo_.push(new HeaderCommand(*this, std::move(before), std::move(after)));
        emit headerChanged();
    }
    return result;
}

bool EditorDocument::AddStage() {
    if (!file_.AddStage()) return false;
    // The new stage is already last in the collection, so the command starts holding nothing; its
    // undo takes the stage out.
    undo_.push(new StageListCommand(*this, QStringLiteral("追加"), file_.GetStageCount() - 1, nullptr));
    emit stageListChanged();
    return true;
}

void EditorDocument::RemoveStage(int index) {
    std::unique_ptr<clsStage> stage = file_.TakeStage(index);
    if (!stage) return;
    // stageRemoved goes out while this function still owns the stage object.
    emit stageRemoved(stage.get());
    undo_.push(new StageListCommand(*this, QStringLiteral("削除"), index, std::move(stage)));
    // The command holds the stage now; its first redo must not put it back.
    emit stageListChanged();
}

void EditorDocument::SwapStages(int a, int b) {
    // Equal, negative or out-of-range indexes do nothing and push no step.
    if (a == b || a < 0 || b < 0 || a >= file_.GetStageCount() || b >= file_.GetStageCount()) return;
    file_.SwapStage(a, b);
    undo_.push(new SwapStagesCommand(*this, a, b));
    emit stageListChanged();
}

bool EditorDocument::SetChipFile(int layer, const std::string& name) {
    const std::string before = file_.GetMapChipFile(layer);
    // An empty name skips the image check. Any other name must load as an image, and this is
    // checked before the equality test, so an unloadable name fails even when it is the current
    // one.
    if (!name.empty() && !file_.IsLoadableImage(name)) return false;
    if (name == before) return true;
    file_.SetMapChipFile(layer, name);
    undo_.push(new ChipFileCommand(*this, layer, before, name));
    emit chipImageChanged(layer);
    return true;
}

void EditorDocument::NewFile() {
    file_.CreateNewFile();
    // The history is cleared so that undo cannot reach steps made on the previous collection.
    undo_.clear();
    emit collectionReplaced();
}

void EditorDocument::Open(const std::string& name) {
    file_.LoadStage(name);
    undo_.clear();
    emit collectionReplaced();
}

bool EditorDocument::Save() {
    file_.Save();
    return TakeSaveResult();
}

bool EditorDocument::TestPlay(int index, bool visibleHit) {
    const bool started = file_.TestPlay(index, visibleHit);
    // A test play also writes the file, so its save result still sets the clean state; the play's
    // own start result is what gets returned.
    TakeSaveResult();
    return started;
}

bool EditorDocument::TakeSaveResult() {
    const int result = file_.LastSaveResult();
    // The project file holds the collection even when compiling failed.
    const bool projectWritten = result != clsStageFile::kSaveNoName && result != clsStageFile::kSaveTempNotWritten &&
                                result != clsStageFile::kSaveProjectNotWritten;
    // setClean marks the current stack position as saved, which makes IsModified false until the
    // next push, undo or redo.
    if (projectWritten) undo_.setClean();
    return projectWritten;
}
