#include "world/ChipCoverage.h"

#include <gtest/gtest.h>

#include "platform/Surface.h"

namespace {

constexpr uint32_t kKey = 0x00FF00FF;

// A sheet of 4 x 4 cells, 2 chips wide and 1 high but cut short: chip 1's
// right half lies beyond the sheet's edge.
CSurface Sheet()
{
    CSurface sheet;
    sheet.CreateSurface(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) sheet.Row(y)[x] = kKey;
    sheet.SetColorKey(0xFF, 0x00, 0xFF);
    return sheet;
}

TEST(ChipCoverage, TellsEmptySolidAndPartialChipsApart)
{
    struct Case {
        const char* name;
        void (*paint)(CSurface&);
        ChipCoverage::Kind chip0, chip1;
    };
    const Case cases[] = {
        {"all key", [](CSurface&) {}, ChipCoverage::kEmpty, ChipCoverage::kEmpty},
        {"one pixel drawn",
         [](CSurface& s) { s.Row(3)[3] = 0x00123456; },
         ChipCoverage::kPartial, ChipCoverage::kEmpty},
        // Only the key's 32 bits are transparent.
        {"key with a top byte is drawn",
         [](CSurface& s) { s.Row(0)[0] = kKey | 0x01000000; },
         ChipCoverage::kPartial, ChipCoverage::kEmpty},
        {"filled",
         [](CSurface& s) {
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 6; ++x) s.Row(y)[x] = 0x00102030;
         },
         ChipCoverage::kSolid, ChipCoverage::kSolid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSurface sheet = Sheet();
        c.paint(sheet);
        ChipCoverage coverage;
        coverage.Measure(sheet, 4);
        EXPECT_EQ(coverage.Of(0), c.chip0);
        EXPECT_EQ(coverage.Of(1), c.chip1);
        // Beyond the sheet: nothing is ever drawn from there.
        EXPECT_EQ(coverage.Of(2), ChipCoverage::kEmpty);
        EXPECT_EQ(coverage.Of(16), ChipCoverage::kEmpty);
    }
}

TEST(ChipCoverage, AnEmptySheetHasOnlyEmptyChips)
{
    ChipCoverage coverage;
    coverage.Measure(CSurface(), 32);
    for (int chip = 0; chip < 256; ++chip) EXPECT_EQ(coverage.Of(static_cast<uint8_t>(chip)), ChipCoverage::kEmpty);
}

} // namespace
