/*
 * Finds an installed font file for a font family through fontconfig and opens it as a FreeType
 * face. The source loads its own fontconfig configuration once at construction and frees it on
 * destruction; OpenFace runs the usual fontconfig match (a pattern from the family's name, then
 * the configuration's and the default substitutions, then the best match) and opens the matched
 * file.
 */
#include "platform/FontSource.h"

#include "platform/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// The installed face fontconfig matches to the family's name.
class CFontconfigSource : public IFontSource {
public:
    CFontconfigSource() : config_(FcInitLoadConfigAndFonts()) {}
    ~CFontconfigSource() override {
        if (config_) FcConfigDestroy(config_);
    }
    CFontconfigSource(const CFontconfigSource&) = delete;
    CFontconfigSource& operator=(const CFontconfigSource&) = delete;

    FT_Face OpenFace(FT_Library library, FontFamily family) override {
        // No configuration could be loaded: every family yields no face.
        if (!config_) return nullptr;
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
        // The file string belongs to match, so the face is opened before match is destroyed;
        // FC_INDEX picks the face inside a collection file and stays 0 when the match has none.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) face = nullptr;
        }
        FcPatternDestroy(match);
        return face;
    }

private:
    FcConfig* config_;  // our own, so nothing of fontconfig outlives the library
};

}  // namespace

std::unique_ptr<IFontSource> MakeSystemFontSource() { return std::make_unique<CFontconfigSource>(); }
