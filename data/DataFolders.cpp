#include "data/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "data/FileLister.h"
#include "data/Paths.h"

namespace {

constexpr const char* kSharedFromProgram = "../share/hobunz/";
constexpr const char* kProbe = "resource/main.gif";

std::string g_sharedFolder;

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

void ListInto(const std::string& folder, const std::string& pattern, std::vector<std::string>& names) {
    CFileLister lister;
    lister.SetFolder(folder);
    lister.SetPattern(pattern);
    lister.SetSubfolders(true);
    std::string name;
    while (lister.Next(name) == 0) names.push_back(name);
}

// Equal for names that SameName finds equal.
std::string SameNameKey(const std::string& name) {
    std::string key = WithSlashes(name);
    LowerCase(key);
    return key;
}

} // namespace

DataFolders ChooseDataFolders(const ProgramPlace& place) {
    const std::string besideProgram = Normal(place.programFolder + kSharedFromProgram);
    const bool installedLayout = !HasResources(place.programFolder) && HasResources(besideProgram);
    if (place.programFolderWritable && !installedLayout) return {place.currentFolder, ""};
    return {place.userDataFolder, installedLayout ? besideProgram : place.programFolder};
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

int UseDataFolders(const DataFolders& folders) {
    g_sharedFolder = folders.shared;
    SetBaseFolder(folders.user);
    if (folders.shared.empty()) return 0;
    std::error_code error;
    std::filesystem::create_directories(folders.user, error);
    return error ? 1 : 0;
}

const std::string& GetSharedDataFolder() { return g_sharedFolder; }

std::string ResolveSharedPath(const std::string& name) {
    return g_sharedFolder.empty() ? std::string() : ResolvePathIn(g_sharedFolder, name);
}

std::vector<std::string> ListDataFiles(const std::string& pattern) {
    const std::string& base = GetBaseFolder();
    std::vector<std::string> names;
    ListInto(base, pattern, names);
    if (g_sharedFolder.empty() || SameName(g_sharedFolder, base)) return names;
    std::unordered_set<std::string> own;
    for (const std::string& name : names) own.insert(SameNameKey(name.substr(base.size())));
    std::vector<std::string> shared;
    ListInto(g_sharedFolder, pattern, shared);
    for (const std::string& name : shared) {
        if (own.count(SameNameKey(name.substr(g_sharedFolder.size()))) == 0) names.push_back(name);
    }
    return names;
}
