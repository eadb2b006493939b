#include "platform/FontSource.h"

#include "platform/FontLibrary.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Windows has no IPA faces of its own and no fontconfig: the game folder's
// resource/ carries the same files the Linux build finds installed, so text
// comes out the same pixel for pixel.
constexpr const wchar_t* kFontFolder = L"resource";

const wchar_t* FontFileName(FontFamily family) {
    switch (family) {
    case FontFamily::PGothic: return L"ipagp.ttf";
    case FontFamily::Mincho: return L"ipam.ttf";
    case FontFamily::PMincho: return L"ipamp.ttf";
    case FontFamily::Gothic: break;
    }
    return L"ipag.ttf";
}

std::filesystem::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

class CFolderFontSource : public IFontSource {
public:
    FT_Face OpenFace(FT_Library library, FontFamily family) override {
        FT_Face face = OpenFile(library, FontFileName(family));
        // A missing family draws with the gothic face, as the face names do.
        if (!face && family != FontFamily::Gothic) face = OpenFile(library, FontFileName(FontFamily::Gothic));
        return face;
    }

private:
    // FreeType reads files by narrow name; reading the file ourselves keeps
    // a game folder with any characters in its name working.
    FT_Face OpenFile(FT_Library library, const wchar_t* name) {
        std::ifstream in(ProgramFolder() / kFontFolder / name, std::ios::binary);
        if (!in) return nullptr;
        std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.empty()) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
            return nullptr;
        // The face reads from the bytes for as long as it lives.
        files_.push_back(std::move(bytes));
        return face;
    }

    std::list<std::vector<unsigned char>> files_;
};

}  // namespace

std::unique_ptr<IFontSource> MakeSystemFontSource() { return std::make_unique<CFolderFontSource>(); }
