#pragma once
#include "platform/Font.h"
#include "platform/FontSource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>


// The Japanese faces the game names, each drawn with the installed IPA face
// closest to it; any other name falls back to the gothic face.
enum class FontFamily { Gothic, PGothic, Mincho, PMincho };

FontFamily FontFamilyForFace(std::string_view faceName);
const char* FontFamilyName(FontFamily family);

// Owns FreeType, opens each family's font file once (found by the
// platform's font source) and keeps every font that was asked for, so text at a size
// already used never rasterises a glyph twice. Single-threaded, like all
// drawing in the game.
class CFontLibrary {
public:
    static CFontLibrary& Instance();

    // nullptr when no font file can be opened for the face. The font stays
    // valid until the next GetFont, which may start the font cache over.
    CFont* GetFont(std::string_view faceName, const FontStyle& style);
    FT_Face GetFace(FontFamily family);
    // Forgets every font and its glyphs (the faces stay open); fonts handed
    // out before become invalid.
    void DropFonts() { fonts_.clear(); }

    // Heights beyond this are drawn at this size: a glyph that large would
    // already be wider than any plane.
    static constexpr int kMaxHeight = 1024;
    // More fonts than any screen uses at once; past it the cache starts over.
    static constexpr size_t kMaxFonts = 64;

private:
    CFontLibrary();
    ~CFontLibrary();
    CFontLibrary(const CFontLibrary&) = delete;
    CFontLibrary& operator=(const CFontLibrary&) = delete;

    FT_Face OpenFace(FontFamily family);

    using FontKey = std::tuple<FontFamily, int, bool, bool, bool>;

    FT_Library library_ = nullptr;
    std::unique_ptr<IFontSource> source_;  // outlives the faces it opened
    std::map<FontFamily, FT_Face> faces_;  // null entries remember a failed lookup
    std::map<FontKey, std::unique_ptr<CFont>> fonts_;
};
