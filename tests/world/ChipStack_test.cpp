/*
 * These tests split a colour-keyed sheet into 256 chips, 16 to a row, with chip n taken from
 * column n & 15 and row n >> 4. Each chip is classed as empty, solid or partial. The tests check
 * that chips cut off by the sheet's edge count only their pixels on the sheet, and that chips
 * fully beyond it are empty. Keyed and opaque draws must match Blit and BlitOpaque of the same
 * rectangle, including where the target's edges clip the draw.
 */
#include "world/ChipStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Surface.h"

namespace {

// The value 0x00FF00FF is the 0x00RRGGBB form of SetColorKey(0xFF, 0x00, 0xFF) below.
constexpr uint32_t kKey = 0x00FF00FF;

// A sheet of 4 x 4 cells, 2 chips wide and 1 high but cut short: chip 1's
// right half lies beyond the sheet's edge.
CSurface Sheet()
{
    // With 4-pixel cells, chip 0 covers x 0 to 3 and chip 1 covers x 4 to 7, cut at 6. Chip 16
    // would start at row 4, below the 4-pixel height.
    CSurface sheet;
    sheet.CreateSurface(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) sheet.Row(y)[x] = kKey;
    sheet.SetColorKey(0xFF, 0x00, 0xFF);
    return sheet;
}

TEST(ChipStack, TellsEmptySolidAndPartialChipsApart)
{
    struct Case {
        const char* name;
        void (*paint)(CSurface&);
        ChipStack::Kind chip0, chip1;
    };
    const Case cases[] = {
        {"all key", [](CSurface&) {}, ChipStack::kEmpty, ChipStack::kEmpty},
        {"one pixel drawn",
         [](CSurface& s) { s.Row(3)[3] = 0x00123456; },
         ChipStack::kPartial, ChipStack::kEmpty},
        // Only the key's 32 bits are transparent.
        {"key with a top byte is drawn",
         [](CSurface& s) { s.Row(0)[0] = kKey | 0x01000000; },
         ChipStack::kPartial, ChipStack::kEmpty},
        {"filled",
         [](CSurface& s) {
             // Chip 1 shows only 2 columns on the sheet, yet counts as solid: the part beyond the
             // edge does not make it partial.
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 6; ++x) s.Row(y)[x] = 0x00102030;
         },
         ChipStack::kSolid, ChipStack::kSolid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSurface sheet = Sheet();
        c.paint(sheet);
        ChipStack chips;
        chips.Build(sheet, 4);
        EXPECT_EQ(chips.Of(0), c.chip0);
        EXPECT_EQ(chips.Of(1), c.chip1);
        // Beyond the sheet: nothing is ever drawn from there.
        EXPECT_EQ(chips.Of(2), ChipStack::kEmpty);
        EXPECT_EQ(chips.Of(16), ChipStack::kEmpty);
    }
}

TEST(ChipStack, AnEmptySheetHasOnlyEmptyChipsAndDrawsNothing)
{
    ChipStack chips;
    chips.Build(CSurface(), 32);
    CSurface target;
    target.CreateSurface(64, 64);
    // Every chip is drawn both ways, and the target must still read all zero after the 512 draws.
    for (int chip = 0; chip < 256; ++chip) {
        EXPECT_EQ(chips.Of(static_cast<uint8_t>(chip)), ChipStack::kEmpty);
        chips.DrawKeyed(target, static_cast<uint8_t>(chip), 0, 0);
        chips.DrawOpaque(target, static_cast<uint8_t>(chip), 0, 0);
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(target.Row(y)[x], 0u);
}

std::vector<uint32_t> Pixels(const CSurface& s)
{
    // Reads the surface as width × height consecutive words, row after row.
    return {s.Pixels(), s.Pixels() + static_cast<size_t>(s.Width()) * s.Height()};
}

// Every chip, keyed and opaque, lands exactly as the same rectangle of the
// sheet would: chips cut by the sheet's right and bottom edges, chips beyond
// it, and draws that the target's edges cut.
TEST(ChipStack, DrawsEveryChipAsTheSheetsRectangleWould)
{
    CSurface sheet;
    sheet.CreateSurface(200, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 200; ++x) sheet.Row(y)[x] = (x * 7 + y * 3) % 11 == 0 ? kKey : 0x00010203u * (x + y * 5);
    sheet.SetColorKey(0xFF, 0x00, 0xFF);
    ChipStack chips;
    chips.Build(sheet, 32);
    const struct {
        int x, y;
    } places[] = {{10, 20}, {-5, -17}, {300, 230}, {-40, 0}};
    for (int chip = 0; chip < 256; ++chip) {
        const int left = (chip & 15) * 32, top = (chip >> 4) * 32;
        const HzRect rect{left, top, left + 32, top + 32};
        for (const auto& at : places) {
            SCOPED_TRACE("chip " + std::to_string(chip) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            CSurface want, got;
            for (CSurface* s : {&want, &got}) {
                s->CreateSurface(320, 240);
                for (int y = 0; y < 240; ++y)
                    for (int x = 0; x < 320; ++x) s->Row(y)[x] = 0x00ABCDEFu ^ static_cast<uint32_t>(x * y);
            }
            want.Blit(&sheet, at.x, at.y, &rect);
            chips.DrawKeyed(got, static_cast<uint8_t>(chip), at.x, at.y);
            ASSERT_EQ(Pixels(got), Pixels(want)) << "keyed";
            // The opaque draw goes on top of the keyed result, so both surfaces keep the same
            // history at each comparison.
            want.BlitOpaque(&sheet, at.x, at.y, &rect);
            chips.DrawOpaque(got, static_cast<uint8_t>(chip), at.x, at.y);
            ASSERT_EQ(Pixels(got), Pixels(want)) << "opaque";
        }
    }
}

} // namespace
