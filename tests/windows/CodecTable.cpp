// Prints what the code page 932 conversion makes of every one- and two-byte
// sequence and of every character of the Basic Multilingual Plane, one line
// each, so the Windows build's tables can be compared with the Linux build's.
#include <cstdio>
#include <string>

#include "data/TextCodec.h"

namespace {

std::string Hex(const std::string& bytes) {
    std::string text;
    char digits[4];
    for (const unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", c);
        text += digits;
    }
    return text;
}

std::string Utf8Of(unsigned code) {
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

void Decode(const std::string& bytes) {
    std::printf("D %s %s\n", Hex(bytes).c_str(), Hex(Cp932ToUtf8(bytes)).c_str());
}

} // namespace

int main() {
    for (int b = 0; b < 256; ++b)
        Decode(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x00; trail <= 0xFF; ++trail)
            Decode({static_cast<char>(lead), static_cast<char>(trail)});
    }
    for (unsigned code = 1; code < 0x10000; ++code) {
        if (code < 0xD800 || code >= 0xE000)
            std::printf("E %04X %s\n", code, Hex(Utf8ToCp932(Utf8Of(code))).c_str());
    }
    // Malformed UTF-8: a cut sequence, a stray continuation byte, an overlong
    // form, an encoded surrogate, a character beyond the plane.
    for (const char* text : {"\xE3\x81", "a\x80z", "\xC0\xAF", "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xF8\x88"})
        std::printf("M %s %s\n", Hex(text).c_str(), Hex(Utf8ToCp932(text)).c_str());
    return 0;
}
