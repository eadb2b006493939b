/*
 * Compiles small stage sources written into temporary folders and checks the collection that
 * results. This covers the titles, the tries and penalty rules, the cell values, the empty layers
 * and the backdrop layers. Malformed sources must fail with an error that names the file and line
 * and must leave the chunk file without keys. A last test parses, formats and queries key scripts,
 * whose runs expand to one byte of held keys per step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/stagec/lib/KeyScript.h"
#include "assets/stagec/lib/StageSource.h"
#include "data/ChunkFile.h"
#include "data/StageCollection.h"
#include "tests/support/TempDir.h"

namespace {

// Each legend line gives a layer, a map character and the cell value it compiles to. '.' is
// defined for both layer 1 and layer 0, and P and B exist only in layer 1.
const char* const kLegend = "1 . 0\n1 # 1\n1 P 240\n1 B 241\n0 . 0\n";
// A 10 x 7 play map with P at (1, 5), B at (7, 5) and a bottom row of '#'.
const char* const kMap = "[layer1]\n..........\n..........\n..........\n..........\n..........\n.P.....B..\n##########\n";

TEST(StageSource, CompilesTitlesRulesAndCells) {
    TempDir dir;
    dir.Write("legend.txt", std::string(kLegend));
    dir.Write("c/collection.txt", std::string("title: T\ntries: 7\npenalty: 20\nstage: a.txt\n"));
    dir.Write("c/a.txt", std::string("title: a\\nb\n") + kMap);
    ChunkFile file;
    std::string error;
    ASSERT_TRUE(stage_source::Compile(dir.File("c"), dir.File("legend.txt"), file, error)) << error;
    const StageCollection view(file);
    EXPECT_EQ(view.StageCount(), 1);
    EXPECT_EQ(view.Tries(), 7);
    EXPECT_EQ(view.Penalty(), 20);
    // The source text "a\nb" keeps its backslash and n as two characters and is not turned into a
    // line break.
    EXPECT_EQ(view.StageTitleUtf8(0), "a\\nb");
    const MapLayer play = view.Layer(0, 1);
    EXPECT_EQ(play.width, 10);
    EXPECT_EQ(play.height, 7);
    EXPECT_EQ(play.Cell(1, 5), 240);
    EXPECT_EQ(play.Cell(7, 5), 241);
    EXPECT_EQ(play.Cell(9, 6), 1);
    // A layer without a map is stored as the editor stores it: empty, 10 x 7.
    for (int layer : {0, 2}) {
        const MapLayer empty = view.Layer(0, layer);
        ASSERT_TRUE(empty.present) << layer;
        // Width and height are packed into one number: 10 * 100 + 7 = 1007. All 70 stored cells
        // must be 0.
        EXPECT_EQ(empty.width * 100 + empty.height, 1007) << layer;
        EXPECT_EQ(std::count(empty.cells, empty.cells + empty.storedCells, 0), 70) << layer;
    }
}

// A backdrop fills layer 0 with its scene, half as much larger than the
// screen as the play layer is, so it scrolls at half the speed.
TEST(StageSource, BackdropFillsTheBackLayer) {
    TempDir dir;
    dir.Write("legend.txt", std::string(kLegend));
    dir.Write("c/collection.txt", std::string("stage: a.txt\nstage: b.txt\n"));
    dir.Write("c/a.txt", std::string("backdrop: night\n") + kMap);
    std::string wide = "backdrop: meadow\n[layer1]\n";
    // Builds a 30 x 10 play map: 2 + 28 columns, P at column 1 of row 8, and a last row that is
    // '#' except for its first two cells.
    for (int row = 0; row < 10; ++row) wide += std::string(row == 8 ? ".P" : "..") + std::string(28, row == 9 ? '#' : '.') + "\n";
    dir.Write("c/b.txt", wide);
    ChunkFile file;
    std::string error;
    ASSERT_TRUE(stage_source::Compile(dir.File("c"), dir.File("legend.txt"), file, error)) << error;
    const StageCollection view(file);
    const MapLayer small = view.Layer(0, 0), large = view.Layer(1, 0);
    ASSERT_TRUE(small.present && large.present);
    EXPECT_EQ(small.width, 10);
    EXPECT_EQ(small.height, 7);
    // The back layer grows by half of the play layer's excess over 10 x 7. Width is 10 + (30 - 10)
    // / 2 = 20, and height is 7 + 3 / 2 = 8.5, which becomes 9. The 10 x 7 stage keeps a 10 x 7
    // back layer.
    EXPECT_EQ(large.width, 20);
    EXPECT_EQ(large.height, 9);
    // Scenes lie 48 chips apart: the night's panorama starts at chip 3 * 48;
    // under the meadow's panorama lie two rows of its earth chip.
    EXPECT_EQ(small.Cell(0, 1), 144);
    // In a 9-row back layer, rows 7 and 8 are the two earth rows and rows 5 and 6 are the lowest
    // panorama rows.
    EXPECT_EQ(large.Cell(9, 8), 47);
    EXPECT_EQ(large.Cell(9, 7), 47);
    EXPECT_EQ(large.Cell(9, 6), 24 + 1);
    EXPECT_EQ(large.Cell(9, 5), 16 + 1);
}

// A wrong source names the file and line and builds nothing.
TEST(StageSource, WrongSourcesAreNamed) {
    struct Case {
        const char* what;
        std::string collection;
        std::string stage;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"uneven row", "stage: a.txt\n", "[layer1]\n..........\n.........\n..........\n..........\n..........\n.P........\n##########\n", "a.txt:3: row of another width"},
        {"too small", "stage: a.txt\n", "[layer1]\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n", "a.txt:1: a layer is"},
        {"not in legend", "stage: a.txt\n", "[layer1]\n..........\n..........\n..........\n....Z.....\n..........\n.P........\n##########\n", "'Z' is not in the legend"},
        {"tries out of range", "tries: 0\nstage: a.txt\n", kMap, "collection.txt:1: not a collection setting"},
        {"missing stage file", "stage: none.txt\n", kMap, "none.txt: cannot be read"},
        {"no stages", "title: x\n", kMap, "no stages"},
        {"no play layer", "stage: a.txt\n", "title: x\n[layer0]\n", "no [layer1] map"},
        {"unknown backdrop", "stage: a.txt\n", std::string("backdrop: jungle\n") + kMap, "a.txt:1: no backdrop \"jungle\""},
        {"backdrop and back map", "stage: a.txt\n",
         std::string("backdrop: cave\n[layer0]\n") + std::string(7, '.') + "...\n" + kMap, "a backdrop and a [layer0] map"},
    };
    // Each case gets its own temporary folder, so no file from an earlier case can satisfy or
    // break a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("legend.txt", std::string(kLegend));
        dir.Write("c/collection.txt", c.collection);
        dir.Write("c/a.txt", c.stage);
        ChunkFile file;
        std::string error;
        EXPECT_FALSE(stage_source::Compile(dir.File("c"), dir.File("legend.txt"), file, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A failed compile must add no chunk at all, not even part of a collection.
        EXPECT_TRUE(file.Keys().empty());
    }
}

// A script is runs of key letters with a count after '*'. Any whitespace separates runs, and
// lower-case letters are accepted. Format writes upper case with single spaces. Pressed gives the
// keys held at a step but not at the step before, so step 3 (RJ after R) yields only J. Step 0 has
// nothing before it, and steps past the end yield 0.
TEST(KeyScript, RoundTripAndPressedEdges) {
    using namespace key_script;
    std::vector<uint8_t> held;
    std::string error;
    ASSERT_TRUE(Parse("R*3  RJ*1\n-*2 la*1", held, error)) << error;
    const std::vector<uint8_t> expected = {kRight, kRight, kRight, kRight | kJump, 0, 0, kLeft | kAttack};
    EXPECT_EQ(held, expected);
    EXPECT_EQ(Format(held), "R*3 RJ*1 -*2 LA*1");
    EXPECT_EQ(Pressed(held, 0), kRight);
    EXPECT_EQ(Pressed(held, 1), 0);
    EXPECT_EQ(Pressed(held, 3), kJump);
    EXPECT_EQ(Pressed(held, 6), kLeft | kAttack);
    EXPECT_EQ(Pressed(held, 99), 0);
    // Rejects a missing or zero count, an unknown key, trailing text, a run with no keys, a
    // negative count and an overflowing count. Each failure must leave held empty.
    for (const char* bad : {"R", "R*", "R*0", "X*3", "R*3x", "*3", "R*-1", "R*99999999999"}) {
        EXPECT_FALSE(Parse(bad, held, error)) << bad;
        EXPECT_TRUE(held.empty());
        EXPECT_NE(error.find("not a key run"), std::string::npos);
    }
}

} // namespace
