#include "platform/FontLibrary.h"

#include <algorithm>

#include <fontconfig/fontconfig.h>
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
    case FontFamily::Gothic: break;
    }
    return "IPAGothic";
}

CFontLibrary& CFontLibrary::Instance() {
    static CFontLibrary instance;
    return instance;
}

CFontLibrary::CFontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    config_ = FcInitLoadConfigAndFonts();
}

CFontLibrary::~CFontLibrary() {
    fonts_.clear();
    for (auto& [family, face] : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
    if (config_) FcConfigDestroy(config_);
}

FT_Face CFontLibrary::OpenFace(FontFamily family) {
    if (!library_ || !config_) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FontFamilyName(family)));
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    FT_Face face = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &face) != 0) face = nullptr;
    }
    FcPatternDestroy(match);
    if (face && !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    return face;
}

FT_Face CFontLibrary::GetFace(FontFamily family) {
    auto found = faces_.find(family);
    if (found == faces_.end()) found = faces_.emplace(family, OpenFace(family)).first;
    return found->second;
}

CFont* CFontLibrary::GetFont(std::string_view faceName, const FontStyle& requested) {
    const FontFamily family = FontFamilyForFace(faceName);
    FT_Face face = GetFace(family);
    if (!face) return nullptr;
    FontStyle style = requested;
    if (style.height == 0) style.height = kDefaultHeight;
    style.height = std::clamp(style.height, -kMaxHeight, kMaxHeight);
    const FontKey key{family, style.height, style.bold, style.italic, style.mono};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        if (fonts_.size() >= kMaxFonts) fonts_.clear();
        found = fonts_.emplace(key, std::make_unique<CFont>(face, style)).first;
    }
    return found->second.get();
}
