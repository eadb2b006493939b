/*
 * Byte classification for code page 932 and UTF-8, a per-character check of what code page 932
 * cannot hold, and the choice of bytes a file name is stored as. All of it is built on the two
 * conversion functions.
 */
#include "data/TextCodec.h"

namespace {

bool IsCp932TrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

} // namespace

bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

size_t Utf8SequenceLength(std::string_view text, size_t position) {
    unsigned char lead = static_cast<unsigned char>(text[position]);
    // The lead byte sets the expected length: 0xE3 gives 3 and 0xC3 gives 2. A continuation byte
    // (0x80–0xBF) gives 1, and so does 0xF8 or above, which the next line resets.
    size_t expected = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (lead >= 0xF8)
        expected = 1;
    size_t length = 1;
    // Counting stops at the end of the text or at the first byte that is not 10xxxxxx. A cut-off
    // "\xE3\x81" at the end therefore has length 2.
    while (length < expected && position + length < text.size() &&
           (static_cast<unsigned char>(text[position + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

std::string FirstCharacterNotInCp932(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = Utf8SequenceLength(utf8, i);
        const std::string_view character = utf8.substr(i, length);
        // A literal '?' converts to '?' as well, so it is excluded here. Otherwise it would be
        // taken for a character code page 932 cannot hold.
        if (character != "?" && Utf8ToCp932(character) == "?") return std::string(character);
        i += length;
    }
    return {};
}

size_t Cp932CharLength(std::string_view text, size_t i) {
    if (i + 1 < text.size() && IsCp932LeadByte(static_cast<unsigned char>(text[i])) &&
        IsCp932TrailByte(static_cast<unsigned char>(text[i + 1])))
        return 2;
    return 1;
}

std::vector<std::string> StoredNameForms(std::string_view cp932) {
    std::string utf8 = Cp932ToUtf8(cp932);
    // Bytes that are not code page 932 text name no file in that reading, and
    // a replacement character would be saved as other bytes than were read.
    if (utf8.find(kReplacementCharacter) != std::string::npos)
        return {std::string(cp932)};
    std::vector<std::string> forms{std::move(utf8)};
    // Pure ASCII reads back unchanged, so it yields a single form with no duplicate.
    if (forms.front() != cp932)
        forms.emplace_back(cp932);
    return forms;
}

std::string StoredNameBytes(std::string_view utf8) {
    std::string cp932 = Utf8ToCp932(utf8);
    // The code page 932 bytes are kept only if they read back to the same UTF-8. A character that
    // became '?' fails that test, and the name stays UTF-8.
    return Cp932ToUtf8(cp932) == utf8 ? cp932 : std::string(utf8);
}
