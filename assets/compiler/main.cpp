// The asset compiler: draws every picture the game ships and writes it into
// the game's resource folder, or the programs' menu icons into an icon theme
// folder (<size>x<size>/apps/<name>.png).
// Usage: hz_assetc <resource folder> | hz_assetc --icons <theme folder>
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
#include "assets/compiler/WindowIcon.h"

namespace {

// One file to produce. name is a path relative to the target folder and may hold subfolders. write
// does both the drawing and the encoding, so nothing is drawn until WriteAll reaches the entry.
struct Output {
    std::string name;
    // Draws the picture and writes it to the path; an error message or "".
    std::function<std::string(const std::string&)> write;
};

// Wraps a drawing function so that it runs at write time, inside the returned closure, which holds
// its own copy of draw.
template <typename Draw>
Output Gif(std::string name, Draw draw) {
    return {std::move(name), [draw](const std::string& path) { return WriteGif(draw(), path); }};
}

template <typename Draw>
Output Bmp(std::string name, Draw draw) {
    return {std::move(name), [draw](const std::string& path) { return WriteBmp8(draw(), path); }};
}

// Built once on the first call. The order is the order in which files are written, and the first
// failing entry stops the run, so later files are not written.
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
        Gif("icon.gif", DrawWindowIcon),
        Bmp("Hit.bmp", DrawHitOverlay),
        Bmp("Cave.bmp", DrawCaveChips),
        Bmp("EditorMarkers.bmp", DrawEditorMarkers),
        {"IceFire.vra", [](const std::string& path) { return WriteVra(DrawIceFireSheet(), path); }},
    };
    return outputs;
}

// The sizes desktops ask the icon theme for.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// One entry per size per program: 8 sizes × 3 icons give 24 PNGs, such as 48x48/apps/hzConfig.png.
// Each closure holds its own copy of the AppIcon and the size.
const std::vector<Output>& IconOutputs() {
    static const std::vector<Output> outputs = [] {
        std::vector<Output> list;
        for (int size : kIconSizes) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size) + "/apps/";
            for (const AppIcon& icon : AppIcons()) {
                list.push_back({folder + icon.name + ".png", [icon, size](const std::string& path) {
                                    return WritePng(DrawAppIcon(icon, size), path);
                                }});
            }
        }
        return list;
    }();
    return outputs;
}

int WriteAll(const std::filesystem::path& folder, const std::vector<Output>& outputs) {
    std::error_code ec;
    for (const Output& output : outputs) {
        const std::filesystem::path path = folder / output.name;
        // Errors from creating folders and from setting permissions only land in ec and are never
        // checked, so neither stops the run.
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string error = output.write(path.string());
        // A non-empty message is the only failure signal. The program prints it and exits with 1
        // without trying the remaining outputs.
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

}  // namespace

int main(int argc, char** argv) {
    // Icon mode needs exactly two arguments after the program name. With any other count, --icons
    // falls through to the usage check, and `hz_assetc --icons` alone is taken as a resource
    // folder named --icons.
    if (argc == 3 && std::string(argv[1]) == "--icons") return WriteAll(argv[2], IconOutputs());
    // Exit codes: 2 for bad usage, 1 for a failed write, 0 when every file was written.
    if (argc != 2) {
        std::cerr << "usage: hz_assetc <resource folder> | hz_assetc --icons <theme folder>\n";
        return 2;
    }
    return WriteAll(argv[1], Outputs());
}
