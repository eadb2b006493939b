/*
 * Tests CLineScanner, which reads one line of text front to back: Match consumes a leading
 * keyword, GetQuoted a double-quoted name and GetNum a signed decimal, and each first skips
 * spaces, tabs and commas. A failed Match leaves the position where it was, so callers can try
 * word after word. GetQuoted and GetNum return 0 on success and a non-zero code that tells the
 * failures apart. CanQuote says in advance whether a name would read back through GetQuoted.
 */
#include "common/LineScanner.h"

#include <gtest/gtest.h>

namespace {

TEST(LineScanner, MatchIgnoresCaseAndBlanksAndAcceptsLongerWords) {
    struct Case {
        const char* text;
        const char* word;
        bool matches;
        // A non-empty restAfter checks that a successful Match consumed exactly the word's length,
        // so the quoted name comes next.
        const char* restAfter; // what a following GetQuoted sees, "" for nothing checked
    };
    const Case cases[] = {
        {"TEST \"a\"", "TEST", true, "a"},
        {"test \"a\"", "TEST", true, "a"},
        {" \t,,Test,\"a\"", "TEST", true, "a"},
        {"TESTING\"a\"", "TEST", true, ""}, // only the word's length is compared
        {"TES", "TEST", false, ""},
        {"", "TEST", false, ""},
        {"REPLAY \"a\"", "TEST", false, ""},
        {"\xe3\x81\x82", "\xe3\x81\x82", true, ""}, // non-ASCII bytes compare exactly
    };
    for (const Case& c : cases) {
        CLineScanner scanner(c.text);
        EXPECT_EQ(scanner.Match(c.word), c.matches) << c.text;
        // Cases with an empty restAfter check only the match result, which includes every failed
        // match and the byte-exact case with nothing after the word.
        if (*c.restAfter != '\0') {
            std::string name;
            EXPECT_EQ(scanner.GetQuoted(name), 0) << c.text;
            EXPECT_EQ(name, c.restAfter) << c.text;
        }
    }
}

TEST(LineScanner, FailedMatchLeavesTheTextForTheNextWord) {
    CLineScanner scanner("  RECORD \"demo\"");
    EXPECT_FALSE(scanner.Match("REPLAY"));
    // "RECORDS" fails because its seventh compared character meets the blank after RECORD, and the
    // position stays at the start for the next try.
    EXPECT_FALSE(scanner.Match("RECORDS"));
    EXPECT_TRUE(scanner.Match("record"));
    std::string name;
    EXPECT_EQ(scanner.GetQuoted(name), 0);
    EXPECT_EQ(name, "demo");
}

TEST(LineScanner, GetNumReadsSignedDecimals) {
    struct Case {
        const char* text;
        int result;
        int32_t value; // expected value; 77 is the untouched starting value
    };
    const Case cases[] = {
        {"3", 0, 3},
        {" ,\t-42x", 0, -42},
        {"-", 0, 0},
        {"-x", 0, 0},
        {"2147483647", 0, 2147483647},
        {"-2147483648", 0, INT32_MIN},
        {"4294967297", 0, 1}, // wraps like 32-bit arithmetic, never traps
        {"99999999999999999999999", 0, static_cast<int32_t>(4135583743u)}, // the value mod 2^32
        {"x3", 1, 77},
        {"", 1, 77},
        {"+3", 1, 77},
    };
    // A lone minus sign, even one followed by a non-digit, reads as 0 and succeeds, while a
    // leading plus sign fails. 4294967297 is 2^32 + 1, so it wraps to 1.
    for (const Case& c : cases) {
        CLineScanner scanner(c.text);
        // Starting at 77 shows that a failed read leaves the output unchanged.
        int32_t value = 77;
        EXPECT_EQ(scanner.GetNum(value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(LineScanner, GetQuotedResults) {
    // 255 bytes is the longest name accepted. The codes are 2 for no opening quote, 3 for no
    // closing quote and 4 for a name over 255 bytes, with the output left as it was.
    const std::string longest(255, 'n');
    const std::string tooLong(256, 'n');
    struct Case {
        std::string text;
        int result;
        std::string name; // "untouched" when the output keeps its old value
    };
    const Case cases[] = {
        {"\"stage one\" 3", 0, "stage one"},
        {" , \"\"", 0, ""},
        {"\"" + longest + "\"", 0, longest},
        {"\"" + tooLong + "\"", 4, "untouched"},
        {"stage", 2, "untouched"},
        {"", 2, "untouched"},
        {"\"open ended", 3, "untouched"},
    };
    for (const Case& c : cases) {
        CLineScanner scanner(c.text.c_str());
        std::string name = "untouched";
        EXPECT_EQ(scanner.GetQuoted(name), c.result) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
}

TEST(LineScanner, TooLongQuoteIsSkippedWhole) {
    const std::string text = "\"" + std::string(300, 'n') + "\" 5";
    CLineScanner scanner(text.c_str());
    std::string name;
    // Even after code 4, the scanner has moved past the closing quote, so the 5 behind it still
    // reads.
    EXPECT_EQ(scanner.GetQuoted(name), 4);
    int32_t value = 0;
    EXPECT_EQ(scanner.GetNum(value), 0);
    EXPECT_EQ(value, 5);
}

// With no text, GetQuoted returns 1 rather than the 2 it gives for text without a quote, and Match
// fails even for an empty word.
TEST(LineScanner, NoTextFailsEveryRead) {
    CLineScanner scanner;
    scanner.SkipBlanks();
    EXPECT_FALSE(scanner.Match(""));
    int32_t value = 9;
    EXPECT_EQ(scanner.GetNum(value), 1);
    EXPECT_EQ(value, 9);
    std::string name;
    EXPECT_EQ(scanner.GetQuoted(name), 1);
}

TEST(LineScanner, CommandLineInTheEditorsForm) {
    CLineScanner scanner("test \"my stages\" 3 visiblehit");
    std::string name;
    int32_t stage = 0;
    ASSERT_TRUE(scanner.Match("TEST"));
    ASSERT_EQ(scanner.GetQuoted(name), 0);
    ASSERT_EQ(scanner.GetNum(stage), 0);
    // The keyword after the number still matches case-free, so flags can follow the fields in a
    // command line.
    EXPECT_TRUE(scanner.Match("VISIBLEHIT"));
    EXPECT_EQ(name, "my stages");
    EXPECT_EQ(stage, 3);
}

// CanQuote accepts exactly what GetQuoted reads back: at most 255 bytes, and no double quote,
// line-break bytes or NUL byte.
TEST(LineScanner, CanQuoteOnlyWhatReadsBack) {
    EXPECT_TRUE(CLineScanner::CanQuote("C:/games/stage 1.hzs"));
    EXPECT_TRUE(CLineScanner::CanQuote(std::string(255, 'a')));
    EXPECT_FALSE(CLineScanner::CanQuote(std::string(256, 'a')));
    EXPECT_FALSE(CLineScanner::CanQuote("a\"b"));
    EXPECT_FALSE(CLineScanner::CanQuote("a\r\nb"));
    EXPECT_FALSE(CLineScanner::CanQuote(std::string("a\0b", 3)));
}

} // namespace
