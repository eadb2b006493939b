#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

// Reads the code point starting at text[pos] and moves pos past it. A byte
// that does not start a well-formed sequence is read alone as U+FFFD, so a
// reader always makes progress and never runs past the end.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// The longest prefix of at most maxBytes bytes that does not end inside a
// code point, also when the text itself was cut short.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

void AppendUtf8(std::string& out, char32_t codePoint);

// A printf text of at most 511 bytes, cut at a code point boundary; empty
// when the format fails.
std::string FormatUtf8(const char* format, va_list args);
