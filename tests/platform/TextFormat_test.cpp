/*
 * Checks how CTextFormat measures text through GetSize and how it stores, limits and maps text and
 * faces. The expected sizes follow one rule: a 16-pixel default height and 20-pixel default line
 * step, one line step for each line but the last, the widest line for width, and a 3-pixel margin
 * added once. Further tests fix the byte limits on lines and on formatted text, the face index
 * table, and which installed FreeType family each face name resolves to.
 */
#include "platform/FontLibrary.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace {

// -1 shows which outputs GetSize left unwritten; the empty-text case expects 0 in both, so they
// are written even on failure.
struct Size {
    int width = -1;
    int height = -1;
    int result = -1;
};

Size Measure(const CTextFormat& format) {
    Size s;
    s.result = format.GetSize(&s.width, &s.height);
    return s;
}

Size Measure(const std::string& text) {
    CTextFormat format;
    format.SetText(text);
    return Measure(format);
}

std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

TEST(TextFormatMeasure, FullWidthLineIsItsCellsPlusMargins) {
    // The gothic face is fixed-pitch: a full-width character is one em.
    const Size s = Measure("ほぶんさん");
    EXPECT_EQ(s.result, 0);
    // 5 * 16 + 3 = 83: five one-em cells at the default height, plus the margin.
    EXPECT_EQ(s.width, 5 * 16 + 3);
    EXPECT_EQ(s.height, 16 + 3);
}

TEST(TextFormatMeasure, MarginIsAddedOncePerText) {
    const Size one = Measure("X");
    const Size two = Measure("XX");
    const int advance = two.width - one.width;
    EXPECT_GT(advance, 0);
    // A per-character margin would add 6 for two characters; one character measuring advance + 3
    // shows the margin is added once.
    EXPECT_EQ(one.width, advance + 3);
}

TEST(TextFormatMeasure, TwoLinesTakeTheLineStepThenTheLastLine) {
    const Size s = Measure("AB\nC");
    // Default line step 20, plus the last line's 16, plus the margin 3, gives 39.
    EXPECT_EQ(s.height, 20 + 16 + 3);
    EXPECT_EQ(s.width, Measure("AB").width);  // the widest line decides

    CTextFormat format;
    format.SetText("a\nb\n");
    format.SetLineStep(30);
    EXPECT_EQ(Measure(format).height, 30 + 30 + 16 + 3);  // a trailing break opens an empty last line
}

TEST(TextFormatMeasure, SetHeightAlsoSetsTheLineStep) {
    CTextFormat format;
    format.SetHeight(25);
    EXPECT_EQ(format.GetLineStep(), 25);
    format.SetText("あ\nい");
    const Size s = Measure(format);
    EXPECT_EQ(s.height, 25 + 25 + 3);
    // A full-width character is one em, so its width follows the height: 25 + 3.
    EXPECT_EQ(s.width, 25 + 3);
}

TEST(TextFormatMeasure, EmptyTextFails) {
    const Size s = Measure("");
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
}

TEST(TextFormatMeasure, ItalicWidensEachLineByAQuarterOfTheHeight) {
    CTextFormat format;
    format.SetHeight(32);
    format.SetText("abc\nde");
    const int upright = Measure(format).width;
    format.SetItalic(true);
    // A quarter of 32 is 8, added once for the whole text rather than once per line, even with two
    // lines.
    EXPECT_EQ(Measure(format).width, upright + 8);
}

TEST(TextFormatMeasure, BoldIsWider) {
    CTextFormat format;
    format.SetText("Hobun");
    const int regular = Measure(format).width;
    format.SetWeight(700);
    EXPECT_GT(Measure(format).width, regular);
    // 700 is the threshold: 699 measures as regular.
    format.SetWeight(699);
    EXPECT_EQ(Measure(format).width, regular);
}

TEST(TextFormatMeasure, LongLinesAreCutAtACharacterBoundary) {
    // A 300-byte line is cut to 255 bytes.
    EXPECT_EQ(Measure(Repeat("a", 300)).width, Measure(Repeat("a", 255)).width);
    // 'a' plus 84 three-byte characters is 253 bytes; the 85th would end past byte 255.
    EXPECT_EQ(Measure("a" + Repeat("あ", 100)).width, Measure("a" + Repeat("あ", 84)).width);
}

TEST(TextFormatText, FormattedTextIsLimitedTo511BytesWithoutCuttingACharacter) {
    CTextFormat format;
    format.SetTextF("%s", Repeat("x", 600).c_str());
    EXPECT_EQ(format.GetText(), Repeat("x", 511));
    format.SetTextF("%s", Repeat("あ", 200).c_str());
    // 170 three-byte characters make 510 bytes; the 171st would end at byte 513.
    EXPECT_EQ(format.GetText(), Repeat("あ", 170));
    format.SetTextInt(-42);
    EXPECT_EQ(format.GetText(), "-42");
    format.SetTextF("%03d/%s", 7, "ok");
    EXPECT_EQ(format.GetText(), "007/ok");
}

TEST(TextFormatFace, IndexTableAndUnknownIndexes) {
    const struct {
        int index;
        const char* face;
    } cases[] = {{0, "ＭＳ ゴシック"}, {1, "ＭＳ Ｐゴシック"}, {2, "ＭＳ 明朝"}, {3, "ＭＳ Ｐ明朝"}, {4, ""}, {-1, ""}};
    for (const auto& c : cases) {
        CTextFormat format;
        format.SetFaceIndex(c.index);
        EXPECT_EQ(format.GetFace(), c.face) << c.index;
    }
}

TEST(TextFormatFace, FaceNamesMapToTheInstalledFamilies) {
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"Arial", "IPAGothic"},           {"", "IPAGothic"},
    };
    for (const auto& c : cases) {
        // Unlisted and empty face names fall back to the same family as the face for index 0.
        FT_Face face = CFontLibrary::Instance().GetFace(FontFamilyForFace(c.face));
        ASSERT_NE(face, nullptr) << c.face;
        EXPECT_STREQ(face->family_name, c.family) << c.face;
    }
}

TEST(TextFormatFace, ProportionalFaceSetsNarrowLettersCloser) {
    CTextFormat fixed;
    fixed.SetText("iiii");
    // The copy keeps the text and changes only the face.
    CTextFormat proportional = fixed;
    proportional.SetFace("ＭＳ Ｐゴシック");
    EXPECT_LT(Measure(proportional).width, Measure(fixed).width);
}

}  // namespace
