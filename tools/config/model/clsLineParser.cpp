/*
 * A cursor over one line: SetLine resets the position to 0, and each reader skips spaces, tabs and
 * commas before trying to consume a word, a number or a quoted string. Readers advance position_
 * only on success past the separators, so failed attempts can be chained.
 */
#include "tools/config/model/clsLineParser.h"

#include <algorithm>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

void clsLineParser::SetLine(std::string line)
{
    line_ = std::move(line);
    position_ = 0;
}

void clsLineParser::SkipSeparators()
{
    while (!AtEnd() && (line_[position_] == ' ' || line_[position_] == '\t' || line_[position_] == ','))
        ++position_;
}

bool clsLineParser::IsMatch(std::string_view text)
{
    SkipSeparators();
    if (AtEnd() || line_.size() - position_ < text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(line_[position_ + i]) != LowerAscii(text[i]))
            return false;
    }
    // The extra character skipped is taken blindly: "LOOP x" leaves the position at "x", and
    // "BGMX" also matches "BGM" with the "X" skipped. The min keeps the position at the end when
    // the text ends the line.
    position_ = std::min(line_.size(), position_ + text.size() + 1);
    return true;
}

int clsLineParser::GetNum(int32_t& number)
{
    SkipSeparators();
    const bool negative = !AtEnd() && line_[position_] == '-';
    const size_t first = position_ + (negative ? 1 : 0);
    if (first >= line_.size() || !IsDigit(line_[first]))
        return 1;
    // Unsigned arithmetic makes overflow wrap modulo 2^32; "-5" gives 0u - 5, which casts back to
    // -5.
    uint32_t magnitude = 0;
    for (position_ = first; !AtEnd() && IsDigit(line_[position_]); ++position_)
        magnitude = magnitude * 10u + static_cast<uint32_t>(line_[position_] - '0');
    number = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    return 0;
}

int clsLineParser::GetStr(std::string& text)
{
    SkipSeparators();
    if (AtEnd())
        return 1;
    if (line_[position_] != '"')
        return 2;
    // No escapes: the first quote after the opening one ends the text, and the position moves just
    // past it.
    const size_t closing = line_.find('"', position_ + 1);
    if (closing == std::string::npos)
        return 3;
    text = line_.substr(position_ + 1, closing - position_ - 1);
    position_ = closing + 1;
    return 0;
}
