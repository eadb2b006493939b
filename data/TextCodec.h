#pragma once
#include <string>
#include <string_view>

// Texts on disk are code page 932; inside the program they are UTF-8.
// Neither direction fails: a byte that is no CP932 character becomes U+FFFD,
// a character CP932 cannot hold (or a malformed UTF-8 sequence) becomes '?'.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
