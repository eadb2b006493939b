/*
 * Builds, on first use, a table of 256 display names indexed by virtual-key code and answers
 * lookups from it. Fixed names come from kNamedCodes. Digits, keypad digits, letters and F1–F24
 * are formatted into strings the table owns. Every other code reads as "?".
 */
#include "common/KeyNames.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

struct NamedCode {
    int code;
    const char* name;
};

// The constructor indexes names_ with each code without checking it, so every code here must be
// below 256.
constexpr NamedCode kNamedCodes[] = {
    {0, "なし"},         {8, "BackSpace"},    {9, "Tab"},          {12, "Clear"},
    {13, "Enter"},       {16, "Shift"},       {17, "Control"},     {18, "Alt"},
    {19, "Pause"},       {20, "Caps Lock"},   {27, "Escape"},      {32, "Space"},
    {35, "End"},         {36, "Home"},        {37, "←"},           {38, "↑"},
    {39, "→"},           {40, "↓"},           {45, "Insert"},      {46, "Delete"},
    {91, "Windows(左)"}, {92, "Windows(右)"}, {93, "Menu"},        {106, "*"},
    {107, "+"},          {109, "-"},          {110, "."},          {111, "/"},
    {144, "NumLock"},    {145, "Scroll"},     {160, "Shift(左)"},  {161, "Shift(右)"},
    {162, "Control(左)"}, {163, "Control(右)"}, {164, "Menu(左)"}, {165, "Menu(右)"},
    // Every other key the game's keyboard gives a code: the punctuation keys
    // by their US-layout character, the Japanese keyboard's extra keys by
    // their own caption.
    {28, "変換"},        {29, "無変換"},      {33, "PageUp"},      {34, "PageDown"},
    {41, "Select"},      {43, "Execute"},     {44, "PrintScreen"}, {47, "Help"},
    {108, ",(テンキー)"}, {186, ";"},         {187, "="},          {188, ","},
    {189, "-"},          {190, "."},          {191, "/"},          {192, "`"},
    {219, "["},          {220, "\\"},        {221, "]"},          {222, "'"},
    {226, "\\(ろ)"},
};

class CKeyNameTable {
public:
    CKeyNameTable() {
        // The order matters: "?" everywhere first, then the fixed names, then the patterned names
        // over them.
        names_.fill("?");
        for (const NamedCode& named : kNamedCodes) {
            names_[named.code] = named.name;
        }
        for (int i = 0; i < 10; ++i) {
            NameFormatted(48 + i, "%c", '0' + i);
            // Codes 48–57 are the top-row digits and 96–105 the keypad digits. For example, 101
            // gives "5(テンキー)".
            NameFormatted(96 + i, "%c(テンキー)", '0' + i);
        }
        for (int i = 0; i < 26; ++i) {
            // Codes 65–90 give the letters "A" to "Z".
            NameFormatted(65 + i, "%c", 'A' + i);
        }
        for (int i = 0; i < 24; ++i) {
            // Codes 112–135 give "F1" to "F24". For example, 123 gives "F12".
            NameFormatted(112 + i, "F%d", i + 1);
        }
    }

    const char* Get(int32_t code) const {
        // Negative codes and codes of 256 or more give "?" without touching the array.
        return code >= 0 && code < kCodeCount ? names_[code] : "?";
    }

private:
    static constexpr int kCodeCount = 256;

    // The digit, letter and function keys are named by a pattern.
    void NameFormatted(int code, const char* format, int value) {
        char name[32];
        std::snprintf(name, sizeof name, format, value);
        owned_[code] = name;
        // The name is kept in owned_, so the pointer stored in names_ stays valid as long as the
        // table does. Each code is formatted only once, so the string is never changed after its
        // pointer is taken.
        names_[code] = owned_[code].c_str();
    }

    std::array<const char*, kCodeCount> names_;
    std::array<std::string, kCodeCount> owned_;
};

} // namespace

const char* GetVirtualKeyName(int32_t code) {
    // A function-local static, built on the first call and shared by every later one.
    static const CKeyNameTable table;
    return table.Get(code);
}
