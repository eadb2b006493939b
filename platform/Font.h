#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

// A block of 0xAARRGGBB pixels text is drawn into; pitch counts pixels.
struct PixelCanvas {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// What changes the shape of a glyph; underline and strike-out are lines
// drawn over the run and are passed to DrawLine instead.
struct FontStyle {
    int height = 16;  // cell height when positive, em size when negative
    bool bold = false;
    bool italic = false;
    bool mono = false;
    bool operator==(const FontStyle&) const = default;
};

struct TextDecoration {
    bool underline = false;
    bool strikeOut = false;
};

// One face at one size and style, with every glyph it has rasterised kept,
// so a label drawn again costs only the blending.
class CFont {
public:
    CFont(FT_Face face, const FontStyle& style);
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    int CellHeight() const { return cellHeight_; }
    int Ascent() const { return ascent_; }

    int Advance(char32_t codePoint);
    int MeasureLine(std::string_view utf8);
    // Draws one line with its cell's top-left corner at (x, y) in colour
    // 0xRRGGBB. A transparent background leaves uncovered pixels untouched;
    // with a background the cell behind the line's advance is filled first.
    void DrawLine(const PixelCanvas& canvas, int x, int y, std::string_view utf8, uint32_t rgb,
                  const uint32_t* backgroundRgb, TextDecoration decoration);

private:
    struct Glyph {
        int left = 0;  // bitmap origin relative to the pen on the baseline
        int top = 0;
        int width = 0;
        int height = 0;
        int advance = 0;
        std::vector<uint8_t> coverage;  // 0 = untouched, 255 = full colour
    };

    const Glyph& GetGlyph(char32_t codePoint);
    Glyph Rasterise(char32_t codePoint);
    void SelectSize();
    void BlendGlyph(const PixelCanvas& canvas, int penX, int baseline, const Glyph& glyph, uint32_t rgb);

    FT_Face face_;
    FontStyle style_;
    long emPixels26_ = 0;  // 26.6 fixed point
    int cellHeight_ = 0;
    int ascent_ = 0;
    long boldStrength26_ = 0;
    int underlineOffset_ = 0;
    int strikeOffset_ = 0;
    int lineThickness_ = 1;
    std::unordered_map<char32_t, Glyph> glyphs_;
    size_t cachedBytes_ = 0;
};
