#pragma once
#include <string>
#include <string_view>

// The system's wide-character names on Windows, where the program keeps
// every text in UTF-8 (built on Windows only). Malformed input converts
// to U+FFFD, never to a shorter text.
std::wstring Utf16Of(std::string_view utf8);
std::string Utf8OfUtf16(std::wstring_view utf16);
