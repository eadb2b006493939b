/*
 * Runs clsLineParser over tables of lines, each on a fresh parser after SetLine, checking the
 * returned code and the out-parameter. The cases show GetStr giving 0 for a quoted string after
 * spaces, tabs or commas, 1 at the end of the line, 2 for unquoted text and 3 for a missing
 * closing quote; GetNum gives 0 for an optional minus and digits, else 1. On any result but 0 the
 * seeded out-parameter is left as it was.
 */
#include "tools/config/model/clsLineParser.h"

#include <gtest/gtest.h>

namespace {

TEST(LineParser, GetStrResults)
{
    struct Case {
        const char* line;
        int result;
        const char* text; // after the call
    };
    const Case cases[] = {
        {"\"music.mid\" LOOP", 0, "music.mid"},
        {" ,\t\"\"", 0, ""},
        {"", 1, "kept"},
        {"  ,, ", 1, "kept"},
        {"music.mid", 2, "kept"},
        {"\"music.mid", 3, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clsLineParser parser;
        parser.SetLine(c.line);
        std::string text = "kept";
        EXPECT_EQ(parser.GetStr(text), c.result);
        EXPECT_EQ(text, c.text);
    }
}

TEST(LineParser, GetNumReadsSignedDigitsOnly)
{
    struct Case {
        const char* line;
        int result;
        int32_t number;
    };
    const Case cases[] = {
        {"42", 0, 42},           {", -17x", 0, -17},     {"4294967295", 0, -1}, // wraps as the game reads it
        {"-", 1, 99},            {"-x", 1, 99},          {"x1", 1, 99},
        {"", 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clsLineParser parser;
        parser.SetLine(c.line);
        int32_t number = 99;
        EXPECT_EQ(parser.GetNum(number), c.result);
        EXPECT_EQ(number, c.number);
    }
}

TEST(LineParser, IsMatchIgnoresCaseAndSkipsOneMoreCharacter)
{
    clsLineParser parser;
    parser.SetLine("  bgm=2 rest");
    EXPECT_FALSE(parser.IsMatch("BGMX"));
    EXPECT_TRUE(parser.IsMatch("BGM"));
    int32_t value = 0;
    EXPECT_EQ(parser.GetNum(value), 0); // '=' was the character skipped after the word
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(parser.IsMatch("REST"));
    EXPECT_FALSE(parser.IsMatch("")); // at the end of the line

    parser.SetLine("");
    EXPECT_FALSE(parser.IsMatch(""));
    parser.SetLine("BG");
    // A line shorter than the word does not match, even though the characters it has agree.
    EXPECT_FALSE(parser.IsMatch("BGM"));
}

} // namespace
