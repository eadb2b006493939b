#pragma once
#include <memory>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

enum class FontFamily;

// Where the font files come from: the system's font configuration, or the
// files shipped beside the program where the system has none we can use.
class IFontSource {
public:
    virtual ~IFontSource() = default;
    // The face of the family's file, opened with `library`; null when no
    // file for it can be found or read. The caller closes the face before
    // the source goes.
    virtual FT_Face OpenFace(FT_Library library, FontFamily family) = 0;
};

// The source of this build's platform.
std::unique_ptr<IFontSource> MakeSystemFontSource();
