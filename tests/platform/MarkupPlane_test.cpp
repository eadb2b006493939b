/*
 * Tests CMarkupPlane, which lays markup out on a surface of a set width and then draws it whole,
 * or revealed up to a character count. The Rendered helper sets the width, sets the text and calls
 * Render, after which Width, Height, RevealRect and the pixels reflect the layout. Pixel checks
 * use the textpixels helpers: Ink, InkBounds, At and PixelsEqualTo. The MarkupImages fixture
 * installs a global lookup from image numbers to surfaces for inline images. Default text lines
 * are 16 pixels high; full-width characters advance 16 pixels and half-width ones 8.
 */
#include "platform/MarkupPlane.h"
#include "platform/TextFormat.h"
#include "tests/platform/TextPixels.h"

#include <gtest/gtest.h>

#include <map>

using namespace textpixels;

namespace {

// Render is called after both setters so the layout uses the new width and text.
CMarkupPlane& Rendered(CMarkupPlane& plane, const std::string& text, int width = 320) {
    plane.SetWidth(width);
    plane.SetText(text);
    plane.Render();
    return plane;
}

void ExpectRect(const HzRect& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

// Sheets the inline images draw from, installed for one test.
class MarkupImages : public ::testing::Test {
protected:
    // Makes a 4 × 4 red sheet and maps number 1 to it; any other number looks up as nullptr, which
    // is how the missing-image case gets its gap.
    void SetUp() override {
        ASSERT_EQ(red_.CreateSurface(4, 4), 0);
        Fill(red_, 0xFF0000);
        CMarkupPlane::SetImageLookup([this](int number) -> const CSurface* {
            auto found = sheets_.find(number);
            return found == sheets_.end() ? nullptr : found->second;
        });
        // The lambda searches sheets_ each time it is called, so filling the map after installing
        // the lookup is fine.
        sheets_[1] = &red_;
    }
    // The lookup captures this, so it is cleared here, before the fixture and its sheet go away.
    void TearDown() override { CMarkupPlane::SetImageLookup(nullptr); }

    // The one real sheet, solid red, owned by the fixture.
    CSurface red_;
    // Image numbers mapped to sheets; the pointers point only into this fixture.
    std::map<int, const CSurface*> sheets_;
};

TEST(MarkupPlaneFont, HeightsForRelativeSizes) {
    CMarkupPlane plane;
    const struct {
        int size, height;
    } cases[] = {{1, 9},  {2, 12}, {3, 16}, {4, 19}, {5, 24},   {6, 32},  {7, 48},
                 {0, 8},  {-1, 7}, {-99, 1}, {8, 52}, {9, 57}, {100, 320}, {-1000000, 1}};
    // Sizes 1 to 7 follow a fixed table in which 3 is 16 pixels; above 7 the heights keep growing
    // (8 → 52, 9 → 57), below 1 they shrink to a floor of 1, and 100 stops at 320.
    for (const auto& c : cases) EXPECT_EQ(plane.FontHeight(c.size), c.height) << c.size;
    plane.SetWidth(50);
    // After SetWidth(50), size 8 would be 52 but is capped at the width.
    EXPECT_EQ(plane.FontHeight(8), 50);
    EXPECT_EQ(plane.FontHeight(7), 48);  // the width caps only the sizes above 7
    plane.SetFontSize(20);
    // SetFontSize sets the height of size 3 and scales the table: 24 × 20 / 16 = 30.
    EXPECT_EQ(plane.FontHeight(5), 30);
}

TEST(MarkupPlaneLayout, PlaneIsTheWidthByTheLinesHeight) {
    CMarkupPlane plane;
    Rendered(plane, "Stage Clear!!");
    EXPECT_EQ(plane.Width(), 320);
    // One line of default text is 16 pixels high and as wide as the set width, with black as the
    // colour key.
    EXPECT_EQ(plane.Height(), 16);
    EXPECT_EQ(plane.ColorKey(), 0u);
    Rendered(plane, "<font size=7>Miss!!</font>");
    EXPECT_EQ(plane.Height(), 48);
    Rendered(plane, "<font size=1>a</font><font size=6>b</font>");
    EXPECT_EQ(plane.Height(), 32);  // the tallest item sets the line height
}

TEST(MarkupPlaneLayout, LineBreaks) {
    const struct {
        const char* text;
        int height;
    } cases[] = {
        {"All Clear!!<font color=red size=-1><br>", 16},  // the opened line stays empty
        {"a<br>b", 32},
        {"<br><br>", 32},                                 // empty lines take their font's height
        {"<font size=6><br></font>x", 32 + 16},
        {"a\r\nb", 16},
    };
    // A break inside a size-6 font gives its line a height of 32 and the text after it adds 16,
    // while CR LF does not break the line at all.
    for (const auto& c : cases) {
        CMarkupPlane plane;
        EXPECT_EQ(Rendered(plane, c.text).Height(), c.height) << c.text;
    }
}

TEST(MarkupPlaneLayout, TextWrapsAtTheCharacterThatNoLongerFits) {
    CMarkupPlane plane;
    // Six 16-pixel characters in 64 pixels: four fit on the first line and the fifth wraps.
    Rendered(plane, "あいうえおか", 64);
    EXPECT_EQ(plane.Height(), 32);
    // RevealRect(n) spans the line of character n from the left edge to the end of that character;
    // after the fourth character it covers the whole first line.
    ExpectRect(plane.RevealRect(3), 0, 0, 64, 16);
    ExpectRect(plane.RevealRect(4), 0, 16, 16, 32);
    ExpectRect(plane.RevealRect(5), 0, 16, 32, 32);

    // Half-width 'a' (8) fits, the full-width character after it (16) does not.
    Rendered(plane, "aあ", 20);
    // 8 + 16 = 24 is more than 20, so the second character starts line two.
    EXPECT_EQ(plane.Height(), 32);
    ExpectRect(plane.RevealRect(0), 0, 0, 8, 16);
    ExpectRect(plane.RevealRect(1), 0, 16, 16, 32);
}

TEST(MarkupPlaneLayout, ARunThatCannotStartOnTheLineMovesDown) {
    CMarkupPlane plane;
    // The two plain characters take 32 of the 40 pixels; the bold one needs 17, and 49 > 40, so it
    // starts line two.
    Rendered(plane, "あい<b>う</b>", 40);
    ExpectRect(plane.RevealRect(2), 0, 16, 17, 32);  // bold advances one pixel more
}

TEST(MarkupPlaneLayout, CharacterWiderThanThePlaneStillTakesItsOwnLine) {
    CMarkupPlane plane;
    // Each 16-pixel character is wider than 10, so each gets its own line, three lines of 16; the
    // reveal rectangle is clipped to the plane width.
    Rendered(plane, "あいう", 10);
    EXPECT_EQ(plane.Height(), 48);
    ExpectRect(plane.RevealRect(1), 0, 16, 10, 32);
}

TEST(MarkupPlaneLayout, AlignmentAppliesToEveryLine) {
    const struct {
        const char* text;
        int left;
    } cases[] = {{"■<br>■", 0}, {"■<br>■<div align=center>", 24}, {"<div align=right>■<br>■", 48}};
    for (const auto& c : cases) {
        CMarkupPlane plane;
        Rendered(plane, c.text, 64);
        const Bounds ink = InkBounds(plane);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, c.left) << c.text;
        EXPECT_LT(ink.right, c.left + 16) << c.text;
        EXPECT_GE(ink.bottom, 16) << c.text;  // the second line is there too
    }
}

TEST(MarkupPlaneLayout, VerticalAlignmentWithinATallLine) {
    const struct {
        const char* text;
        int top, bottom;  // where the small character's ink must lie
    } cases[] = {{"■", 32, 48}, {"<div valign=middle>■", 16, 32}, {"<div valign=top>■", 0, 16}};
    for (const auto& c : cases) {
        CMarkupPlane plane;
        Rendered(plane, std::string("<font size=7> </font>") + c.text);
        ASSERT_EQ(plane.Height(), 48);
        const Bounds ink = InkBounds(plane);
        EXPECT_GE(ink.top, c.top) << c.text;
        EXPECT_LT(ink.bottom, c.bottom) << c.text;
    }
}

TEST(MarkupPlaneDraw, RunsDrawInTheirColours) {
    const struct {
        const char* text;
        uint32_t pixel;
    } cases[] = {{"■", 0xFFFFFF},
                 {"<font color=#f00>■", 0xFF0000},
                 {"<font color=#0000ff>■", 0x0000FF},
                 {"<font color=Lime>■", 0x00FF00},
                 {"<font color=orange>■", 0xFFA500}};
    // At reads pixels as 0xRRGGBB, so red here is 0xFF0000 even though the parsed colour is
    // 0x0000FF.
    for (const auto& c : cases) {
        CMarkupPlane plane;
        Rendered(plane, c.text);
        EXPECT_FALSE(PixelsEqualTo(plane, c.pixel).empty()) << c.text;  // the square's solid middle
        for (const auto& [x, y] : Ink(plane)) {
            const uint32_t p = At(plane, x, y);
            for (int shift = 0; shift <= 16; shift += 8)  // edges only fade towards black
                EXPECT_LE((p >> shift) & 0xFF, (c.pixel >> shift) & 0xFF) << c.text;
        }
    }
}

TEST(MarkupPlaneDraw, EntitiesShowAsTextInsteadOfTags) {
    CMarkupPlane markup;
    Rendered(markup, "&lt;b&gt;");
    CSurface plain;
    ASSERT_EQ(plain.CreateSurface(markup.Width(), markup.Height()), 0);
    CTextFormat format;  // the same face and size, drawn by the plain text path
    format.SetText("<b>");
    format.SetShadowColor(CTextFormat::kNoColor);
    format.Draw(plain, 0, 0);
    EXPECT_FALSE(Ink(plain).empty());
    // The decoded entities draw exactly the pixels of the plain text "<b>", so they appear as text
    // and do not turn on bold.
    EXPECT_EQ(Ink(markup), Ink(plain));
}

TEST(MarkupPlaneDraw, RevealShowsTheFirstCharacters) {
    CMarkupPlane plane;
    Rendered(plane, "■■<br>■■");
    CSurface target;
    ASSERT_EQ(target.CreateSurface(320, 32), 0);
    auto inkAfterReveal = [&](int count) {
        // The target is cleared each time, so only the pixels of this reveal remain.
        Fill(target, 0);
        plane.DrawRevealed(target, 0, 0, count);
        return InkBounds(target);
    };
    // Revealing zero characters draws nothing.
    EXPECT_TRUE(inkAfterReveal(0).Empty());
    Bounds b = inkAfterReveal(1);
    EXPECT_LT(b.right, 16);
    EXPECT_LT(b.bottom, 16);
    b = inkAfterReveal(3);  // both squares and the break: still only the first line
    EXPECT_GE(b.right, 16);
    EXPECT_LT(b.bottom, 16);
    Fill(target, 0);
    plane.DrawRevealed(target, 0, 0, 4);  // the first line whole, the first square of the second
    std::set<Point> expected;
    for (const auto& point : Ink(plane))
        if (point.second < 16 || point.first < 16) expected.insert(point);
    EXPECT_EQ(Ink(target), expected);
    Fill(target, 0);
    // A count beyond the number of characters reveals everything, matching the rendered plane.
    plane.DrawRevealed(target, 0, 0, 99);
    EXPECT_EQ(Ink(target), Ink(plane));
}

TEST(MarkupPlaneDraw, ChangedTextSizeOrWidthRendersAgain) {
    CMarkupPlane plane;
    Rendered(plane, "<font size=7>x");
    EXPECT_EQ(plane.Height(), 48);
    // Size 7's 48 pixels scaled to a base of 8 gives 48 × 8 / 16 = 24.
    plane.SetFontSize(8);
    plane.Render();
    EXPECT_EQ(plane.Height(), 24);
    plane.SetWidth(100);
    plane.Render();
    EXPECT_EQ(plane.Width(), 100);
    // Printf formats the markup text; size 1's 9 pixels at base 8 gives 9 × 8 / 16 = 4.5, which
    // ends up as 4.
    plane.Printf("<font size=%d>%s", 1, "x");
    plane.Render();
    EXPECT_EQ(plane.Height(), 4);
    EXPECT_EQ(plane.GetText(), "<font size=1>x");
}

TEST_F(MarkupImages, ImageSitsInTheLineAndCountsAsACharacter) {
    CMarkupPlane plane;
    // A 16-pixel square, then the 4 × 4 sheet zoomed by its width and height attributes to 8 × 8.
    Rendered(plane, "■<img src=1 width=8 height=8>");
    EXPECT_EQ(plane.Height(), 16);
    EXPECT_EQ(At(plane, 16, 8), 0xFF0000u);  // zoomed to 8 x 8, bottom-aligned in the 16-pixel line
    EXPECT_EQ(At(plane, 23, 15), 0xFF0000u);
    // The pixels just above and just to the right of the zoomed image stay background.
    EXPECT_EQ(At(plane, 16, 7), 0u);
    EXPECT_EQ(At(plane, 24, 15), 0u);
    // The image is character 1, and its reveal ends at 16 + 8 = 24.
    ExpectRect(plane.RevealRect(1), 0, 0, 24, 16);
}

TEST_F(MarkupImages, ClipIsCorrectedToThePicture) {
    CMarkupPlane plane;
    // The clip is corrected to the 4 × 4 sheet: left −5 becomes 0 and right 100 becomes 4, leaving
    // rows 1 to 3, which is 4 × 2 = 8 red pixels and a plane 2 high.
    Rendered(plane, "<img src=1 clip=-5,1,100,3>");
    EXPECT_EQ(plane.Height(), 2);
    ExpectRect(plane.RevealRect(0), 0, 0, 4, 2);
    EXPECT_EQ(PixelsEqualTo(plane, 0xFF0000).size(), 8u);
}

TEST_F(MarkupImages, MissingImageIsSkipped) {
    CMarkupPlane plane;
    // Number 2 has no sheet, so the image takes no width but still counts as a character, making
    // three.
    Rendered(plane, "■<img src=2>■");
    EXPECT_EQ(plane.Document().charCount, 3);
    // The reveal through the missing image ends where the first square ended.
    ExpectRect(plane.RevealRect(1), 0, 0, 16, 16);
    ExpectRect(plane.RevealRect(2), 0, 0, 32, 16);
}

TEST_F(MarkupImages, HostileSizesStayBounded) {
    const char* texts[] = {
        "<font size=999999>x",  "<font size=-999999>x", "<img src=1 width=99999999 height=99999999>",
        "<img src=1 clip=3,3,1,1>", "<big><big><big><big><big><big>W", "<b><i><u><s>&amp;&",
    };
    // Huge and negative sizes, huge zooms, an inverted clip, nested big tags and trailing entities
    // must all keep the plane between 1 and kMaxExtent pixels high.
    for (const char* text : texts) {
        CMarkupPlane plane;
        Rendered(plane, text);
        EXPECT_LE(plane.Height(), CMarkupPlane::kMaxExtent) << text;
        EXPECT_GE(plane.Height(), 1) << text;
    }
    CMarkupPlane narrow;
    Rendered(narrow, "abc", 0);  // no room at all: the plane stays a single pixel
    EXPECT_EQ(narrow.Width(), 1);
    CSurface target;
    ASSERT_EQ(target.CreateSurface(8, 8), 0);
    // Revealing more characters than a one-pixel plane can show must still draw without failing.
    narrow.DrawRevealed(target, 0, 0, 2);
}

}  // namespace
