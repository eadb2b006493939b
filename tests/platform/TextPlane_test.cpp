/*
 * Checks CTextPlane by rendering short strings and comparing pixel sets built with textpixels. The
 * tests cover sizing to the measured text, shadow placement and offset, black as the colour key,
 * mono versus antialiased quality, line stepping, background, and underline and strike-out. Most
 * tests go through MonoPlane, so every inked pixel is exactly the text or the shadow colour. That
 * lets one plane be split into text and shadow sets by colour. Each test sets the format first and
 * then calls UpdateText.
 */
#include "platform/TextPlane.h"
#include "tests/platform/TextPixels.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace textpixels;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// A mono plane so every inked pixel is exactly one of the colours.
CTextPlane& MonoPlane(CTextPlane& plane, const char* text, uint32_t color, uint32_t shadow) {
    // MonoPlane touches only text, quality and the two colours. Settings the caller made earlier,
    // such as shadow offset, back colour or line step, stay in effect.
    CTextFormat& f = plane.GetFormat();
    f.SetText(text);
    f.SetQuality(CTextFormat::kNonAntialiased);
    f.SetColor(color);
    f.SetShadowColor(shadow);
    // This uses EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function
    // returning a value. A failure is recorded and the plane is still returned.
    EXPECT_EQ(plane.UpdateText(), 0);
    return plane;
}

// Moves every point by (dx, dy); for example, (3, 4) shifted by (2, 2) becomes (5, 6). It predicts
// where a shadow or a blitted copy lands.
std::set<Point> Shifted(const std::set<Point>& points, int dx, int dy) {
    std::set<Point> out;
    for (const auto& [x, y] : points) out.insert({x + dx, y + dy});
    return out;
}

TEST(TextPlane, PlaneIsSizedToTheMeasuredText) {
    CTextPlane plane;
    plane.GetFormat().SetText("Stage 1\nほぶん");
    ASSERT_EQ(plane.UpdateText(), 0);
    int w = 0, h = 0;
    plane.GetFormat().GetSize(&w, &h);
    EXPECT_EQ(plane.Width(), w);
    EXPECT_EQ(plane.Height(), h);
    EXPECT_EQ(plane.Height(), 20 + 16 + 3);
    EXPECT_TRUE(plane.IsDibSection());
    EXPECT_FALSE(plane.IsAlpha());
}

// Empty text still yields a 1x1 plane. Its only pixel equals the key, so blitting it changes
// nothing on the target.
TEST(TextPlane, EmptyTextGivesOneKeyedPixelThatDrawsNothing) {
    CTextPlane plane;
    ASSERT_EQ(plane.UpdateText(), 0);
    EXPECT_EQ(plane.Width(), 1);
    EXPECT_EQ(plane.Height(), 1);
    CSurface target;
    ASSERT_EQ(target.CreateSurface(4, 4), 0);
    Fill(target, 0x123456);
    target.Blit(&plane, 1, 1);
    // 16 is 4 x 4, so every target pixel kept the fill value.
    EXPECT_EQ(PixelsEqualTo(target, 0x123456).size(), 16u);
}

TEST(TextPlane, ShadowLiesAtTheOffsetUnderTheText) {
    CTextPlane textOnly, shadowOnly, both;
    // A kNoColor shadow gives a text-only plane, and a kNoColor text colour gives a shadow-only
    // one. This keeps the two sets from hiding each other.
    const auto text = PixelsEqualTo(MonoPlane(textOnly, "影A", kWhite, CTextFormat::kNoColor), kWhite);
    const auto shadow = PixelsEqualTo(MonoPlane(shadowOnly, "影A", CTextFormat::kNoColor, kRed), kRed);
    ASSERT_FALSE(text.empty());
    // Ink equal to the white set proves no other colour was drawn.
    EXPECT_EQ(Ink(textOnly), text);
    EXPECT_EQ(Ink(shadowOnly), shadow);
    // With the default offset, each shadow pixel is a text pixel moved 2 right and 2 down.
    EXPECT_EQ(shadow, Shifted(text, 2, 2));

    MonoPlane(both, "影A", kWhite, kRed);
    EXPECT_EQ(PixelsEqualTo(both, kWhite), text);  // text is drawn over its shadow
    std::set<Point> shadowShowing;
    // Removes shadow pixels covered by text; set_difference needs sorted ranges, which std::set
    // gives.
    std::set_difference(shadow.begin(), shadow.end(), text.begin(), text.end(),
                        std::inserter(shadowShowing, shadowShowing.end()));
    EXPECT_EQ(PixelsEqualTo(both, kRed), shadowShowing);
    // The sum holds only if text and visible shadow are disjoint and nothing else is inked.
    EXPECT_EQ(Ink(both).size(), text.size() + shadowShowing.size());
}

TEST(TextPlane, ShadowOffsetIsConfigurable) {
    CTextPlane plain, offset;
    const auto text = PixelsEqualTo(MonoPlane(plain, "B", kWhite, CTextFormat::kNoColor), kWhite);
    offset.GetFormat().SetShadowOffset(4, 1);
    const auto shadow = PixelsEqualTo(MonoPlane(offset, "B", CTextFormat::kNoColor, kRed), kRed);
    EXPECT_EQ(shadow, Shifted(text, 4, 1));
}

TEST(TextPlane, BlackIsTheColourKeySoOnlyInkIsBlitted) {
    CTextPlane plane;
    // The default quality is antialiased, so ink includes dim blended values, and only exact 0 is
    // transparent.
    plane.GetFormat().SetText("あいう ABC");  // antialiased: edges blend towards black
    ASSERT_EQ(plane.UpdateText(), 0);
    EXPECT_EQ(plane.ColorKey(), 0u);
    const auto ink = Ink(plane);
    ASSERT_FALSE(ink.empty());
    // Every inked pixel has a zero top byte, so its value is plain 0x00RRGGBB.
    for (const auto& [x, y] : ink) EXPECT_EQ(At(plane, x, y) >> 24, 0u);

    CSurface target;
    ASSERT_EQ(target.CreateSurface(plane.Width() + 10, plane.Height() + 10), 0);
    Fill(target, kBlue);
    target.Blit(&plane, 5, 5);
    std::set<Point> changed;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (At(target, x, y) != kBlue) changed.insert({x, y});
    // The changed target pixels are exactly the ink moved by the blit position. So every black
    // pixel was skipped and no dim edge pixel was dropped.
    EXPECT_EQ(changed, Shifted(ink, 5, 5));
}

TEST(TextPlane, TextOrShadowCanBeSwitchedOff) {
    CTextPlane plane;
    MonoPlane(plane, "X", CTextFormat::kNoColor, CTextFormat::kNoColor);
    EXPECT_TRUE(Ink(plane).empty());
}

TEST(TextPlane, MonoQualityHasNoIntermediateValues) {
    CTextPlane mono, smooth;
    MonoPlane(mono, "あ字g", kWhite, CTextFormat::kNoColor);
    // In mono quality, every inked pixel is exactly the text colour.
    for (const auto& [x, y] : Ink(mono)) EXPECT_EQ(At(mono, x, y), kWhite);

    smooth.GetFormat().SetText("あ字g");
    smooth.GetFormat().SetShadowColor(CTextFormat::kNoColor);
    ASSERT_EQ(smooth.UpdateText(), 0);
    const auto ink = Ink(smooth);
    // At the default quality, at least one inked pixel differs from white, which is a blended
    // edge.
    EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [&](const Point& p) {
        return At(smooth, p.first, p.second) != kWhite;
    }));
}

TEST(TextPlane, LinesAdvanceByTheLineStep) {
    // Two steps are checked, so a single fixed value would fail one of them.
    for (int step : {20, 33}) {
        CTextPlane top, twoLines;
        twoLines.GetFormat().SetLineStep(step);
        const auto first = PixelsEqualTo(MonoPlane(top, "あ", kWhite, CTextFormat::kNoColor), kWhite);
        // A leading newline moves the glyph down by exactly one line step, with no sideways
        // change.
        const auto all = PixelsEqualTo(MonoPlane(twoLines, "\nあ", kWhite, CTextFormat::kNoColor), kWhite);
        EXPECT_EQ(all, Shifted(first, 0, step)) << step;
    }
}

TEST(TextPlane, BackgroundFillsTheCellOnceEvenWithAShadow) {
    CTextPlane plain;
    plain.GetFormat().SetBackColor(kBlue);
    MonoPlane(plain, " ", kWhite, CTextFormat::kNoColor);
    // The checks show the background cell covers columns 0 to cell-1 and rows 0 to 15. The column
    // at cell and row 16 stay at the key.
    const int cell = plain.Width() - 3;
    EXPECT_EQ(At(plain, 0, 0), kBlue);
    EXPECT_EQ(At(plain, cell - 1, 15), kBlue);
    EXPECT_EQ(At(plain, cell, 0), 0u);
    EXPECT_EQ(At(plain, 0, 16), 0u);

    CTextPlane shadowed;
    shadowed.GetFormat().SetBackColor(kBlue);
    MonoPlane(shadowed, " ", kWhite, kRed);
    // With a shadow, the background starts at the shadow offset, so (0, 0) keeps the key while (2,
    // 2) is blue.
    EXPECT_EQ(At(shadowed, 0, 0), 0u);  // painted behind the shadow only
    EXPECT_EQ(At(shadowed, 2, 2), kBlue);
}

TEST(TextPlane, UnderlineAndStrikeOutDrawLines) {
    CTextPlane plain, underlined, struck;
    // A space draws no glyph, so any ink in the underlined or struck planes comes from the line
    // alone.
    const size_t base = Ink(MonoPlane(plain, " ", kWhite, CTextFormat::kNoColor)).size();
    underlined.GetFormat().SetUnderline(true);
    struck.GetFormat().SetStrikeOut(true);
    EXPECT_EQ(base, 0u);
    EXPECT_GT(Ink(MonoPlane(underlined, " ", kWhite, CTextFormat::kNoColor)).size(), 0u);
    const auto strikeInk = Ink(MonoPlane(struck, " ", kWhite, CTextFormat::kNoColor));
    ASSERT_FALSE(strikeInk.empty());
    // Points sort by x first, so begin() is the leftmost ink point. Its y gives the line's row,
    // and strike-out must lie above the underline.
    const auto underlineRow = Ink(underlined).begin()->second;
    EXPECT_LT(strikeInk.begin()->second, underlineRow);
}

}  // namespace
