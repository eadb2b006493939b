/*
 * Gathers where the running program sits on POSIX systems. The program folder comes from the
 * /proc/self/exe link, the user data folder from XDG_DATA_HOME or the home folder, and access()
 * decides whether the program folder can be written.
 */
#include "common/ProgramPlace.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string HomeFolder() {
    // An empty HOME counts as unset, and the password database's home folder is used instead.
    // Without either, the home is empty.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

ProgramPlace ProgramPlaceOfThisProcess() {
    ProgramPlace place;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the program folder falls back to "./".
    place.programFolder = AsFolder(error ? std::string(".") : program.parent_path().string());
    place.currentFolder = AsFolder(std::filesystem::current_path(error).string());
    const std::string home = HomeFolder();
    place.userDataFolder = UserDataFolder(std::getenv("XDG_DATA_HOME"), home.c_str());
    place.programFolderWritable = IsWritableFolder(place.programFolder);
    return place;
}

// W_OK asks for write permission; a result of 0 means it is granted.
bool IsWritableFolder(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

