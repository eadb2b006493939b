#include "common/ProgramPlace.h"

#include <filesystem>

#include "data/Paths.h"

namespace {

constexpr const char* kSharedFromProgram = "../share/hobunz/";
constexpr const char* kProbe = "resource/main.gif";

bool HasResources(const std::string& folder) { return Exists(folder + kProbe); }

// The normal form, so a shared folder reached through "bin/.." reads well.
std::string Normal(const std::string& folder) {
    return AsFolder(WithSlashes(Utf8Of(PathOf(folder).lexically_normal())));
}

} // namespace

std::string AsFolder(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

DataFolders ChooseDataFolders(const ProgramPlace& place) {
    const std::string besideProgram = Normal(place.programFolder + kSharedFromProgram);
    const bool ownResources = HasResources(place.programFolder);
    if (!ownResources && HasResources(besideProgram)) return {place.userDataFolder, besideProgram};
    if (!place.programFolderWritable) return {place.userDataFolder, place.programFolder};
    if (ownResources) return {place.programFolder, ""};
    // Nothing beside the program: the current folder, and the start-up
    // prompt asks for another when that has no data either.
    return {place.currentFolder, ""};
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return AsFolder(xdgDataHome) + "hobunz/";
    return AsFolder(home != nullptr ? home : "") + ".local/share/hobunz/";
}

int UseDataFoldersOfThisProgram() { return UseDataFolders(ChooseDataFolders(ProgramPlaceOfThisProcess())); }
