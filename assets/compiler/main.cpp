// The asset compiler: draws every picture the game ships and writes it into
// the game's resource folder. Usage: hz_assetc <resource folder>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "assets/compiler/CharacterSheet.h"
#include "assets/compiler/ImageWriters.h"
#include "assets/compiler/InterfaceSheets.h"

namespace {

struct Output {
    std::string name;
    std::function<IndexedCanvas()> draw;
};

const std::vector<Output>& Outputs() {
    static const std::vector<Output> outputs = {
        {"main.gif", [] { return DrawCharacterSheet(CharacterLook::Plain); }},
        {"glasses.gif", [] { return DrawCharacterSheet(CharacterLook::Sunglasses); }},
        {"anko.gif", [] { return DrawCharacterSheet(CharacterLook::Anko); }},
        {"mrframe.gif", [] { return DrawCharacterSheet(CharacterLook::OutlineOnly); }},
        {"Navi.gif", [] { return DrawNaviBar(); }},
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
        std::string error = WriteGif(output.draw(), path);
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
