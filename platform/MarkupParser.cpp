/*
 * Turns a message in a small HTML-like tag language into a MarkupDocument: runs of text, images or
 * line breaks, each with the font state in force, plus the plain text, a character count and block
 * alignment. Parser walks the source once by byte position, and text and decoded entities
 * accumulate in pending_. A recognised tag first moves any pending text into the current run and
 * begins a fresh run copying its font state, then reads its attributes and applies its effect to
 * that run. font pushes a copy of the current run onto fontStack_, and /font restores it. Nothing
 * after the first NUL byte is read.
 */
#include "platform/MarkupParser.h"

#include "platform/MarkupColor.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <optional>

namespace {

enum TagCode {
    kBoldOn, kBoldOff, kBigger, kLineBreak, kDiv, kFontPush, kFontPop, kItalicOn, kItalicOff,
    kImage, kStrikeOn, kStrikeOff, kSmaller, kUnderlineOn, kUnderlineOff, kUnknown
};

struct TagName {
    const char* name;
    TagCode code;
};

// Closing big maps to kSmaller and closing small to kBigger, so each closer undoes its opener by
// one size step instead of restoring a saved size. /div acts as a line break.
constexpr TagName kTags[] = {
    {"b", kBoldOn},        {"/b", kBoldOff},     {"big", kBigger},     {"/big", kSmaller},
    {"small", kSmaller},   {"/small", kBigger},  {"br", kLineBreak},   {"/div", kLineBreak},
    {"div", kDiv},         {"font", kFontPush},  {"/font", kFontPop},  {"i", kItalicOn},
    {"/i", kItalicOff},    {"img", kImage},      {"s", kStrikeOn},     {"/s", kStrikeOff},
    {"u", kUnderlineOn},   {"/u", kUnderlineOff},
};

struct Entity {
    const char* name;
    char replacement;
};

// Only these six names are recognised; nbsp becomes a plain space.
constexpr Entity kEntities[] = {{"amp", '&'}, {"lt", '<'},   {"gt", '>'},
                                {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};

// Sizes and numbers from a message stay far from overflow.
constexpr int kNumberLimit = 1000000;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Equal length and equal after ASCII lower-casing. Bytes outside A–Z compare exactly.
bool EqualsFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return MarkupLower(x) == MarkupLower(y); });
}

// A tag matches only as a whole name, so "bold" or "b/" is kUnknown.
TagCode FindTag(std::string_view name) {
    for (const TagName& tag : kTags)
        if (EqualsFolded(name, tag.name)) return tag.code;
    return kUnknown;
}

// Reads an optional sign and decimal digits like atoi; *read tells whether a digit was seen.
int ReadInt(std::string_view text, size_t& pos, bool* read = nullptr) {
    bool negative = false;
    // A sign with no digits after it is consumed and yields 0, with *read false.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long value = 0;
    bool any = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        // Each step caps at kNumberLimit, so "99999999999" reads as 1000000 and "-99999999999" as
        // -1000000.
        value = std::min<long>(value * 10 + (text[pos] - '0'), kNumberLimit);
        any = true;
    }
    if (read) *read = any;
    return static_cast<int>(negative ? -value : value);
}

// Leading spaces are skipped and trailing text is ignored: " 12px" gives 12, "px" gives 0.
int ToInt(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    return ReadInt(text, pos);
}

int ClampSize(long size) { return static_cast<int>(std::clamp<long>(size, -kNumberLimit, kNumberLimit)); }

// "left,top,right,bottom"; like a scanf pattern, stops at the first number it cannot read.
void ReadClip(std::string_view text, HzRect& clip) {
    // Parts that are not reached keep their previous values, which are -1 for an img.
    int* parts[] = {&clip.left, &clip.top, &clip.right, &clip.bottom};
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        bool read = false;
        const int value = ReadInt(text, pos, &read);
        if (!read) return;
        *parts[i] = value;
        // Each of the first three parts must be followed directly by a comma. "1,2 ,3,4" sets left
        // and top, then stops at the space.
        if (i < 3 && (pos >= text.size() || text[pos++] != ',')) return;
    }
}

class Parser {
public:
    // Starting with one empty run means Current() has a run from the first character on.
    explicit Parser(std::string_view source) : source_(source.substr(0, source.find('\0'))) {
        doc_.runs.emplace_back();
    }

    MarkupDocument Run() {
        while (pos_ < source_.size()) {
            const char c = source_[pos_];
            // Raw line ends are dropped; only br and /div break lines.
            if (c == '\r' || c == '\n') {
                ++pos_;
            } else if (c == '<') {
                ++pos_;
                ReadTag();
            } else {
                std::string character;
                if (c == '&') {
                    ++pos_;
                    const auto entity = ReadEntity();
                    // An & with no known entity after it stays a literal &, and the letters after
                    // it are read as ordinary text.
                    character = entity ? *entity : '&';
                } else {
                    // Ordinary text is taken one NextCodePoint step at a time, and each step
                    // counts as one character.
                    AppendUtf8(character, NextCodePoint(source_, pos_));
                }
                pending_ += character;
                doc_.plainText += character;
                ++doc_.charCount;
            }
        }
        // Without pending text, the last run is the empty one left by the last tag or the
        // constructor, and it is dropped. For example, "a<br>" ends with two runs, "a" and a
        // break, and charCount 2.
        if (!pending_.empty())
            Current().text = std::move(pending_);
        else
            doc_.runs.pop_back();
        return std::move(doc_);
    }

private:
    MarkupRun& Current() { return doc_.runs.back(); }

    // A copy of the current run, in the same font state, becomes the current run.
    void StartRun() {
        // The copy carries font state and also clip, width and height. Text and the image and
        // break flags are cleared so the new run is plain.
        MarkupRun next = Current();
        next.text.clear();
        next.image = false;
        next.lineBreak = false;
        doc_.runs.push_back(std::move(next));
    }

    void EndPendingText() {
        // With no waiting text, consecutive tags all change the same current run.
        if (pending_.empty()) return;
        Current().text = std::move(pending_);
        pending_.clear();
        StartRun();
    }

    // Looks at up to four letters after the & and consumes them only on an exact name match; a
    // trailing ';' is optional. "&lt5" decodes, but "&ltb" does not, because "ltb" is read as the
    // name.
    std::optional<char> ReadEntity() {
        size_t letters = 0;
        while (letters < 4 && pos_ + letters < source_.size() && IsLetter(source_[pos_ + letters])) ++letters;
        if (letters < 2) return std::nullopt;
        const std::string_view name = source_.substr(pos_, letters);
        for (const Entity& entity : kEntities) {
            if (!EqualsFolded(name, entity.name)) continue;
            pos_ += letters;
            if (pos_ < source_.size() && source_[pos_] == ';') ++pos_;
            return entity.replacement;
        }
        return std::nullopt;
    }

    void ReadTag() {
        const size_t start = pos_;
        while (pos_ < source_.size() && !IsSpace(source_[pos_]) && source_[pos_] != '>') ++pos_;
        const TagCode code = FindTag(source_.substr(start, pos_ - start));
        // An unknown tag leaves pending text alone, so text on both sides joins one run; its
        // attributes are read and ignored.
        if (code != kUnknown) EndPendingText();
        // The state is saved before this tag's attributes change it, so /font returns to it.
        if (code == kFontPush) fontStack_.push_back(Current());
        if (code == kImage) {
            // -1 marks each clip edge and size as not given, which LayoutImage replaces with the
            // image's own bounds and clipped size.
            Current().clip = HzRect{-1, -1, -1, -1};
            Current().width = -1;
            Current().height = -1;
        }
        ReadAttributes(code);
        Act(code);
    }

    // Ends at '>' or at the end of input, so an unclosed tag takes the rest of the message as
    // attributes. A name without '=' gets an empty value.
    void ReadAttributes(TagCode code) {
        for (;;) {
            while (pos_ < source_.size() && IsSpace(source_[pos_])) ++pos_;
            if (pos_ >= source_.size()) return;
            if (source_[pos_] == '>') {
                ++pos_;
                return;
            }
            const size_t start = pos_;
            while (pos_ < source_.size() && !IsSpace(source_[pos_]) && source_[pos_] != '>' && source_[pos_] != '=')
                ++pos_;
            const std::string_view name = source_.substr(start, pos_ - start);
            std::string value;
            if (pos_ < source_.size() && source_[pos_] == '=') {
                ++pos_;
                value = ReadValue();
            }
            ApplyAttribute(code, name, value);
        }
    }

    // A quoted value runs to its matching quote and may hold spaces and '>'. An unquoted value
    // stops at a space or '>'. Entities are decoded in both, and a missing closing quote takes the
    // rest of the input.
    std::string ReadValue() {
        std::string value;
        char quote = 0;
        if (pos_ < source_.size() && (source_[pos_] == '"' || source_[pos_] == '\'')) quote = source_[pos_++];
        while (pos_ < source_.size()) {
            const char c = source_[pos_];
            if (quote ? c == quote : (IsSpace(c) || c == '>')) break;
            ++pos_;
            if (c == '&') {
                const auto entity = ReadEntity();
                value += entity ? *entity : '&';
            } else {
                value += c;
            }
        }
        if (quote && pos_ < source_.size()) ++pos_;
        return value;
    }

    // Attributes change the run the tag opened, except div attributes, which set alignment for the
    // whole document; the last one seen wins. An unreadable color leaves the colour unchanged.
    void ApplyAttribute(TagCode code, std::string_view name, std::string_view value) {
        MarkupRun& run = Current();
        if (code == kDiv) {
            if (EqualsFolded(name, "align")) SetKeyword(value, {"left", "center", "right"}, doc_.align);
            if (EqualsFolded(name, "valign")) SetKeyword(value, {"bottom", "middle", "top"}, doc_.valign);
        } else if (code == kFontPush) {
            if (EqualsFolded(name, "size")) SetSize(run, value);
            uint32_t color = 0;
            if (EqualsFolded(name, "color") && ParseColor(value, &color)) run.color = color;
        } else if (code == kImage) {
            if (EqualsFolded(name, "src")) run.text = value;
            if (EqualsFolded(name, "clip")) ReadClip(value, run.clip);
            if (EqualsFolded(name, "width")) run.width = ToInt(value);
            if (EqualsFolded(name, "height")) run.height = ToInt(value);
        }
    }

    // The index of the matching word becomes the value, in the order of MarkupAlign or
    // MarkupVAlign. An unknown word leaves target unchanged.
    static void SetKeyword(std::string_view value, std::initializer_list<const char*> words, int& target) {
        int index = 0;
        for (const char* word : words) {
            if (EqualsFolded(value, word)) target = index;
            ++index;
        }
    }

    static void SetSize(MarkupRun& run, std::string_view value) {
        const int amount = ToInt(value);
        // The sign test looks at the raw first byte: with size 3, "+2" gives 5 and "-1" gives 2,
        // but " +2" is absolute 2.
        const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
        run.size = ClampSize(relative ? static_cast<long>(run.size) + amount : amount);
    }

    void Act(TagCode code) {
        MarkupRun& run = Current();
        switch (code) {
        case kBoldOn: run.bold = true; break;
        case kBoldOff: run.bold = false; break;
        case kItalicOn: run.italic = true; break;
        case kItalicOff: run.italic = false; break;
        case kStrikeOn: run.strikeOut = true; break;
        case kStrikeOff: run.strikeOut = false; break;
        case kUnderlineOn: run.underline = true; break;
        case kUnderlineOff: run.underline = false; break;
        case kBigger: run.size = ClampSize(static_cast<long>(run.size) + 1); break;
        case kSmaller: run.size = ClampSize(static_cast<long>(run.size) - 1); break;
        case kLineBreak:
        case kImage:
            (code == kImage ? run.image : run.lineBreak) = true;
            StartRun();
            ++doc_.charCount;
            break;
        case kFontPop:
            // A /font without a matching font resets the run to default state.
            if (fontStack_.empty()) {
                run = MarkupRun{};
            } else {
                run = fontStack_.back();
                fontStack_.pop_back();
            }
            break;
        case kDiv:
        case kFontPush:
        case kUnknown: break;
        }
    }

    std::string_view source_;
    size_t pos_ = 0;
    MarkupDocument doc_;
    std::vector<MarkupRun> fontStack_;
    std::string pending_;
};

}  // namespace

MarkupDocument ParseMarkup(std::string_view source) { return Parser(source).Run(); }
