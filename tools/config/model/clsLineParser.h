#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Reads one line of the settings file or the music list word by word.
// Every reader first skips spaces, tabs and commas.
class clsLineParser {
public:
    void SetLine(std::string line);

    // True when the next characters equal the text, ignoring ASCII letter
    // case; the position then moves past the text and one more character.
    // False at the end of the line. A failed match moves only past the
    // separators, so one line can be tried against several texts.
    bool IsMatch(std::string_view text);
    // 0 and the number for digits or '-' and digits (wrapping at 32 bits, as
    // the game reads them); 1 otherwise, the number untouched.
    int GetNum(int32_t& number);
    // 0 and the text between this double quote and the next; 1 at the end of
    // the line, 2 no opening quote, 3 no closing quote. On failure the text
    // and the position are untouched.
    int GetStr(std::string& text);

private:
    void SkipSeparators();
    bool AtEnd() const { return position_ >= line_.size(); }

    std::string line_;
    size_t position_ = 0;
};
