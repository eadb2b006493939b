/*
 * Tests ParseColor and ParseMarkup, which turn a small HTML-like markup into a MarkupDocument. The
 * document holds runs, each a stretch of text, a line break or an image, and each carries its own
 * font state: size, colour as a packed value, bold, italic, underline and strike-out. It also
 * holds the plain text with tags removed and entities decoded, a character count, and the
 * alignment set by div tags. Font tags push and pop a state stack whose default is size 3 and
 * white. The malformed cases expect a document back, whatever the input.
 */
#include "platform/MarkupColor.h"
#include "platform/MarkupParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Colours are packed with red in the lowest byte, the reverse of #rrggbb, so pure red is 0x0000FF.
constexpr uint32_t kRedBgr = 0x0000FF;
constexpr uint32_t kWhiteBgr = 0xFFFFFF;

TEST(MarkupColor, Forms) {
    // The form #rgb doubles each digit (#0f8 → 00 ff 88 → 0x88FF00), #rrggbb reverses the byte
    // order (#123456 → 0x563412), the four-digit, bare # and 0x forms fail, and names match
    // regardless of case.
    const struct {
        const char* text;
        bool ok;
        uint32_t bgr;
    } cases[] = {
        {"#f00", true, kRedBgr},        {"#ff0000", true, kRedBgr},     {"Red", true, kRedBgr},
        {"RED", true, kRedBgr},         {"#0f8", true, 0x88FF00},       {"#123456", true, 0x563412},
        {"#zz0000", true, 0x000000},    {"#1234", false, 0},            {"#", false, 0},
        {"", false, 0},                 {"0xff0000", false, 0},         {"AliceBlue", true, 0xFFF8F0},
        {"yellowgreen", true, 0x32CD9A}, {"gray", true, 0x808080},      {"lightgrey", true, 0xD3D3D3},
        {"darkslategray", true, 0x4F4F2F}, {"grey", false, 0},         {"lightgray", false, 0},
        {"darkgrey", false, 0},         {"greenyellow", true, 0x2FFFAD}, {"redx", false, 0},
    };
    for (const auto& c : cases) {
        // bgr starts at a value no case expects, and it is compared only when parsing succeeds.
        uint32_t bgr = 0xDEADBEEF;
        EXPECT_EQ(ParseColor(c.text, &bgr), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(bgr, c.bgr) << c.text;
        }
    }
}

TEST(MarkupParse, PlainTextIsOneDefaultRun) {
    // The trailing CR LF is dropped from both the text and the count, leaving five characters.
    const MarkupDocument doc = ParseMarkup("Pause\r\n");
    ASSERT_EQ(doc.runs.size(), 1u);
    EXPECT_EQ(doc.runs[0].text, "Pause");
    EXPECT_EQ(doc.runs[0].size, 3);
    EXPECT_EQ(doc.runs[0].color, kWhiteBgr);
    EXPECT_EQ(doc.charCount, 5);
    EXPECT_EQ(doc.plainText, "Pause");
}

TEST(MarkupParse, TrailingBreakCarriesTheFontStateItWasWrittenIn) {
    // The break comes after the font tag, so it records size 3 − 1 = 2 and red; charCount is the
    // eleven characters plus one for the break.
    const MarkupDocument doc = ParseMarkup("All Clear!!<font color=red size=-1><br>");
    ASSERT_EQ(doc.runs.size(), 2u);
    EXPECT_EQ(doc.runs[0].text, "All Clear!!");
    EXPECT_EQ(doc.runs[0].size, 3);
    EXPECT_EQ(doc.runs[0].color, kWhiteBgr);
    EXPECT_TRUE(doc.runs[1].lineBreak);
    EXPECT_EQ(doc.runs[1].size, 2);
    EXPECT_EQ(doc.runs[1].color, kRedBgr);
    EXPECT_EQ(doc.charCount, 12);

    // Text after the break stays in the font state that is still open.
    const MarkupDocument more = ParseMarkup("All Clear!!<font color=red size=-1><br>Thanks");
    ASSERT_EQ(more.runs.size(), 3u);
    EXPECT_EQ(more.runs[2].text, "Thanks");
    EXPECT_EQ(more.runs[2].color, kRedBgr);
    EXPECT_EQ(more.runs[2].size, 2);
}

TEST(MarkupParse, ThreeWaysOfWritingRedAgree) {
    // Unquoted, double-quoted and single-quoted attribute values all parse to the same colour.
    for (const char* source : {"<font color=#f00>x", "<font color=\"#ff0000\">x", "<font color='Red'>x"}) {
        const MarkupDocument doc = ParseMarkup(source);
        ASSERT_EQ(doc.runs.size(), 1u) << source;
        EXPECT_EQ(doc.runs[0].color, kRedBgr) << source;
    }
    EXPECT_EQ(ParseMarkup("<font color=#12>x").runs[0].color, kWhiteBgr);  // not a colour: unchanged
}

TEST(MarkupParse, UnknownTagVanishesWithoutSplittingTheRun) {
    // An unknown tag, with or without attributes, is dropped and the text around it stays one run;
    // <br/> is not taken as a break, and <> counts as an empty tag.
    for (const char* source : {"ab<p>cd", "ab<P class=\"x\">cd", "ab<br/>cd", "ab<>cd"}) {
        const MarkupDocument doc = ParseMarkup(source);
        ASSERT_EQ(doc.runs.size(), 1u) << source;
        EXPECT_EQ(doc.runs[0].text, "abcd") << source;
    }
}

TEST(MarkupParse, StyleTagsSwitchFlagsAndSizes) {
    // Tag names match regardless of case; big and small move the size from 3 to 4 and 2, and each
    // closing tag restores the earlier state, so the last run is plain size 3 again.
    const MarkupDocument doc = ParseMarkup("<B>b</b><i>i</I><u>u</u><s>s</s><big>g</big><small>m</small>n");
    ASSERT_EQ(doc.runs.size(), 7u);
    EXPECT_TRUE(doc.runs[0].bold);
    EXPECT_TRUE(doc.runs[1].italic && !doc.runs[1].bold);
    EXPECT_TRUE(doc.runs[2].underline && !doc.runs[2].italic);
    EXPECT_TRUE(doc.runs[3].strikeOut && !doc.runs[3].underline);
    EXPECT_EQ(doc.runs[4].size, 4);
    EXPECT_EQ(doc.runs[5].size, 2);
    EXPECT_EQ(doc.runs[6].size, 3);
    EXPECT_FALSE(doc.runs[6].strikeOut);
}

TEST(MarkupParse, FontSizesAddSubtractOrSet) {
    const struct {
        const char* source;
        int size;
    } cases[] = {{"<font size=+2>x", 5}, {"<font size=-1>x", 2}, {"<font size=6>x", 6},
                 {"<font size=\"+10\">x", 13}, {"<font size=abc>x", 0}, {"<font size=-99999999999>x", -999997}};
    // A signed value adds to the default 3 and an unsigned one sets the size: +2 gives 5, "+10"
    // gives 13, and an unreadable value gives 0. The huge negative value is limited to −1000000
    // before the addition, so it ends at −1000000 + 3 = −999997.
    for (const auto& c : cases) EXPECT_EQ(ParseMarkup(c.source).runs.at(0).size, c.size) << c.source;
}

TEST(MarkupParse, FontStatesNestAndAnUnmatchedCloseResetsToDefault) {
    // Each <font> pushes the current state and each </font> pops it, so c returns to red and d to
    // the default white.
    const MarkupDocument doc =
        ParseMarkup("<font color=red>a<font color=blue size=5>b</font>c</font>d<b><font>e</font></font>f");
    ASSERT_EQ(doc.runs.size(), 6u);
    EXPECT_EQ(doc.runs[0].color, kRedBgr);
    // This is blue in the packed form, since blue sits in the high byte.
    EXPECT_EQ(doc.runs[1].color, 0xFF0000u);
    EXPECT_EQ(doc.runs[1].size, 5);
    EXPECT_EQ(doc.runs[2].color, kRedBgr);
    EXPECT_EQ(doc.runs[2].size, 3);
    EXPECT_EQ(doc.runs[3].color, kWhiteBgr);
    EXPECT_TRUE(doc.runs[4].bold);
    EXPECT_FALSE(doc.runs[5].bold);  // the extra </font> found an empty stack
}

TEST(MarkupParse, Entities) {
    // Entity names match regardless of case and may lack the semicolon (&amp, &gt&lt), while
    // unknown names, a one-letter name, &ltx; and a lone or empty & stay literal. No entity opens
    // a tag, so each case is one run that is not bold, and charCount equals the decoded length.
    const struct {
        const char* source;
        const char* plain;
    } cases[] = {
        {"&lt;b&gt;", "<b>"},   {"&foo;", "&foo;"},      {"&AMP;x", "&x"},     {"&amp", "&"},
        {"&quot;&apos;", "\"'"}, {"a&nbsp;b", "a b"},    {"&a;", "&a;"},       {"&ltx;", "&ltx;"},
        {"&gt&lt", "><"},       {"&", "&"},               {"x&;", "x&;"},
    };
    for (const auto& c : cases) {
        const MarkupDocument doc = ParseMarkup(c.source);
        EXPECT_EQ(doc.plainText, c.plain) << c.source;
        ASSERT_EQ(doc.runs.size(), 1u) << c.source;
        EXPECT_FALSE(doc.runs[0].bold) << c.source;
        EXPECT_EQ(doc.charCount, static_cast<int>(std::string(c.plain).size())) << c.source;
    }
}

TEST(MarkupParse, BreaksAndImagesCountOneCharacterEach) {
    // Each break and each image adds one to charCount, and </div> adds a break, so three
    // characters, two breaks and one image make 6; none of the three non-text items shows up in
    // plainText.
    const MarkupDocument doc = ParseMarkup("あ<br>い<img src=3 clip=1,2,30,40 width=10>う</div>");
    EXPECT_EQ(doc.charCount, 6);
    EXPECT_EQ(doc.plainText, "あいう");
    ASSERT_EQ(doc.runs.size(), 6u);
    EXPECT_TRUE(doc.runs[1].lineBreak);
    const MarkupRun& image = doc.runs[3];
    EXPECT_TRUE(image.image);
    // The image run keeps its src value as its text.
    EXPECT_EQ(image.text, "3");
    EXPECT_EQ(image.clip.left, 1);
    EXPECT_EQ(image.clip.bottom, 40);
    EXPECT_EQ(image.width, 10);
    // A size that is not given stays −1.
    EXPECT_EQ(image.height, -1);
    EXPECT_FALSE(doc.runs[4].image);
    EXPECT_TRUE(doc.runs[5].lineBreak);  // </div> breaks the line
}

TEST(MarkupParse, ImageClipStopsAtTheFirstUnreadableNumber) {
    // The clip reads left, top, right, bottom; parsing stops at x, so only left is set and the
    // rest keep −1.
    const HzRect clip = ParseMarkup("<img src='5' clip=\"4,x,6,7\">").runs.at(0).clip;
    EXPECT_EQ(clip.left, 4);
    EXPECT_EQ(clip.top, -1);
    EXPECT_EQ(clip.right, -1);
    EXPECT_EQ(clip.bottom, -1);
}

TEST(MarkupParse, DivAlignments) {
    const struct {
        const char* source;
        int align, valign;
    } cases[] = {{"<div align=center>x", kAlignCenter, kVAlignBottom},
                 {"x<DIV ALIGN=\"Right\" valign=top>", kAlignRight, kVAlignTop},
                 {"<div valign=middle align=bogus>x", kAlignLeft, kVAlignMiddle},
                 {"<font align=center>x", kAlignLeft, kVAlignBottom}};
    for (const auto& c : cases) {
        const MarkupDocument doc = ParseMarkup(c.source);
        // Alignment is read only from div tags, with names and values matched regardless of case,
        // wherever the div stands in the text; an unknown value gives left, and the defaults are
        // left and bottom.
        EXPECT_EQ(doc.align, c.align) << c.source;
        EXPECT_EQ(doc.valign, c.valign) << c.source;
    }
}

TEST(MarkupParse, MalformedMarkupEndsHarmlessly) {
    // In these cases an unfinished tag at the end is dropped, a trailing & is kept as text, and in
    // <<>> the tag ends at the first >, leaving the second > as text. Each invalid UTF-8 byte
    // becomes U+FFFD, and an embedded NUL ends the input.
    const struct {
        std::string source;
        std::string plain;
        int count;
    } cases[] = {
        {"abc<", "abc", 3},
        {"abc&", "abc&", 4},
        {"<b", "", 0},
        {"x<font color=\"red", "x", 1},
        {"x<img src=", "x", 2},
        {"<<>>", ">", 1},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b", 3},      // a stray byte reads as one replacement character
        {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD", 2}, // a cut character never joins its neighbour
        {std::string("ab\0cd", 5), "ab", 2},
    };
    for (const auto& c : cases) {
        const MarkupDocument doc = ParseMarkup(c.source);
        EXPECT_EQ(doc.plainText, c.plain) << c.source;
        EXPECT_EQ(doc.charCount, c.count) << c.source;
    }
    // Input with no text yields no runs at all, not one empty run.
    EXPECT_TRUE(ParseMarkup("<b").runs.empty());
    EXPECT_TRUE(ParseMarkup("x<b").runs.at(0).text == "x");
}

}  // namespace
