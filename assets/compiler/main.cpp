// The asset compiler: draws every picture the game ships and writes it into
// the game's resource folder. Usage: hz_assetc <resource folder>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "assets/compiler/CharacterSheet.h"
#include "assets/compiler/CreatureSheets.h"
#include "assets/compiler/EditorMarkers.h"
#include "assets/compiler/EffectSheets.h"
#include "assets/compiler/ImageWriters.h"
#include "assets/compiler/InterfaceSheets.h"
#include "assets/compiler/StageSheets.h"

namespace {

struct Output {
    std::string name;
    // Draws the picture and writes it to the path; an error message or "".
    std::function<std::string(const std::string&)> write;
};

template <typename Draw>
Output Gif(std::string name, Draw draw) {
    return {std::move(name), [draw](const std::string& path) { return WriteGif(draw(), path); }};
}

template <typename Draw>
Output Bmp(std::string name, Draw draw) {
    return {std::move(name), [draw](const std::string& path) { return WriteBmp8(draw(), path); }};
}

const std::vector<Output>& Outputs() {
    static const std::vector<Output> outputs = {
        Gif("main.gif", [] { return DrawCharacterSheet(CharacterLook::Plain); }),
        Gif("glasses.gif", [] { return DrawCharacterSheet(CharacterLook::Sunglasses); }),
        Gif("anko.gif", [] { return DrawCharacterSheet(CharacterLook::Anko); }),
        Gif("mrframe.gif", [] { return DrawCharacterSheet(CharacterLook::OutlineOnly); }),
        Gif("Needle.gif", DrawNeedleSheet),
        Gif("Geasprin.gif", DrawGearSpringSheet),
        Gif("EelPitcher.gif", DrawEelPitcherSheet),
        Gif("Stars.gif", DrawStarSheet),
        Gif("Navi.gif", DrawNaviBar),
        Bmp("Hit.bmp", DrawHitOverlay),
        Bmp("Cave.bmp", DrawCaveChips),
        Bmp("EditorMarkers.bmp", DrawEditorMarkers),
        {"IceFire.vra", [](const std::string& path) { return WriteVra(DrawIceFireSheet(), path); }},
    };
    return outputs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hz_assetc <resource folder>\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const Output& output : Outputs()) {
        std::string path = (folder / output.name).string();
        std::string error = output.write(path);
        if (!error.empty()) {
            std::cerr << "hz_assetc: " << error << "\n";
            return 1;
        }
        // giflib creates files readable by the owner only
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                               std::filesystem::perms::group_read | std::filesystem::perms::others_read, ec);
    }
    return 0;
}
