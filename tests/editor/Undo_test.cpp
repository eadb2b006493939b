/*
 * Tests the editor document's undo stack: each command is applied, must add exactly one step, and
 * then undo and redo must return a byte snapshot of the collection to its earlier and later forms.
 * UndoTest joins gtest with EditorFixture, whose host and program folder build the document, and
 * Bytes() gathers the snapshot. Further tests cover loaded values outside an entry's range,
 * refused changes that must leave no step, separate strokes, and saving as the clean point.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/editor/EditorFixture.h"
#include "data/ChunkFile.h"
#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/model/ChunkWriter.h"

namespace {

class UndoTest : public ::testing::Test, public EditorFixture {
protected:
    // EditorFixture is a base class, so its host and programDir exist before this member is built
    // from them; the folder path is given with a trailing slash.
    UndoTest() : document(host, programDir.Path().string() + "/") {}

    // The collection's bytes, layer 0 and 2 included whatever their images.
    std::vector<uint8_t> Bytes() {
        // WriteStream gives the collection's stream. Each stage then adds its layer 0 and 2 chunks
        // and layer 1's start position, each coordinate cut to its low byte, so edits to those
        // also change the snapshot.
        std::vector<uint8_t> bytes = document.File().WriteStream();
        for (int i = 0; i < document.File().GetStageCount(); ++i) {
            const clsStage& stage = document.File().Stage(i);
            for (int layer : {0, 2}) {
                const auto chunk = stage.Layer(layer).Chunk();
                bytes.insert(bytes.end(), chunk.begin(), chunk.end());
            }
            bytes.push_back(static_cast<uint8_t>(stage.Layer(1).StartX()));
            bytes.push_back(static_cast<uint8_t>(stage.Layer(1).StartY()));
        }
        return bytes;
    }

    EditorDocument document;
};

TEST_F(UndoTest, EveryCommandKindRestoresTheExactBytes) {
    const std::string chips = WriteChipPicture("chips.bmp");
    document.AddStage();
    clsStage& stage = document.File().Stage(0);
    // Set on the stage itself rather than through the document, so it belongs to the starting
    // state and adds no undo step.
    stage.SetMapChip(1, 5, 3, 9);
    document.Copy(stage, 1, {0, 0, 5, 3});  // the start and chip 9
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases share one document and run in order, each on the state the previous one left after
    // its redo. Move stage needs the stage that add stage made, and the last three look up stage 0
    // afresh because stages were swapped and removed before them.
    const Case cases[] = {
        {"draw stroke", [&] {
             document.BeginStroke();
             document.PutCells(stage, 1, {{1, 1}}, 7);
             document.PutCells(stage, 1, {{2, 1}}, 7);
             document.PutCells(stage, 1, {{0, 0}}, 7);  // the start: refused
             document.EndStroke();
         }},
        {"paste over the start and the stroke", [&] { document.Paste(stage, 1, 0, 0); }},
        {"start moves", [&] { document.PutCells(stage, 1, {{4, 4}}, 240); }},
        {"rectangle partly refused", [&] { document.PutCells(stage, 1, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}, 12); }},
        {"erase stroke", [&] {
             document.BeginStroke();
             document.PutCells(stage, 1, {{5, 3}}, 0);
             document.EndStroke();
         }},
        {"lower layer rectangle", [&] { document.PutCells(stage, 0, {{1, 1}, {2, 2}}, 12); }},
        {"shift", [&] { document.ShiftLayer(stage, 1, 1, 0); }},
        {"resize keep", [&] { document.ResizeLayer(stage, 1, 12, 9, true); }},
        {"resize clear", [&] { document.ResizeLayer(stage, 0, 30, 20, false); }},
        {"stage title", [&] { document.SetStageTitle(stage, "題名"); }},
        {"header entry", [&] { document.SetInfo("PNLT", "250"); }},
        {"add stage", [&] { document.AddStage(); }},
        {"move stage", [&] { document.SwapStages(0, 1); }},
        {"remove stage", [&] { document.RemoveStage(0); }},
        {"chip image", [&] { document.SetChipFile(1, chips); }},
        {"hit edit", [&] {
             host.chosenHit = 0x25;
             document.EditHit(5, false);
         }},
        {"fill", [&] { document.Fill(document.File().Stage(0), 1, 9, 0, 33); }},
        {"cut", [&] { document.Cut(document.File().Stage(0), 1, {0, 0, 4, 4}); }},
        {"delete", [&] { document.Delete(document.File().Stage(0), 1, {0, 0, 9, 6}); }},
    };
    for (const Case& c : cases) {
        // A case must change the snapshot and add exactly one step; undo must then give back the
        // earlier bytes exactly and redo the later ones.
        const std::vector<uint8_t> before = Bytes();
        const int steps = document.UndoStack().count();
        c.change();
        const std::vector<uint8_t> after = Bytes();
        ASSERT_NE(after, before) << c.what;
        ASSERT_EQ(document.UndoStack().count(), steps + 1) << c.what << ": one step";
        document.UndoStack().undo();
        EXPECT_EQ(Bytes(), before) << c.what;
        document.UndoStack().redo();
        EXPECT_EQ(Bytes(), after) << c.what;
    }
}

// The container is built by hand with REST 0 and PNLT 5000. After two accepted edits, two undos
// must restore exactly those loaded values, and one redo reapplies only the REST edit.
TEST_F(UndoTest, HeaderUndoRestoresAForeignValue) {
    // A file written elsewhere holds values the entry's range refuses.
    std::vector<uint8_t> stream;
    AppendChunk(stream, MakeChunkKey("REST"), std::vector<uint8_t>{0});
    AppendChunk(stream, MakeChunkKey("PNLT"), std::vector<uint8_t>{0x88, 0x13});  // 5000
    const auto size = static_cast<uint32_t>(stream.size());
    document.File().LoadProject(ChunkFile::MakeContainer(size, stream.data(), size), "foreign");
    ASSERT_EQ(document.File().GetInfo("REST"), "0");
    document.SetInfo("REST", "5");
    document.SetInfo("PNLT", "20");
    EXPECT_EQ(document.UndoStack().count(), 2);
    document.UndoStack().undo();
    document.UndoStack().undo();
    EXPECT_EQ(document.File().GetInfo("REST"), "0");
    EXPECT_EQ(document.File().GetInfo("PNLT"), "5000");
    document.UndoStack().redo();
    EXPECT_EQ(document.File().GetInfo("REST"), "5");
}

// Each call is refused: the start cell, chip 241 on layer 2, REST 0, a title character that titles
// refuse, a paste with nothing copied, a fill from the start cell, an empty delete, a hit edit
// without a hit file and a missing image. None may leave a step or set the modified flag.
TEST_F(UndoTest, RefusedChangesLeaveNoStep) {
    clsStage& stage = document.File().Stage(0);
    document.PutCells(stage, 1, {{0, 0}}, 3);
    document.PutCells(stage, 2, {{1, 1}}, 241);
    document.SetInfo("REST", "0");
    document.SetStageTitle(stage, "\xF0\x9F\x98\x80");
    document.Paste(stage, 1, 0, 0);  // nothing copied yet
    document.Fill(stage, 1, 0, 0, 5);  // the start's cell
    document.Delete(stage, 1, {});
    EXPECT_FALSE(document.EditHit(3, false));  // the default image has no hits
    EXPECT_FALSE(document.SetChipFile(1, "missing.bmp"));
    EXPECT_EQ(document.UndoStack().count(), 0);
    EXPECT_FALSE(document.IsModified());
}

// Stroke 0 puts chip 5 at (1,1) and (1,2), and stroke 1 at (2,1) and (2,2); one undo removes only
// stroke 1.
TEST_F(UndoTest, SeparateStrokesAreSeparateSteps) {
    clsStage& stage = document.File().Stage(0);
    for (int stroke = 0; stroke < 2; ++stroke) {
        document.BeginStroke();
        document.PutCells(stage, 1, {{stroke + 1, 1}}, 5);
        document.PutCells(stage, 1, {{stroke + 1, 2}}, 5);
        document.EndStroke();
    }
    EXPECT_EQ(document.UndoStack().count(), 2);
    document.UndoStack().undo();
    EXPECT_EQ(stage.GetMapChip(1, 1, 1), 5);
    EXPECT_EQ(stage.GetMapChip(1, 2, 2), 0);
}

TEST_F(UndoTest, SavingMarksTheDocumentClean) {
    document.AddStage();
    EXPECT_TRUE(document.IsModified());
    // This answers the name that Save asks for. Undoing after the save moves away from the clean
    // point, so the document reads as modified again.
    host.inputs = {"clean"};
    EXPECT_TRUE(document.Save());
    EXPECT_FALSE(document.IsModified());
    document.UndoStack().undo();
    EXPECT_TRUE(document.IsModified());
}

} // namespace
