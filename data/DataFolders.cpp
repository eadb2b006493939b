/*
 * Keeps the shared data folder in a file-level string and hands the user folder to the base folder
 * of Paths, then answers lookups and listings against both. Until UseDataFolders sets a shared
 * folder it is empty, and every lookup and listing consults only the base folder. Listings merge
 * both folders with the user's names winning; lookups try the user folder before the shared one.
 */
#include "data/DataFolders.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "data/FileLister.h"
#include "data/Paths.h"

namespace {

std::string g_sharedFolder;

void ListInto(const std::string& folder, const std::string& pattern, bool subfolders, std::vector<std::string>& names) {
    CFileLister lister;
    lister.SetFolder(folder);
    lister.SetPattern(pattern);
    lister.SetSubfolders(subfolders);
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

int UseDataFolders(const DataFolders& folders) {
    g_sharedFolder = folders.shared;
    SetBaseFolder(folders.user);
    // A portable folder is the user folder itself and is not created here, so this path always
    // reports 0.
    if (folders.shared.empty()) return 0;
    std::error_code error;
    std::filesystem::create_directories(PathOf(folders.user), error);
    return error ? 1 : 0;
}

const std::string& GetSharedDataFolder() { return g_sharedFolder; }

std::string ResolveSharedPath(const std::string& name) {
    return g_sharedFolder.empty() ? std::string() : ResolvePathIn(g_sharedFolder, name);
}

std::vector<std::string> ListDataFiles(const std::string& pattern, bool subfolders) {
    const std::string& base = GetBaseFolder();
    std::vector<std::string> names;
    ListInto(base, pattern, subfolders, names);
    // When both names are one folder a second listing would only repeat the first, so it is
    // skipped.
    if (g_sharedFolder.empty() || SameName(g_sharedFolder, base)) return names;
    std::unordered_set<std::string> own;
    // Lister names are the folder without its trailing slash, '/' and the rest, so cutting
    // base.size() characters leaves the relative part: base "u/" and "u/Stages/A.dat" give the key
    // "stages/a.dat", and a shared "stages/a.dat" is then left out.
    for (const std::string& name : names) own.insert(SameNameKey(name.substr(base.size())));
    std::vector<std::string> shared;
    ListInto(g_sharedFolder, pattern, subfolders, shared);
    for (const std::string& name : shared) {
        if (own.count(SameNameKey(name.substr(g_sharedFolder.size()))) == 0) names.push_back(name);
    }
    return names;
}

std::string FindDataFile(const std::string& name) {
    if (IsAbsoluteName(name)) return Exists(name) ? WithSlashes(name) : std::string();
    // The user folder's path comes first, so a user file wins; without a shared folder the second
    // path is empty and skipped.
    for (const std::string& path : {ResolvePath(name), ResolveSharedPath(name)}) {
        if (path.empty()) continue;
        if (Exists(path)) return path;
        // The exact spelling is tried first, the case-ignoring search only when it is missing.
        if (std::string found = FindIgnoringCase(path); !found.empty()) return found;
    }
    return {};
}

std::string FindGivenFile(const std::string& name) {
    if (name.empty()) return {};
    if (IsAbsoluteName(name)) return FindDataFile(name);
    std::error_code error;
    // A '/' is appended so ResolvePathIn can join the name; when the current folder cannot be read
    // the name is looked for only in the data folders.
    const std::string current = Utf8Of(std::filesystem::current_path(error)) + "/";
    if (!error) {
        if (const std::string given = ResolvePathIn(current, name); Exists(given)) return given;
    }
    return FindDataFile(name);
}
