#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The small scanner for the command line, the settings file and the BGM
// list: words separated by spaces, tabs and commas. Kept inline so that the
// sound library can read its list with it without linking the game.
class CLineScanner {
public:
    static constexpr size_t kMaxQuoted = 255;

    explicit CLineScanner(const char* text = nullptr) : cursor_(text) {}

    void Set(const char* text) { cursor_ = text; }

    void SkipBlanks() {
        if (cursor_ == nullptr) {
            return;
        }
        while (*cursor_ == ' ' || *cursor_ == '\t' || *cursor_ == ',') {
            ++cursor_;
        }
    }

    // True when the text at the cursor begins with the word, ignoring ASCII
    // letter case; the cursor then moves past the word.
    bool Match(const char* word) {
        if (cursor_ == nullptr) {
            return false;
        }
        SkipBlanks();
        const char* p = cursor_;
        for (; *word != '\0'; ++word, ++p) {
            if (*p == '\0' || LowerAscii(*p) != LowerAscii(*word)) {
                return false;
            }
        }
        cursor_ = p;
        return true;
    }

    // 0 read; 1 no number here (value untouched). A lone '-' reads as 0.
    // Numbers beyond 32 bits wrap, as printing them with %d never makes them.
    int GetNum(int32_t& value) {
        if (cursor_ == nullptr) {
            return 1;
        }
        SkipBlanks();
        const bool negative = *cursor_ == '-';
        if (!negative && !IsDigit(*cursor_)) {
            return 1;
        }
        if (negative) {
            ++cursor_;
        }
        uint32_t magnitude = 0;
        for (; IsDigit(*cursor_); ++cursor_) {
            magnitude = magnitude * 10u + static_cast<uint32_t>(*cursor_ - '0');
        }
        value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
        return 0;
    }

    // 0 read; 1 no text; 2 no opening quote; 3 no closing quote; 4 longer than
    // kMaxQuoted bytes. On failure the string is untouched; an unclosed quote
    // leaves the cursor where it was.
    int GetQuoted(std::string& out) {
        if (cursor_ == nullptr) {
            return 1;
        }
        SkipBlanks();
        if (*cursor_ != '"') {
            return 2;
        }
        const char* begin = cursor_ + 1;
        const char* end = begin;
        while (*end != '\0' && *end != '"') {
            ++end;
        }
        if (*end != '"') {
            return 3;
        }
        cursor_ = end + 1;
        if (static_cast<size_t>(end - begin) > kMaxQuoted) {
            return 4;
        }
        out.assign(begin, end);
        return 0;
    }

    // True when GetQuoted reads these bytes back unchanged once they are
    // written between double quotes on a line of their own.
    static bool CanQuote(std::string_view bytes) {
        return bytes.size() <= kMaxQuoted && bytes.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    const char* cursor_;
};
