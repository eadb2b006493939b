/*
 * Lays out a parsed message at width_, paints it into this surface, and draws it whole or up to a
 * given character. SetText, SetFontSize and SetWidth only record a change and set dirty_, and
 * Render redoes the work once per change. Layout cuts runs into Items placed on Lines, wrapping
 * before an item that would pass width_. The surface is then sized to the lines' total height, and
 * DrawItems paints each item and fills reveal_ with each character's visible rectangle.
 * DrawRevealed uses those rectangles to draw the full lines above the last shown character and its
 * line up to that character.
 */
#include "platform/MarkupPlane.h"

#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdarg>

namespace {

constexpr const char* kMarkupFace = "ＭＳ ゴシック";

// A function-local static, so one lookup set through SetImageLookup serves every plane.
CMarkupPlane::ImageLookup& Images() {
    static CMarkupPlane::ImageLookup lookup;
    return lookup;
}

// Swaps the low and high bytes: 0x00112233 becomes 0x00332211.
uint32_t BgrToRgb(uint32_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }

// strtol gives 0 when no digits lead, so src="abc" asks the lookup for number 0.
int ToImageNumber(const std::string& text) {
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

struct Fit {
    size_t bytes = 0;
    int width = 0;
    int chars = 0;
};

// The longest start of the text whose extent stays within the room.
Fit FitText(CFont& font, std::string_view text, int room) {
    Fit fit;
    for (size_t pos = 0; pos < text.size();) {
        const int advance = font.Advance(NextCodePoint(text, pos));
        if (fit.width + advance > room) break;
        fit.width += advance;
        fit.bytes = pos;
        ++fit.chars;
    }
    return fit;
}

}  // namespace

void CMarkupPlane::SetImageLookup(ImageLookup lookup) { Images() = std::move(lookup); }

CMarkupPlane::CMarkupPlane() { SetDibSection(true); }

// Unchanged text keeps the current layout. New text resizes reveal_ to charCount right away, so
// RevealRect stays in range before the next Render.
void CMarkupPlane::SetText(std::string_view text) {
    if (text == source_) return;
    source_ = text;
    doc_ = ParseMarkup(source_);
    reveal_.assign(doc_.charCount, HzRect{0, 0, 0, 0});
    dirty_ = true;
}

void CMarkupPlane::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatUtf8(format, args);
    va_end(args);
    SetText(text);
}

void CMarkupPlane::SetFontSize(int height) {
    if (height == baseHeight_) return;
    baseHeight_ = height;
    dirty_ = true;
}

void CMarkupPlane::SetWidth(int width) {
    if (width == width_) return;
    width_ = width;
    dirty_ = true;
}

// A base height below 1 counts as 1, so every size stays a usable height.
int CMarkupPlane::FontHeight(int size) const {
    const long base = std::clamp(baseHeight_, 1, kMaxExtent);
    auto tabled = [base](int s) -> long {
        static constexpr long kNumerator[] = {3, 4, 1, 6, 3, 2, 3};
        static constexpr long kDenominator[] = {5, 5, 1, 5, 2, 1, 1};
        // With base 16, sizes 1 to 7 give 9, 12, 16, 19, 24, 32 and 48.
        return base * kNumerator[s - 1] / kDenominator[s - 1];
    };
    if (size >= 1 && size <= 7) return static_cast<int>(tabled(size));
    long height = 0;
    // Below 1, each size step shrinks size 1's height by 10/11, never under 1. With base 16, size
    // 0 gives 8 and size -1 gives 7.
    if (size <= 0) {
        height = tabled(1);
        for (int s = 0; s >= size && height > 1; --s) height = std::max(1L, height * 10 / 11);
        return static_cast<int>(std::max(1L, height));
    }
    // Above 7, each step grows by 11/10, capped at the plane width; the loop ends once a step adds
    // nothing. With base 16, size 8 gives 52.
    const long cap = std::max(1, width_);
    height = tabled(7);
    for (int s = 8; s <= size; ++s) {
        const long next = std::min(cap, height * 11 / 10);
        if (next == height) break;
        height = next;
    }
    return static_cast<int>(height);
}

// LayoutText makes no items for a run whose font comes back null, so DrawItems never draws with
// one.
CFont* CMarkupPlane::RunFont(const MarkupRun& run) const {
    FontStyle style;
    style.height = FontHeight(run.size);
    style.bold = run.bold;
    style.italic = run.italic;
    return CFontLibrary::Instance().GetFont(kMarkupFace, style);
}

// A line wider than width_ gets a negative left when centred or right aligned.
void CMarkupPlane::FinishLine(Line& line) const {
    if (doc_.align == kAlignCenter) line.left = (width_ - line.used) / 2;
    if (doc_.align == kAlignRight) line.left = width_ - line.used;
}

void CMarkupPlane::NewLine() {
    FinishLine(lines_.back());
    Line next;
    // The next line starts right under the last one; a line that stayed at height 0 adds no space.
    next.top = lines_.back().top + lines_.back().height;
    lines_.push_back(next);
}

void CMarkupPlane::AddItem(Item item) {
    // The line's height grows to its tallest item, and each item's x is the sum of the widths
    // before it.
    if (lines_.back().used + item.width > width_) NewLine();
    Line& line = lines_.back();
    item.line = static_cast<int>(lines_.size()) - 1;
    item.x = line.used;
    line.used += item.width;
    line.height = std::max(line.height, item.height);
    items_.push_back(item);
}

void CMarkupPlane::LayoutImage(size_t runIndex, int charIndex) {
    const MarkupRun& run = doc_.runs[runIndex];
    Item item;
    item.run = runIndex;
    item.firstChar = charIndex;
    const CSurface* image = Images() ? Images()(ToImageNumber(run.text)) : nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    if (image) image->GetSize(&imageWidth, &imageHeight);
    if (imageWidth <= 0 || imageHeight <= 0) {
        // Nothing to show; the character still reveals up to where it stands.
        item.line = static_cast<int>(lines_.size()) - 1;
        item.x = lines_.back().used;
        items_.push_back(item);
        return;
    }
    HzRect clip = run.clip;
    // Edges outside the image, including -1, fall back to the image's own bounds. On a 64x32
    // image, clip=10,10,-1,-1 becomes 10,10,64,32.
    if (clip.left < 0 || clip.left > imageWidth) clip.left = 0;
    if (clip.top < 0 || clip.top > imageHeight) clip.top = 0;
    if (clip.right < 0 || clip.right > imageWidth) clip.right = imageWidth;
    if (clip.bottom < 0 || clip.bottom > imageHeight) clip.bottom = imageHeight;
    item.image = image;
    item.clip = clip;
    // A negative width or height takes the clipped size. Any other value scales the clip and is
    // capped at kMaxExtent.
    item.width = std::clamp(run.width < 0 ? clip.Width() : run.width, 0, kMaxExtent);
    item.height = std::clamp(run.height < 0 ? clip.Height() : run.height, 0, kMaxExtent);
    AddItem(item);
}

void CMarkupPlane::LayoutText(size_t runIndex, int& charIndex) {
    const MarkupRun& run = doc_.runs[runIndex];
    CFont* font = RunFont(run);
    std::string_view rest = run.text;
    if (!font) {
        // Without a font the run takes no room but still uses one character index per code point,
        // so later indices stay in step with charCount.
        for (size_t pos = 0; pos < rest.size(); ++charIndex) NextCodePoint(rest, pos);
        return;
    }
    bool first = true;
    while (!rest.empty()) {
        Fit fit = FitText(*font, rest, width_ - lines_.back().used);
        // Only the first piece may move to a new line to fit; every later piece already starts on
        // a fresh line.
        if (fit.chars == 0 && first) {
            NewLine();
            fit = FitText(*font, rest, width_);
        }
        // When not even one code point fits a whole line, one is placed anyway, so each piece
        // holds at least one.
        if (fit.chars == 0) {
            const char32_t codePoint = NextCodePoint(rest, fit.bytes);
            fit.width = font->Advance(codePoint);
            fit.chars = 1;
        }
        Item item;
        item.run = runIndex;
        item.textBegin = run.text.size() - rest.size();
        item.textLength = fit.bytes;
        item.width = fit.width;
        item.height = font->CellHeight();
        item.firstChar = charIndex;
        AddItem(item);
        charIndex += fit.chars;
        rest.remove_prefix(fit.bytes);
        first = false;
        if (!rest.empty()) NewLine();
    }
}

void CMarkupPlane::Layout() {
    lines_.assign(1, Line{});
    items_.clear();
    int charIndex = 0;
    for (size_t i = 0; i < doc_.runs.size(); ++i) {
        const MarkupRun& run = doc_.runs[i];
        if (run.image) {
            LayoutImage(i, charIndex++);
        } else if (run.lineBreak) {
            Line& line = lines_.back();
            // A break on an empty line gives it the run's font height, so consecutive breaks leave
            // blank space.
            if (line.height == 0) line.height = std::min(FontHeight(run.size), kMaxExtent);
            NewLine();
            // A break belongs to the line it opens, so revealing it shows the
            // finished line above whole.
            Item item;
            item.run = i;
            item.line = static_cast<int>(lines_.size()) - 1;
            item.firstChar = charIndex++;
            items_.push_back(item);
        } else {
            LayoutText(i, charIndex);
        }
    }
    FinishLine(lines_.back());
}

int CMarkupPlane::ItemY(const Item& item) const {
    const Line& line = lines_[item.line];
    // Places the item inside its line's height at the bottom, middle or top as doc_.valign says.
    const int slack = line.height - item.height;
    if (doc_.valign == kVAlignBottom) return line.top + slack;
    if (doc_.valign == kVAlignMiddle) return line.top + slack / 2;
    return line.top;
}

void CMarkupPlane::DrawItems() {
    const PixelCanvas canvas{Pixels(), Width(), Height(), Pitch() / 4};
    for (const Item& item : items_) {
        const MarkupRun& run = doc_.runs[item.run];
        const Line& line = lines_[item.line];
        const int x = line.left + item.x;
        const int y = ItemY(item);
        const int bottom = line.top + line.height;
        if (run.lineBreak) {
            // A break's rectangle has no width, so revealing it shows only the lines above.
            reveal_[item.firstChar] = HzRect{0, line.top, 0, bottom};
        } else if (run.image) {
            reveal_[item.firstChar] = HzRect{0, line.top, x + item.width, bottom};
            const HzSize size{item.width, item.height};
            if (item.image && !item.clip.IsEmpty()) Draw(item.image, x, y, &item.clip, &size);
        } else {
            CFont* font = RunFont(run);
            const std::string_view text = std::string_view(run.text).substr(item.textBegin, item.textLength);
            int right = x;
            int index = item.firstChar;
            for (size_t pos = 0; pos < text.size(); ++index) {
                right += font->Advance(NextCodePoint(text, pos));
                // Each code point's rectangle runs from the plane's left edge to its own right
                // side, capped at width_.
                reveal_[index] = HzRect{0, line.top, std::min(right, width_), bottom};
            }
            // reveal_ is filled even when there are no pixels to paint into.
            if (canvas.pixels)
                font->DrawLine(canvas, x, y, text, BgrToRgb(run.color), nullptr, {run.underline, run.strikeOut});
        }
    }
}

void CMarkupPlane::Render() {
    if (!dirty_) return;
    dirty_ = false;
    reveal_.assign(doc_.charCount, HzRect{0, 0, 0, 0});
    Layout();
    const Line& last = lines_.back();
    const int height = std::clamp(last.top + last.height, 1, kMaxExtent);
    // If CreateSurface returns nonzero for the full size, a 1x1 surface is tried instead.
    if (CreateSurface(width_, height) != 0) CreateSurface(1, 1);
    // Black becomes the colour key, so unpainted background is not drawn onto targets.
    SetColorKey(0, 0, 0);
    DrawItems();
}

// count is the number of characters to show: 0 or less draws nothing, and charCount or more draws
// the whole plane. Otherwise, if character count-1 ends at x 40 on a line spanning rows 16 to 32,
// rows 0 to 16 are drawn in full and rows 16 to 32 from x 0 to 40.
void CMarkupPlane::DrawRevealed(ISurface& target, int x, int y, int count) {
    Render();
    if (count <= 0 || !Pixels()) return;
    if (count >= doc_.charCount) {
        target.Draw(this, x, y);
        return;
    }
    int width = 0;
    int height = 0;
    GetSize(&width, &height);
    const HzRect& last = reveal_[count - 1];
    const int top = std::clamp(last.top, 0, height);
    const int bottom = std::clamp(last.bottom, top, height);
    const int right = std::clamp(last.right, 0, width);
    if (top > 0) {
        const HzRect band{0, 0, width, top};
        target.Draw(this, x, y, &band);
    }
    if (right > 0 && bottom > top) {
        const HzRect character{0, top, right, bottom};
        target.Draw(this, x, y + top, &character);
    }
}
