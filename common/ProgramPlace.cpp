#include "common/ProgramPlace.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/Paths.h"

namespace {

constexpr const char* kSharedFromProgram = "../share/hobunz/";
constexpr const char* kProbe = "resource/main.gif";

std::string AsFolder(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool HasResources(const std::string& folder) { return Exists(folder + kProbe); }

// The normal form, so a shared folder reached through "bin/.." reads well.
std::string Normal(const std::string& folder) {
    return AsFolder(std::filesystem::path(folder).lexically_normal().string());
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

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

ProgramPlace ProgramPlaceOfThisProcess() {
    ProgramPlace place;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    place.programFolder = AsFolder(error ? std::string(".") : program.parent_path().string());
    place.currentFolder = AsFolder(std::filesystem::current_path(error).string());
    const std::string home = HomeFolder();
    place.userDataFolder = UserDataFolder(std::getenv("XDG_DATA_HOME"), home.c_str());
    place.programFolderWritable = IsWritableFolder(place.programFolder);
    return place;
}

bool IsWritableFolder(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

int UseDataFoldersOfThisProgram() { return UseDataFolders(ChooseDataFolders(ProgramPlaceOfThisProcess())); }
