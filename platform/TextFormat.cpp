/*
 * Measures and draws a multi-line UTF-8 text with the settings held in CTextFormat. Font asks the
 * font library singleton for a font matching face, height, weight, slant and quality on every
 * call. GetSize and DrawLines split the text the same way through ForEachLine, so measured and
 * drawn lines match; Draw runs DrawLines once for the shadow at its offset and once for the text.
 */
#include "platform/TextFormat.h"

#include "platform/FontLibrary.h"
#include "platform/Surface.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

namespace {

constexpr size_t kMaxLineBytes = 255;
constexpr int kBoldWeight = 700;
constexpr int kMargin = 3;

// SetFaceIndex picks from these by index; any other index sets an empty face name.
const char* const kIndexedFaces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"};

// Calls visit(line, endedByLineBreak) for each line, cut to what one line may hold.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    for (;;) {
        const size_t end = text.find('\n');
        const bool broken = end != std::string_view::npos;
        // Each line is cut to at most 255 bytes at a code point boundary; a text ending in '\n'
        // visits a last empty line, so "a\n" gives "a" and then "".
        visit(Utf8Prefix(text.substr(0, end), kMaxLineBytes), broken);
        if (!broken) return;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

void CTextFormat::SetTextF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatUtf8(format, args);
    va_end(args);
    SetText(text);
}

void CTextFormat::SetTextInt(int value) { SetTextF("%d", value); }

void CTextFormat::SetFace(std::string_view name) {
    if (face_ != name) face_ = name;
}

void CTextFormat::SetFaceIndex(int index) {
    const bool known = index >= 0 && index < static_cast<int>(std::size(kIndexedFaces));
    SetFace(known ? kIndexedFaces[index] : "");
}

void CTextFormat::SetHeight(int height) {
    height_ = height;
    // Setting the height also resets the line step, so SetLineStep must come after it.
    lineStep_ = height;
}

void CTextFormat::SetShadowOffset(int x, int y) {
    shadowX_ = x;
    shadowY_ = y;
}

CFont* CTextFormat::Font() const {
    FontStyle style;
    style.height = height_;
    style.bold = weight_ >= kBoldWeight;
    style.italic = italic_;
    style.mono = quality_ == kNonAntialiased;
    return CFontLibrary::Instance().GetFont(face_, style);
}

int CTextFormat::GetSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    CFont* font = text_.empty() ? nullptr : Font();
    if (!font) return 1;
    // A slanted line reaches past its advance; the margin for it is a quarter of the height.
    const int italicWidening = italic_ ? std::abs(height_) / 4 : 0;
    int widest = 0;
    int total = 0;
    ForEachLine(text_, [&](std::string_view line, bool broken) {
        widest = std::max(widest, font->MeasureLine(line) + italicWidening);
        // Lines ended by '\n' add the line step and the last adds the font's cell height: "a\nb"
        // with step 20 and cell height 16 gives 36, plus the 3-pixel margin.
        total += broken ? lineStep_ : font->CellHeight();
    });
    *width = widest + kMargin;
    *height = total + kMargin;
    return 0;
}

void CTextFormat::DrawLines(CFont& font, const PixelCanvas& canvas, int x, int y, uint32_t color,
                            const uint32_t* background) const {
    const TextDecoration decoration{underline_, strikeOut_};
    ForEachLine(text_, [&](std::string_view line, bool) {
        font.DrawLine(canvas, x, y, line, color, background, decoration);
        y += lineStep_;
    });
}

void CTextFormat::Draw(const PixelCanvas& canvas, int x, int y) const {
    CFont* font = Font();
    if (!font) return;
    const uint32_t* background = backColor_ != kNoColor ? &backColor_ : nullptr;
    const bool shadow = shadowColor_ != kNoColor;
    if (shadow) DrawLines(*font, canvas, x + shadowX_, y + shadowY_, shadowColor_, background);
    // After a shadow the background is already painted once.
    if (color_ != kNoColor) DrawLines(*font, canvas, x, y, color_, shadow ? nullptr : background);
}

void CTextFormat::Draw(CSurface& target, int x, int y) const {
    if (!target.Pixels()) return;
    // Pitch is in bytes and the canvas takes it in 32-bit pixels, hence the division by 4.
    Draw(PixelCanvas{target.Pixels(), target.Width(), target.Height(), target.Pitch() / 4}, x, y);
}
