// Building a world from stage chunks: markers, theme, wind strips, hits,
// chips, and stages the editor would never write.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "data/Paths.h"
#include "data/StageCollection.h"
#include "data/TextCodec.h"
#include "tests/world/WorldFixture.h"
#include "world/Banana.h"
#include "world/ClassList.h"

using namespace world_test;

namespace {

// Each test adds stages to the fixture's builder, then builds a world from the collection that the
// builder writes.
class WorldBuildTest : public ::testing::Test, public WorldFixture {};

// Seven rows as wide as firstRow, which becomes row 0; the other rows are empty.
std::vector<std::string> Screen(std::string firstRow = "..........") {
    std::vector<std::string> rows(7, std::string(firstRow.size(), '.'));
    rows[0] = std::move(firstRow);
    return rows;
}

TEST_F(WorldBuildTest, MarkersBecomeObjectsAndClearTheirCells) {
    AddStage({"P.B.B.....", "..........", "##########", "..........", "..........", "..........",
              ".........."});
    // 'P' becomes the player and each 'B' a banana. Their cells on layer 1 read back as chip 0,
    // while '#' stays chip 1.
    CWorld& world = Build();
    ASSERT_NE(world.GetPlayer(), nullptr);
    float px = 0;
    float py = 0;
    world.GetPlayer()->GetPos(px, py);
    // The player factory places the start at cx * 32 + 16, cy * 32 + 18, which is 16 and 18 for
    // cell (0, 0).
    EXPECT_EQ(px, 16.0f);
    EXPECT_EQ(py, 18.0f);
    EXPECT_EQ(world.GetTotal(), 2);
    EXPECT_EQ(world.GetCollected(), 0);
    EXPECT_FALSE(world.IsCleared());
    EXPECT_EQ(ClassList(kClassBanana).LiveCount(), 2u);
    for (int cx = 0; cx < 10; ++cx) EXPECT_EQ(world.GetChip(1, cx, 0), 0) << cx;
    EXPECT_EQ(world.GetChip(1, 0, 2), 1);
    // The title is the name that AddStage gives every stage.
    EXPECT_EQ(world.GetTitle(), "test");
    // Focus starts on the player.
    float fx = 0;
    float fy = 0;
    world.GetCameraFocus(fx, fy);
    EXPECT_EQ(fx, 16.0f);
    EXPECT_EQ(fy, 18.0f);
}

TEST_F(WorldBuildTest, ThemeIsTheHeaviestSlotWithTiesToTheLowerSlot) {
    const struct {
        int bananas;
        int starts;
        int expected;
    } cases[] = {{100, 1, 3}, {99, 1, 2}, {0, 0, 0}, {0, 2, 2}, {1, 0, 3}};
    // Going by the cases, bananas weigh 1 each and starts 99 each. So 100 bananas beat one start
    // for slot 3, 99 tie with it and the lower slot 2 wins, and an empty stage gives slot 0.
    for (const auto& c : cases) {
        // Resetting the builder drops the previous case's stage, so stage 0 is always this case's
        // stage.
        StageCollectionBuilder& builder = Builder() = StageCollectionBuilder();
        std::vector<std::string> rows(11, std::string(20, '.'));
        // Bananas fill rows from row 0 onward, 20 per row; starts go on row 10, so the two never
        // overlap.
        for (int i = 0; i < c.bananas; ++i) rows[i / 20][i % 20] = 'B';
        for (int i = 0; i < c.starts; ++i) rows[10][i] = 'P';
        builder.AddStage("t", rows);
        CWorld& world = Build();
        EXPECT_EQ(world.GetThemeIndex(), c.expected) << c.bananas << " bananas, " << c.starts << " starts";
        EXPECT_EQ(world.GetTotal(), c.bananas);
    }
}

TEST_F(WorldBuildTest, FirstPlayerStartWinsAndEveryStartCountsInTheTheme) {
    // Two starts (198) beat 150 bananas (150); the player is the first in scan order.
    std::vector<std::string> rows(10, std::string(20, '.'));
    for (int i = 0; i < 150; ++i) rows[i / 20][i % 20] = 'B';
    // Row 8 is scanned before row 9, so the start at (11, 8) becomes the player even though (2, 9)
    // lies further left.
    rows[8][11] = 'P';
    rows[9][2] = 'P';
    AddStage(rows);
    CWorld& world = Build();
    EXPECT_EQ(world.GetTotal(), 150);
    EXPECT_EQ(world.GetThemeIndex(), 2);
    float px = 0;
    float py = 0;
    world.GetPlayer()->GetPos(px, py);
    EXPECT_EQ(px, 11 * 32 + 16.0f);
    EXPECT_EQ(ClassList(kClassTest).LiveCount(), 1u) << "a later start makes no object";
    EXPECT_EQ(world.GetChip(1, 2, 9), 0) << "the later start's cell is cleared too";
}

// Chips: '#' solid, 3 left wall only, 4 right wall only.
class WindTest : public WorldBuildTest {
protected:
    // Builds a one-screen stage whose row 0 is the given row and returns the wind in each column
    // of that row. The row's characters are chip bytes, so '\x03' and '\x04' in a case select the
    // wall chips.
    std::vector<float> Row(const std::string& row) {
        // Resets the builder so each call holds only its own stage.
        Builder() = StageCollectionBuilder();
        std::vector<uint8_t> hits(240, 0);
        hits[1] = 15;
        hits[3] = 4;
        hits[4] = 8;
        Builder().SetHits(hits);
        AddStage(Screen(row));
        CWorld& world = Build();
        std::vector<float> wind;
        for (int cx = 0; cx < world.GetWidth(); ++cx) wind.push_back(world.GetWind(cx, 0));
        return wind;
    }
};

TEST_F(WindTest, StripsTakeRightSourcesMinusLeftSources) {
    using V = std::vector<float>;
    const struct {
        std::string row;
        V expected;
    } cases[] = {
        {"<.<.>.....", V(10, -1.0f)},
        {"<.>.......", V(10, 0.0f)},
        {">>........", V(10, 2.0f)},
        // A right-wall chip ends the strip and carries its wind.
        {">..\x04......", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        // A left-wall chip is never part of a strip.
        {">..\x03<.....", {1, 1, 1, 0, -1, -1, -1, -1, -1, -1}},
        // A stopper separates two strips and has no wind itself.
        {">.|<......", {1, 1, 0, -1, -1, -1, -1, -1, -1, -1}},
        {"<.#>......", {-1, -1, 0, 1, 1, 1, 1, 1, 1, 1}},
    };
    // Each column's wind is the count of '>' minus the count of '<' within its strip; for example,
    // '<.<.>' gives 1 - 2 = -1 in all ten columns.
    for (const auto& c : cases) EXPECT_EQ(Row(c.row), c.expected) << c.row;
}

// Columns -1 and 10 lie outside the 10-wide map and row -1 lies above it; row 1 holds no sources.
TEST_F(WindTest, WindIsZeroOutsideTheMapAndInOtherRows) {
    Row(">>........");
    EXPECT_EQ(World().GetWind(-1, 0), 0.0f);
    EXPECT_EQ(World().GetWind(10, 0), 0.0f);
    EXPECT_EQ(World().GetWind(0, -1), 0.0f);
    EXPECT_EQ(World().GetWind(0, 1), 0.0f);
}

// A column off either side tests as a wall for bits 1 and 8 but not for bit 16. A row above or
// below the map repeats row 0 or the last row, so (1, -5) finds the spike and (2, 99) finds the
// ground.
TEST_F(WorldBuildTest, HitTestContinuesEdgeRowsAndMakesTheSidesSolid) {
    // Row 0: a spike at column 1; last row: ground at column 2.
    std::vector<std::string> rows = Screen(".^........");
    rows[6] = "..#.......";
    AddStage(rows);
    CWorld& world = Build();
    const struct {
        int cx, cy, mask;
        bool expected;
    } cases[] = {
        {-1, 3, 16, false}, {-1, 3, 1, true}, {10, 3, 8, true}, {10, 3, 0x10, false}, {-1, 3, 0x1F, true},
        {1, -5, 16, true},  {1, 0, 16, true}, {1, 1, 16, false}, {2, 6, 1, true},    {2, 99, 1, true},
        {2, 5, 1, false},   {0, 0, 0xFF, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(world.HitTest(c.cx, c.cy, c.mask), c.expected) << c.cx << "," << c.cy << " mask " << c.mask;
}

TEST_F(WorldBuildTest, SetChipRefusesWhatCannotBeStored) {
    AddStage(Screen());
    // Layer 0 is 2 x 2 and holds '1' to '4'; layer 1 is the 10 x 7 screen.
    Builder().SetLayerCells(0, 0, 2, 2, {'1', '2', '3', '4'});
    CWorld& world = Build();
    const struct {
        int layer, cx, cy, chip, result;
    } cases[] = {
        {1, 0, 0, 5, 0},   {1, 9, 6, 239, 0}, {1, 0, 0, 240, 1}, {1, 0, 0, -1, 1}, {1, 10, 0, 5, 1},
        {1, -1, 0, 5, 1},  {1, 0, 7, 5, 1},   {3, 0, 0, 5, 1},   {-1, 0, 0, 5, 1}, {0, 1, 1, 9, 0},
        {0, 2, 0, 9, 1},   {2, 0, 0, 9, 1},
    };
    // SetChip returns 0 on success and 1 otherwise. Chips 0 to 239 fit, but 240 and -1 do not. A
    // cell outside the target layer is also refused, as are layers 2, 3 and -1, which this stage
    // lacks.
    for (const auto& c : cases) {
        EXPECT_EQ(world.SetChip(c.layer, c.cx, c.cy, c.chip), c.result)
            << c.layer << ":" << c.cx << "," << c.cy << "=" << c.chip;
        if (c.result == 0) {
            EXPECT_EQ(world.GetChip(c.layer, c.cx, c.cy), c.chip);
        }
    }
    // Layer 0 kept its stored '1'; GetChip answers 0 for missing layers and for cells outside a
    // layer.
    EXPECT_EQ(world.GetChip(0, 0, 0), '1');
    EXPECT_EQ(world.GetChip(2, 0, 0), 0) << "no layer 2";
    EXPECT_EQ(world.GetChip(5, 0, 0), 0);
    EXPECT_EQ(world.GetChip(1, 0, -1), 0);
}

TEST_F(WorldBuildTest, FrictionComesFromTheHitByteOfTheChipUnderneath) {
    std::vector<uint8_t> hits(240, 0);
    // Chip 10 + code gets its friction code in the top three bits, plus bit 1.
    for (int code = 0; code < 8; ++code) hits[10 + code] = static_cast<uint8_t>(code << 5 | 1);
    Builder().SetHits(hits);
    std::string row = "..........";
    for (int code = 0; code < 8; ++code) row[code] = static_cast<char>(10 + code);
    AddStage(Screen(row));
    CWorld& world = Build();
    // The table is indexed by that three-bit code: code 0 gives 0.10 and code 7 gives 1.00.
    const float expected[8] = {0.10f, 0.00f, 0.02f, 0.05f, 0.07f, 0.15f, 0.20f, 1.00f};
    for (int code = 0; code < 8; ++code) EXPECT_EQ(world.GetFriction(code, 0), expected[code]) << code;
    // Outside the map, left of column 0 or below row 6, friction is 0.
    EXPECT_EQ(world.GetFriction(-1, 0), 0.0f);
    EXPECT_EQ(world.GetFriction(0, 7), 0.0f);
    EXPECT_EQ(world.GetFriction(9, 0), 0.10f) << "chip 0, default code";
}

// Stages the editor never writes must still build and run.
TEST_F(WorldBuildTest, MissingOrEmptyPlayLayerBecomesOneEmptyScreen) {
    // Play-layer chunks with no bytes, with zero width or height, with a zero width plus two
    // cells, or with a lone byte. Each must still give the 10 x 7 empty screen.
    const std::vector<std::vector<uint8_t>> layers = {{}, {0, 0}, {5, 0}, {0, 5, 1, 2}, {7}};
    for (const auto& bytes : layers) {
        Builder() = StageCollectionBuilder();
        Builder().AddStage("odd", {"P"});
        // The builder's own layer 1 is empty, and the M100 chunk written next replaces it with
        // each case's bytes.
        Builder().SetLayerCells(0, 1, 0, 0, {});
        ChunkFile& file = Collection();
        Builder().Build(file);
        // An empty case stores a zero-length chunk with no data pointer.
        if (bytes.empty()) file.SetChunk(StageKey(MakeChunkKey("M100"), 0), 0, nullptr);
        else file.SetChunk(StageKey(MakeChunkKey("M100"), 0), static_cast<uint32_t>(bytes.size()), bytes.data());
        // Build() would run the builder over the collection again, so the world is made here
        // straight from the patched file.
        CWorld world(file, 0, true);
        EXPECT_EQ(world.GetWidth(), 10);
        EXPECT_EQ(world.GetHeight(), 7);
        EXPECT_EQ(world.GetPlayer(), nullptr);
        EXPECT_EQ(world.GetTotal(), 0);
        EXPECT_TRUE(world.IsCleared()) << "no bananas placed";
        // One frame with no player must run and leave the camera at 0, 0.
        world.Step();
        world.PostStep();
        int camX = -1;
        int camY = -1;
        world.GetCameraOffset(camX, camY);
        EXPECT_EQ(camX, 0);
        EXPECT_EQ(camY, 0);
    }
}

TEST_F(WorldBuildTest, ShortLayerChunkReadsMissingCellsAsEmpty) {
    // 10 x 7 declared, 12 cells stored: a banana in the stored part, the rest empty.
    std::vector<uint8_t> cells(12, 0);
    cells[11] = 241;
    Builder().AddStage("short", {"."});
    Builder().SetLayerCells(0, 1, 10, 7, {});
    Builder().Build(Collection());
    // A layer chunk is a width byte and a height byte, followed by cells in row order. The 12
    // cells cover row 0 and columns 0 and 1 of row 1, so the marker at index 11 lies at (1, 1).
    std::vector<uint8_t> chunk = {10, 7};
    chunk.insert(chunk.end(), cells.begin(), cells.end());
    Collection().SetChunk(StageKey(MakeChunkKey("M100"), 0), static_cast<uint32_t>(chunk.size()), chunk.data());
    CWorld world(Collection(), 0, true);
    EXPECT_EQ(world.GetWidth(), 10);
    EXPECT_EQ(world.GetHeight(), 7);
    EXPECT_EQ(world.GetTotal(), 1);
    // The last cell, (9, 6), lies past the stored bytes and reads as 0.
    EXPECT_EQ(world.GetChip(1, 9, 6), 0);
}

TEST_F(WorldBuildTest, TinyLayersBuildStepAndDraw) {
    // Layer 1 of 3 x 2, layer 0 of 1 x 1 and layer 2 of 2 x 9.
    AddChipSheets();
    // Layer 1 is 3 x 2: a start, an empty cell and a banana, over a row of '#'.
    AddStage({"P.B", "###"});
    Builder().SetLayerCells(0, 0, 1, 1, {5});
    Builder().SetLayerCells(0, 2, 2, 9, std::vector<uint8_t>(18, 0));
    CWorld& world = Build();
    ASSERT_NE(world.GetPlayer(), nullptr);
    for (int i = 0; i < 5; ++i) {
        Frame();
        Draw();
    }
    // The map is smaller than the 320 x 240 screen, so the camera stays at 0, 0. Pixel (40, 40)
    // falls in cell (1, 1), a '#' on layer 1.
    EXPECT_EQ(world.GetWidth(), 3);
    int camX = -1;
    int camY = -1;
    world.GetCameraOffset(camX, camY);
    EXPECT_EQ(camX, 0);
    EXPECT_EQ(camY, 0);
    EXPECT_EQ(Pixel(40, 40), ChipColour(1, 1)) << "layer 1 drawn at its place";
}

TEST_F(WorldBuildTest, LongHitChunkTakesOnly240Bytes) {
    std::vector<uint8_t> hits(300, 0);
    // Only bytes 0 to 239 are read. Chip 5 at (0, 0) has bit 16, while cell (1, 0) holds chip 0,
    // whose byte 0 matches no bit even under mask 0xFF.
    hits[5] = 16;
    hits[239] = 1;
    hits[240] = 0xFF;
    Builder().SetHits(hits);
    AddStage(Screen("\x05.........."));
    CWorld& world = Build();
    EXPECT_TRUE(world.HitTest(0, 0, 16));
    EXPECT_FALSE(world.HitTest(1, 0, 0xFF));
}

TEST_F(WorldBuildTest, ChipImageThatDoesNotDecodeFallsBackToNothingVisible) {
    // Bytes that begin like a BMP but stop after five, under a name with no file in the base
    // folder.
    Builder().SetChipImage(1, "missing.bmp", {'B', 'M', 1, 2, 3});
    AddStage(Screen("##########"));
    Build();
    Draw();
    EXPECT_EQ(Pixel(5, 5), 0u) << "no sheet loaded: the layer draws nothing";
}

// The generated layer-1 chip sheet as a file of its own.
bool WriteLayerOneSheet(const std::string& path) {
    const std::vector<uint8_t> sheet = ChipSheetBytes(1);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    // The file is closed even when the write fell short; success needs a full write and a clean
    // close.
    const bool written = std::fwrite(sheet.data(), 1, sheet.size(), out) == sheet.size();
    return std::fclose(out) == 0 && written;
}

TEST_F(WorldBuildTest, ChipImageFileIsTheFallbackForUndecodableData) {
    // A single byte cannot decode and no chips.bmp exists yet, so the first draw shows black.
    Builder().SetChipImage(1, "chips.bmp", {'x'});
    AddStage(Screen("##########"));
    Build();
    // The comma operator draws the screen before the pixel is read.
    EXPECT_EQ((Draw(), Pixel(5, 5)), 0u);
    // Now the named file exists beside the program.
    ASSERT_TRUE(WriteLayerOneSheet(GetBaseFolder() + "chips.bmp"));
    Build();
    Draw();
    EXPECT_EQ(Pixel(5, 5), ChipColour(1, 1));
}

// The chip file name is stored in CP932: the file is looked up under its
// UTF-8 name, and under the stored bytes when that is how it lies on disk.
TEST_F(WorldBuildTest, AJapaneseChipFileNameIsFoundInEitherSpelling) {
    // The stored name uses a backslash separator, while both spellings on disk use '/'.
    const std::string utf8 = "地形\\チップ.bmp";
    for (const std::string& onDisk :
         {std::string("地形/チップ.bmp"), Utf8ToCp932("地形") + "/" + Utf8ToCp932("チップ.bmp")}) {
        SCOPED_TRACE(onDisk);
        Builder() = StageCollectionBuilder();
        Builder().SetChipImage(1, utf8, {'x'});
        AddStage(Screen("##########"));
        const std::string path = GetBaseFolder() + onDisk;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(WriteLayerOneSheet(path));
        Build();
        Draw();
        EXPECT_EQ(Pixel(5, 5), ChipColour(1, 1));
        // The folder is removed so that the next spelling is the only one on disk.
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    }
}

} // namespace
