#include "data/TextCodec.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

// Windows' own code page 932 tables, made to give the same bytes as the
// Linux build's: a text file written on one system reads the same on the
// other, and a stored name finds the same file.

namespace {

constexpr UINT kCp932 = 932;

// Characters the Linux conversion stores in another form (one way only).
struct ExtraEncoding {
    wchar_t character;
    const char* bytes;
};
constexpr ExtraEncoding kExtraEncodings[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},     {0x00AC, "\x81\xCA"}, {0x2014, "\x81\x5C"},
    {0x2016, "\x81\x61"}, {0x203E, "\x7E"},     {0x2212, "\x81\x7C"}, {0x301C, "\x81\x60"},
};

// Windows maps these lone bytes to U+0080 and private-use characters; they
// are no characters of the code page.
bool IsUnassignedSingleByte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

bool IsUnassignedCharacter(wchar_t c) { return c == 0x0080 || (c >= 0xF8F0 && c <= 0xF8F3); }

void AppendUtf8(const wchar_t* wide, int count, std::string& out) {
    char buffer[16];
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, count, buffer, sizeof buffer, nullptr, nullptr);
    out.append(buffer, static_cast<size_t>(std::max(length, 0)));
}

// The character at text[i] in UTF-8, or false when it is none; length is
// how many bytes it takes.
bool DecodeCharacter(std::string_view text, size_t i, std::string& out, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = IsCp932LeadByte(lead) && i + 1 < text.size() ? 2 : 1;
    if (length == 1 && IsUnassignedSingleByte(lead))
        return false;
    wchar_t wide[2];
    const int count = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, text.data() + i, static_cast<int>(length), wide,
                                          static_cast<int>(std::size(wide)));
    if (count != 1)
        return false;
    AppendUtf8(wide, count, out);
    return true;
}

// The UTF-16 of one UTF-8 sequence; false when it is malformed.
bool WideOf(std::string_view sequence, wchar_t (&wide)[2], int& count) {
    count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, sequence.data(), static_cast<int>(sequence.size()), wide,
                                2);
    return count > 0;
}

bool EncodeCharacter(std::string_view sequence, std::string& out) {
    wchar_t wide[2];
    int count = 0;
    if (!WideOf(sequence, wide, count) || count != 1 || IsUnassignedCharacter(wide[0]))
        return false;
    for (const ExtraEncoding& extra : kExtraEncodings) {
        if (extra.character == wide[0]) {
            out += extra.bytes;
            return true;
        }
    }
    char bytes[4];
    BOOL usedDefault = FALSE;
    const int length =
        WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide, 1, bytes, sizeof bytes, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return false;
    out.append(bytes, static_cast<size_t>(length));
    return true;
}

} // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size());
    for (size_t i = 0; i < cp932.size();) {
        size_t length = 1;
        if (DecodeCharacter(cp932, i, out, length)) {
            i += length;
        } else {
            out += kReplacementCharacter;
            ++i;
        }
    }
    return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = Utf8SequenceLength(utf8, i);
        if (!EncodeCharacter(utf8.substr(i, length), out))
            out += '?';
        i += length;
    }
    return out;
}
