#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "assets/compiler/Backdrops.h"

namespace {

constexpr int kChip = 32;
constexpr int kSheetColumns = 16;
constexpr int kPanoramaRows = 4;

// The back layer as the world draws it: each cell's chip of the sheet.
RgbCanvas Compose(const RgbCanvas& sheet, const std::vector<uint8_t>& cells, int width, int height) {
    RgbCanvas picture(width * kChip, height * kChip);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int chip = cells[static_cast<size_t>(y * width + x)];
            picture.Copy(sheet, chip % kSheetColumns * kChip, chip / kSheetColumns * kChip, kChip, kChip, x * kChip,
                         y * kChip);
        }
    return picture;
}

// How much pixel row y differs from the row above it, per pixel and channel.
double RowStep(const RgbCanvas& c, int y) {
    double sum = 0;
    for (int x = 0; x < c.Width(); ++x) {
        const uint32_t a = c.At(x, y - 1), b = c.At(x, y);
        for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    }
    return sum / (3.0 * c.Width());
}

// A pit shows the back layer below the ground line, as far down as the
// layer goes: from the panorama's last row down, no cell edge may show as a
// seam (a step between two pixel rows well beyond the steps inside the
// panorama's ground), and nothing of the panorama may repeat there (tree
// trunks without their tops).
TEST(Backdrops, ReadWellBelowTheGroundLine) {
    const RgbCanvas sheet = DrawBackdropSheet();
    constexpr int kWidth = 12;
    constexpr int kHeight = 14;
    for (int b = 0; b < kBackdropCount; ++b) {
        SCOPED_TRACE(b);
        const std::vector<uint8_t> cells = BackdropCells(static_cast<Backdrop>(b), kWidth, kHeight);
        const RgbCanvas picture = Compose(sheet, cells, kWidth, kHeight);
        // The panorama's four rows lie over the two bottom ones.
        const int under = kHeight - 2;
        const int panoramaTop = (under - kPanoramaRows) * kChip;

        // The ordinary steps inside the panorama's last row.
        std::vector<double> inner;
        for (int y = (under - 1) * kChip + 1; y < under * kChip; ++y) inner.push_back(RowStep(picture, y));
        std::sort(inner.begin(), inner.end());
        const double typical = std::max(inner[inner.size() * 3 / 4], 2.0);
        for (int row = under; row < kHeight; ++row)
            EXPECT_LE(RowStep(picture, row * kChip), 4 * typical) << "a seam above cell row " << row;

        // No underground cell is a chip of the panorama.
        for (int row = under; row < kHeight; ++row) {
            int repeated = 0;
            for (int x = 0; x < kWidth; ++x)
                for (int p = 0; p < kPanoramaRows; ++p)
                    repeated += cells[static_cast<size_t>(row * kWidth + x)] ==
                                cells[static_cast<size_t>((panoramaTop / kChip + p) * kWidth + x)];
            EXPECT_EQ(repeated, 0) << "panorama cells repeated in cell row " << row;
        }
    }
}

} // namespace
