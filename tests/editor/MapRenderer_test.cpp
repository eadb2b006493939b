#include <gtest/gtest.h>

#include "tests/editor/EditorFixture.h"
#include "tools/editor/model/MapRenderer.h"

namespace {

constexpr uint32_t kNavy = 0x102028;  // RGB(16, 24, 40): the key of our own sheets

class MapRendererTest : public ::testing::Test, public EditorFixture {
protected:
    std::vector<uint32_t> Draw(const clsStageFile& file, const clsStage& stage, const MapViewState& state, int w, int h) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        MapRenderer(file, stage).Draw(state, pixels.data(), w, h, w);
        return pixels;
    }

    // A sheet keyed on navy: chip 0 all navy, chip c > 0 a square of colour
    // base + c inside a navy frame of 4 pixels.
    std::string WriteKeyedSheet(const std::string& name, uint32_t base) const {
        std::vector<uint32_t> pixels(512 * 480, 0xFF000000u | kNavy);
        for (int chip = 1; chip < 240; ++chip)
            for (int y = 4; y < 28; ++y)
                for (int x = 4; x < 28; ++x) pixels[(chip / 16 * 32 + y) * 512 + chip % 16 * 32 + x] = 0xFF000000u | (base + chip);
        SaveBmp(pixels.data(), 512, 480, 512 * 4, DataFile(name));
        return name;
    }
};

uint32_t Rgb(const std::vector<uint32_t>& pixels, int w, int x, int y) { return pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF; }

TEST_F(MapRendererTest, LayersAreDrawnAsTheGameDrawsThem) {
    auto file = MakeFile();
    ASSERT_TRUE(file->SetMapChipFile(1, WriteKeyedSheet("middle.bmp", 0x400000)));
    ASSERT_TRUE(file->SetMapChipFile(2, WriteKeyedSheet("upper.bmp", 0x004000)));
    clsStage& stage = file->Stage(0);
    stage.SetMapChip(1, 1, 1, 5);
    stage.SetMapChip(2, 1, 1, 7);
    stage.SetMapChip(2, 2, 1, 0);
    // No lower layer: the middle one covers everything, navy included; the
    // upper one is keyed on its pixel (0, 0), so its navy lets the middle show.
    auto pixels = Draw(*file, stage, {}, 320, 224);
    EXPECT_EQ(Rgb(pixels, 320, 32 + 10, 32 + 10), 0x004007u);  // upper chip 7
    EXPECT_EQ(Rgb(pixels, 320, 32 + 1, 32 + 1), kNavy);          // upper frame: middle chip 5's navy frame
    EXPECT_EQ(Rgb(pixels, 320, 64 + 10, 32 + 10), kNavy);       // upper chip 0 over middle chip 0
    MapViewState noUpper;
    noUpper.visible[2] = false;
    EXPECT_EQ(Rgb(Draw(*file, stage, noUpper, 320, 224), 320, 32 + 10, 32 + 10), 0x400005u);

    // With a lower layer the middle one is keyed too, and the lower one is opaque.
    ASSERT_TRUE(file->SetMapChipFile(0, WriteKeyedSheet("lower.bmp", 0x000040)));
    stage.SetMapChip(0, 2, 1, 3);
    pixels = Draw(*file, stage, noUpper, 320, 224);
    EXPECT_EQ(Rgb(pixels, 320, 64 + 10, 32 + 10), 0x000043u);  // lower chip 3 through middle chip 0
    EXPECT_EQ(Rgb(pixels, 320, 64 + 1, 32 + 1), kNavy);        // the lower layer's own navy
    MapViewState lowerHidden = noUpper;
    lowerHidden.visible[0] = false;
    EXPECT_EQ(Draw(*file, stage, lowerHidden, 320, 224)[32 * 320 + 64 + 10], MapRenderer::kBackground);
}

TEST_F(MapRendererTest, OutsideTheCurrentLayerIsNotChipZero) {
    auto file = MakeFile();
    ASSERT_TRUE(file->SetMapChipFile(1, WriteKeyedSheet("middle.bmp", 0x400000)));
    const clsStage& stage = file->Stage(0);  // 10 x 7
    const auto pixels = Draw(*file, stage, {}, 400, 260);
    EXPECT_EQ(Rgb(pixels, 400, 100, 100), kNavy);                  // chip 0 inside
    EXPECT_EQ(pixels[100 * 400 + 321], MapRenderer::kExtentBorder);  // the border just outside
    EXPECT_EQ(pixels[225 * 400 + 100], MapRenderer::kExtentBorder);
    for (const auto& [x, y] : {std::pair{390, 100}, std::pair{100, 250}, std::pair{395, 255}}) {
        EXPECT_NE(Rgb(pixels, 400, x, y), kNavy) << x << "," << y;
        EXPECT_NE(pixels[y * 400 + x], MapRenderer::kBackground) << x << "," << y;
    }
}

TEST_F(MapRendererTest, ZoomScalesChipsAndCells) {
    auto file = MakeFile();
    ASSERT_TRUE(file->SetMapChipFile(1, WriteKeyedSheet("middle.bmp", 0x400000)));
    clsStage& stage = file->Stage(0);
    stage.SetMapChip(1, 1, 0, 9);
    MapViewState state;
    state.cellSize = 128;
    const auto pixels = Draw(*file, stage, state, 512, 256);
    EXPECT_EQ(Rgb(pixels, 512, 128 + 15, 15), kNavy);      // the 4-pixel frame is 16 pixels wide
    EXPECT_EQ(Rgb(pixels, 512, 128 + 17, 17), 0x400009u);
    int column = 0, row = 0;
    MapRenderer::CellAt(stage, 1, state, 128 + 17, 300, &column, &row);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 2);
    state.cellSize = 8;
    state.scrollX = 4;
    MapRenderer::CellAt(stage, 1, state, 5, 0, &column, &row);
    EXPECT_EQ(column, 1);
}

TEST_F(MapRendererTest, PasteAndDragShowWhatTheyWillPut) {
    auto file = MakeFile();
    ASSERT_TRUE(file->SetMapChipFile(1, WriteKeyedSheet("middle.bmp", 0x400000)));
    const clsStage& stage = file->Stage(0);  // start at (0, 0)
    const CellBlock block{2, 1, {6, 8}};
    MapViewState state;
    state.paste = &block;
    state.pasteX = -1;
    state.pasteY = 0;
    auto pixels = Draw(*file, stage, state, 128, 96);
    EXPECT_EQ(Rgb(pixels, 128, 10, 10), Rgb(Draw(*file, stage, {}, 128, 96), 128, 10, 10));  // the start's cell stays
    state.pasteX = 1;
    pixels = Draw(*file, stage, state, 128, 96);
    EXPECT_EQ(Rgb(pixels, 128, 32 + 10, 10), 0x400006u);
    EXPECT_EQ(Rgb(pixels, 128, 64 + 10, 10), 0x400008u);

    MapViewState drag;
    drag.dragging = true;
    drag.dragX0 = 2;
    drag.dragY0 = 1;
    drag.dragX1 = 1;
    drag.dragY1 = 0;
    drag.dragChip = 3;
    pixels = Draw(*file, stage, drag, 128, 96);
    EXPECT_EQ(Rgb(pixels, 128, 64 + 10, 32 + 10), 0x400003u);
    EXPECT_EQ(Rgb(pixels, 128, 64 + 10, 64 + 10), kNavy);  // below the rectangle: chip 0
}

TEST_F(MapRendererTest, LowerLayerScrollsByItsMagnification) {
    auto file = MakeFile();
    ASSERT_TRUE(file->SetMapChipFile(0, WriteChipPicture("chips.bmp")));
    clsStage& stage = file->Stage(0);
    stage.ResizeMap(1, 40, 7, false);
    stage.ResizeMap(0, 20, 7, false);
    stage.SetMapChip(0, 3, 0, 5);
    MapViewState state;
    state.scrollX = 300;
    state.visible[1] = false;
    const auto pixels = Draw(*file, stage, state, 64, 32);
    // Lower cell 3 starts at 96 - 100 = -4.
    EXPECT_EQ(pixels[2 * 64 + 0] & 0xFFFFFF, file->GetMapChipDC(0)->Pixel(5 * 32 + 4, 2));
    int column = 0, row = 0;
    MapRenderer::CellAt(stage, 0, state, 0, 0, &column, &row);
    EXPECT_EQ(column, 3);
}

} // namespace
