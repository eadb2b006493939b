/*
 * Maps a requested face name to one of four families, opens each family's scalable face once
 * through the platform font source, and keeps one CFont per family, height and style flags.
 * GetFont resolves the family, gets the face through GetFace, normalises the height, then finds or
 * builds the font. The destructor frees fonts before faces and faces before the FreeType library,
 * because each CFont holds its face and each face belongs to the library.
 */
#include "platform/FontLibrary.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

struct FaceAlias {
    const char* faceName;
    FontFamily family;
};

constexpr FaceAlias kFaceAliases[] = {
    {"ＭＳ ゴシック", FontFamily::Gothic},
    {"ＭＳ Ｐゴシック", FontFamily::PGothic},
    {"ＭＳ 明朝", FontFamily::Mincho},
    {"ＭＳ Ｐ明朝", FontFamily::PMincho},
};

// A height of 0 asks for the usual size.
constexpr int kDefaultHeight = 16;

}  // namespace

// Exact comparison; any name not in the table, the empty one included, gets Gothic.
FontFamily FontFamilyForFace(std::string_view faceName) {
    for (const FaceAlias& alias : kFaceAliases)
        if (faceName == alias.faceName) return alias.family;
    return FontFamily::Gothic;
}

const char* FontFamilyName(FontFamily family) {
    switch (family) {
    case FontFamily::PGothic: return "IPAPGothic";
    case FontFamily::Mincho: return "IPAMincho";
    case FontFamily::PMincho: return "IPAPMincho";
    // Gothic breaks out to the shared return below, so it and any out-of-range value get the same
    // name.
    case FontFamily::Gothic: break;
    }
    return "IPAGothic";
}

CFontLibrary& CFontLibrary::Instance() {
    static CFontLibrary instance;
    return instance;
}

CFontLibrary::CFontLibrary() : source_(MakeSystemFontSource()) {
    // A failed init leaves library_ null, so OpenFace yields null for every family and GetFont
    // returns nullptr.
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

CFontLibrary::~CFontLibrary() {
    fonts_.clear();
    for (auto& [family, face] : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

FT_Face CFontLibrary::OpenFace(FontFamily family) {
    if (!library_) return nullptr;
    FT_Face face = source_->OpenFace(library_, family);
    // A face without outlines is closed and counts as missing.
    if (face && !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    return face;
}

FT_Face CFontLibrary::GetFace(FontFamily family) {
    auto found = faces_.find(family);
    // Even a null face is stored, so a missing family is looked up only once.
    if (found == faces_.end()) found = faces_.emplace(family, OpenFace(family)).first;
    return found->second;
}

CFont* CFontLibrary::GetFont(std::string_view faceName, const FontStyle& requested) {
    const FontFamily family = FontFamilyForFace(faceName);
    FT_Face face = GetFace(family);
    if (!face) return nullptr;
    FontStyle style = requested;
    if (style.height == 0) style.height = kDefaultHeight;
    // Example: 0 becomes 16, and 5000 becomes 1024. The clamped height is both key and size, so
    // 2000 and 3000 share one font.
    style.height = std::clamp(style.height, -kMaxHeight, kMaxHeight);
    const FontKey key{family, style.height, style.bold, style.italic, style.mono};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        // The whole cache is emptied, not one entry, so every CFont pointer handed out earlier
        // dies here.
        if (fonts_.size() >= kMaxFonts) fonts_.clear();
        found = fonts_.emplace(key, std::make_unique<CFont>(face, style)).first;
    }
    return found->second.get();
}
