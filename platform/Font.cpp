/*
 * Measures and draws UTF-8 lines with a FreeType face. The constructor turns the requested height
 * into a 26.6 em size and derives the ascent, bold strength and decoration offsets from it.
 * GetGlyph rasterises code points into coverage maps on demand and caches them. DrawLine fills the
 * background, blends each glyph at the baseline, then draws underline and strike-out.
 */
#include "platform/Font.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace {

// Past either bound a font's cache starts over instead of growing without
// limit on text that cycles through many glyphs or very large ones.
constexpr size_t kMaxCachedGlyphs = 8192;
constexpr size_t kMaxCachedBytes = 8 << 20;

// Slant of a synthesised italic: tan(12°) in 16.16.
constexpr FT_Fixed kItalicShear = 0x0366A;

// Rounds half up for non-negative values: RoundDiv(7, 2) is (7 + 1) / 2 = 4.
long RoundDiv(long value, long divisor) { return (value + divisor / 2) / divisor; }

// Mixes blue, green and red with rounded division by 255, leaving the top byte zero. With dst 0,
// src 255 and alpha 128, a channel becomes (32640 + 127) / 255 = 128.
uint32_t Blend(uint32_t dst, uint32_t src, unsigned alpha) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned d = (dst >> shift) & 0xFF;
        const unsigned s = (src >> shift) & 0xFF;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Clips the span to the canvas and writes only the low 24 bits; a row outside the canvas draws
// nothing.
void FillRow(const PixelCanvas& canvas, int y, int x0, int x1, uint32_t rgb) {
    if (y < 0 || y >= canvas.height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, canvas.width);
    uint32_t* row = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.pitch;
    for (int x = x0; x < x1; ++x) row[x] = rgb & 0xFFFFFF;
}

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || codePoint == 0x7F; }

}  // namespace

// A positive height is the cell height (ascent + descent), a negative one the
// em size, as the layout code expects; the cell is the line height text is
// measured with, so a 16-pixel font measures exactly 16 pixels high.
CFont::CFont(FT_Face face, const FontStyle& style) : face_(face), style_(style) {
    // A face without units per em is treated as 2048. A face with no ascent-to-descent span uses
    // the em as its cell.
    const long upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    long units = static_cast<long>(face->ascender) - face->descender;
    if (units <= 0) units = upem;
    if (style.height > 0) {
        cellHeight_ = style.height;
        // With height 16, ascender 1900, descender -500 and upem 2048, this gives round(16 * 64 *
        // 2048 / 2400) = 874, about 13.7 pixels per em, so ascent plus descent fills 16 pixels.
        emPixels26_ = RoundDiv(static_cast<long>(style.height) * 64 * upem, units);
    } else {
        emPixels26_ = static_cast<long>(-style.height) * 64;
        // Height -16 gives 1024 (16 pixels); with the same face, the cell is round(16 * 2400 /
        // 2048) = 19.
        cellHeight_ = static_cast<int>(RoundDiv(-static_cast<long>(style.height) * units, upem));
    }
    emPixels26_ = std::max(emPixels26_, 64L);
    const long em = emPixels26_;  // scale of font units to 26.6 pixels: em / upem
    ascent_ = static_cast<int>(RoundDiv(em * face->ascender, upem * 64));
    const long emPixels = em / 64;
    // Roughly one pixel of emboldening per 24 pixels of em, never less than one: 16 px gives 64
    // (one pixel) and 48 px gives 128.
    boldStrength26_ = std::max(1L, RoundDiv(emPixels, 24)) * 64;
    underlineOffset_ = static_cast<int>(RoundDiv(-em * face->underline_position, upem * 64));
    lineThickness_ = std::max(1, static_cast<int>(RoundDiv(em * face->underline_thickness, upem * 64)));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Without an OS/2 table, the strike-out sits a third of the ascent above the baseline.
    strikeOffset_ = os2 ? static_cast<int>(RoundDiv(em * os2->yStrikeoutPosition, upem * 64)) : ascent_ / 3;
}

void CFont::SelectSize() { FT_Set_Char_Size(face_, 0, emPixels26_, 72, 72); }

CFont::Glyph CFont::Rasterise(char32_t codePoint) {
    Glyph glyph;
    // The size is set before every load, so the glyph uses this font's size whatever size the face
    // last had.
    SelectSize();
    const FT_Int32 load = FT_LOAD_NO_BITMAP | (style_.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    // A failed load gives an empty glyph with zero advance. A failed render below keeps the
    // advance but no pixels.
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, codePoint), load) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    long advance26 = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (style_.bold) {
            FT_Outline_EmboldenXY(&slot->outline, boldStrength26_, 0);
            // Emboldening widens the outline, so the advance grows by the same amount.
            advance26 += boldStrength26_;
        }
        if (style_.italic) {
            FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    // Rounds 26.6 to whole pixels: 600 becomes (600 + 32) >> 6 = 9.
    glyph.advance = static_cast<int>((advance26 + 32) >> 6);
    if (FT_Render_Glyph(slot, style_.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* out = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            // Monochrome bitmaps pack eight pixels per byte, highest bit first. For x = 10 the
            // code reads byte 1 with mask 0x20, and a set bit becomes full coverage.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                out[x] = row[x];
        }
    }
    return glyph;
}

const CFont::Glyph& CFont::GetGlyph(char32_t codePoint) {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph = Rasterise(codePoint);
    // When the new glyph would pass either bound, the whole cache is dropped first, and references
    // returned by earlier calls become invalid.
    if (glyphs_.size() >= kMaxCachedGlyphs || cachedBytes_ + glyph.coverage.size() > kMaxCachedBytes) {
        glyphs_.clear();
        cachedBytes_ = 0;
    }
    cachedBytes_ += glyph.coverage.size();
    return glyphs_.emplace(codePoint, std::move(glyph)).first->second;
}

int CFont::Advance(char32_t codePoint) { return IsControl(codePoint) ? 0 : GetGlyph(codePoint).advance; }

int CFont::MeasureLine(std::string_view utf8) {
    int width = 0;
    // NextCodePoint moves pos forward itself, so the loop has no increment; control characters add
    // nothing.
    for (size_t pos = 0; pos < utf8.size();) width += Advance(NextCodePoint(utf8, pos));
    return width;
}

void CFont::BlendGlyph(const PixelCanvas& canvas, int penX, int baseline, const Glyph& glyph, uint32_t rgb) {
    const int left = penX + glyph.left;
    const int top = baseline - glyph.top;
    // Clips the glyph box to the canvas: with left at -3, glyph columns 0 to 2 are skipped.
    const int x0 = std::max(0, -left);
    const int x1 = std::min(glyph.width, canvas.width - left);
    const int y0 = std::max(0, -top);
    const int y1 = std::min(glyph.height, canvas.height - top);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
        uint32_t* row = canvas.pixels + static_cast<ptrdiff_t>(top + y) * canvas.pitch;
        for (int x = x0; x < x1; ++x) {
            const unsigned alpha = coverage[x];
            if (alpha == 0) continue;  // an untouched pixel keeps the colour key exact
            uint32_t& pixel = row[left + x];
            pixel = alpha == 255 ? rgb : Blend(pixel, rgb, alpha);
        }
    }
}

void CFont::DrawLine(const PixelCanvas& canvas, int x, int y, std::string_view utf8, uint32_t rgb,
                     const uint32_t* backgroundRgb, TextDecoration decoration) {
    rgb &= 0xFFFFFF;
    const int baseline = y + ascent_;
    // The line is measured only when a background or a decoration needs its width.
    const int width = (backgroundRgb || decoration.underline || decoration.strikeOut) ? MeasureLine(utf8) : 0;
    if (backgroundRgb)
        for (int row = y; row < y + cellHeight_; ++row) FillRow(canvas, row, x, x + width, *backgroundRgb);
    int pen = x;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t codePoint = NextCodePoint(utf8, pos);
        if (IsControl(codePoint)) continue;
        const Glyph& glyph = GetGlyph(codePoint);
        BlendGlyph(canvas, pen, baseline, glyph, rgb);
        pen += glyph.advance;
    }
    // Decorations are drawn after the glyphs, over them, and grow downward one row per unit of
    // line thickness.
    for (int i = 0; i < lineThickness_; ++i) {
        if (decoration.underline) FillRow(canvas, baseline + underlineOffset_ + i, x, x + width, rgb);
        if (decoration.strikeOut) FillRow(canvas, baseline - strikeOffset_ + i, x, x + width, rgb);
    }
}
