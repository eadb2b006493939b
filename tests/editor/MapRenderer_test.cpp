#include <gtest/gtest.h>

#include "tests/editor/EditorFixture.h"
#include "tools/editor/model/MapRenderer.h"

namespace {

class MapRendererTest : public ::testing::Test, public EditorFixture {
protected:
    std::vector<uint32_t> Draw(const clsStageFile& file, const clsStage& stage, const MapViewState& state, int w, int h) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        MapRenderer(file, stage).Draw(state, pixels.data(), w, h, w);
        return pixels;
    }
};

TEST_F(MapRendererTest, ChipsCoverAndBlackShowsWhatIsBelow) {
    auto file = MakeFile();
    ASSERT_TRUE(file->SetMapChipFile(1, WriteChipPicture("chips.bmp")));
    clsStage& stage = file->Stage(0);
    stage.SetMapChip(1, 1, 0, 17);
    const ChipImage& chips = *file->GetMapChipDC(1);
    const auto pixels = Draw(*file, stage, {}, 96, 64);
    EXPECT_EQ(pixels[5 * 96 + 32 + 7] & 0xFFFFFF, chips.Pixel(32 + 7, 32 + 5));
    // Layer 2 has no image, so nothing of it covers the middle layer.
    EXPECT_EQ(pixels[40 * 96 + 90] & 0xFFFFFF, chips.Pixel(26, 8));
    MapViewState hidden;
    hidden.visible[1] = false;
    EXPECT_EQ(Draw(*file, stage, hidden, 96, 64)[0], MapRenderer::kBackground);
}

TEST_F(MapRendererTest, DraggedRectangleShowsTheCurrentChip) {
    auto file = MakeFile();
    ASSERT_TRUE(file->SetMapChipFile(1, WriteChipPicture("chips.bmp")));
    MapViewState state;
    state.dragging = true;
    state.dragX0 = 2;
    state.dragY0 = 1;
    state.dragX1 = 1;
    state.dragY1 = 0;
    state.dragChip = 3;
    const auto pixels = Draw(*file, file->Stage(0), state, 128, 96);
    const ChipImage& chips = *file->GetMapChipDC(1);
    EXPECT_EQ(pixels[33 * 128 + 64 + 1] & 0xFFFFFF, chips.Pixel(3 * 32 + 1, 1));
    EXPECT_EQ(pixels[65 * 128 + 64 + 1] & 0xFFFFFF, chips.Pixel(1, 1));  // below the rectangle: chip 0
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
    MapRenderer::CellAt(stage, 0, 300, 0, 0, 0, &column, &row);
    EXPECT_EQ(column, 3);
}

} // namespace
