#pragma once
#include "platform/ISurface.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One stretch of a message in one font state: text, a line break or an
// inline image (whose text is the image number its "src" gave).
struct MarkupRun {
    std::string text;
    HzRect clip{0, 0, 0, 0};
    int width = 0;
    int height = 0;
    int size = 3;             // relative size; 3 is the base height
    uint32_t color = 0xFFFFFF; // 0x00BBGGRR
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool image = false;
    bool lineBreak = false;
};

enum MarkupAlign { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
enum MarkupVAlign { kVAlignBottom = 0, kVAlignMiddle = 1, kVAlignTop = 2 };

struct MarkupDocument {
    std::vector<MarkupRun> runs;
    std::string plainText;  // every character without the tags
    int charCount = 0;      // characters, line breaks and images, one each
    int align = kAlignLeft;
    int valign = kVAlignBottom;
};

// Never fails: unknown tags vanish, a lone '<' or '&' and unclosed tags end
// harmlessly, and text is read by code point so none is ever cut.
MarkupDocument ParseMarkup(std::string_view source);
