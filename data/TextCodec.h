#pragma once
#include <string>
#include <string_view>
#include <vector>

// Texts on disk are code page 932; inside the program they are UTF-8.
// Neither direction fails: a byte that is no CP932 character becomes U+FFFD,
// a character CP932 cannot hold (or a malformed UTF-8 sequence) becomes '?'.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// The first character of a UTF-8 text that code page 932 cannot hold, or
// an empty text when it holds them all. Characters it stores in another
// form (U+301C as 0x8160, read back as U+FF5E) count as held.
std::string FirstCharacterNotInCp932(std::string_view utf8);

// What a byte that is no CP932 character becomes: U+FFFD.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The bytes of the (possibly cut-off) UTF-8 sequence at text[position], at
// least 1: what one character that cannot be converted passes over.
size_t Utf8SequenceLength(std::string_view text, size_t position);

bool IsCp932LeadByte(unsigned char c);

// Length of the CP932 character at text[i]: 2 for a lead byte followed by
// a valid trail byte, else 1.
size_t Cp932CharLength(std::string_view text, size_t i);

// The forms a file name stored in CP932 may have on this file system: as
// UTF-8 first, then the stored bytes themselves when they differ. Bytes that
// are not CP932 text have only themselves as their form.
std::vector<std::string> StoredNameForms(std::string_view cp932);
// The bytes a file name (UTF-8) is stored as: code page 932 when that holds
// every character, else the UTF-8 itself, which StoredNameForms reads back.
std::string StoredNameBytes(std::string_view utf8);
