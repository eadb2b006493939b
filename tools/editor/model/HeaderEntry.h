#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One entry of the collection header: a text or a number with a range.
struct HeaderEntry {
    enum class Type { kText, kByte, kInt16 };

    uint32_t key = 0;
    std::string keyText;
    std::string name;
    std::string description;
    Type type = Type::kText;
    int defaultValue = 0;
    int min = 0;
    int max = 0;
    size_t maxBytes = 0; // stored length limit of a text, in code page 932 bytes
    std::string text;    // UTF-8
    int number = 0;

    bool HasRange() const { return type != Type::kText; }
    bool IsDefault() const { return type == Type::kText ? text.empty() : number == defaultValue; }
    void Reset() {
        text.clear();
        number = defaultValue;
    }
    std::string Value() const { return type == Type::kText ? text : std::to_string(number); }
    // The chunk bytes as stored.
    std::vector<uint8_t> Bytes() const;
    // From a stored chunk: text as it is, a number from its first 1 or 2 bytes.
    void Load(const uint8_t* data, uint32_t size);
};

// What setting a header entry or a title came to.
enum class TextResult {
    kStored,
    kUnchanged,   // out of range, or not a number for a number entry
    kUnknownKey,
    kNotCp932,    // holds a character code page 932 cannot store
    kTooLong,     // more bytes than the game reads
};

// Checks a UTF-8 text against code page 932 and a byte limit.
TextResult CheckStoredText(const std::string& utf8, size_t maxBytes);
// The text as it reads back from the file (U+301C comes back as U+FF5E).
std::string StoredTextForm(const std::string& utf8);
// The message for a refused text, naming the character code page 932
// cannot hold; empty for kStored and kUnchanged.
std::string TextResultMessage(TextResult result, size_t maxBytes, const std::string& utf8);

std::vector<HeaderEntry> MakeHeaderEntries();
