/*
 * Walks the numbered names in order through FindDataFile. It stops at the first number no data
 * folder has and, in oldest mode, keeps the oldest user file seen along the way.
 */
#include "common/NumberedFile.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "data/DataFolders.h"
#include "data/Paths.h"

namespace {

std::string NumberedName(int number, const std::string& extension) {
    char name[32];
    // %03d pads to three digits: 7 with "rep" gives "007.rep". Numbers above 999 print wider.
    std::snprintf(name, sizeof name, "%03d.", number);
    return name + extension;
}

} // namespace

bool FindNumberedFile(std::string& name, const std::string& extension, int count, bool oldest) {
    std::optional<std::filesystem::file_time_type> oldestTime;
    std::string oldestName;
    for (int number = 0; number < count; ++number) {
        const std::string candidate = NumberedName(number, extension);
        const std::string existing = FindDataFile(candidate);
        if (existing.empty()) {
            name = ResolvePath(candidate);
            // The first free number wins at once, even in oldest mode and even when older user
            // files came before it.
            return true;
        }
        // A shipped file is never replaced, nor hidden by a file of the user's.
        if (!oldest || !existing.starts_with(GetBaseFolder())) {
            continue;
        }
        std::error_code error;
        const auto written = std::filesystem::last_write_time(PathOf(existing), error);
        // A file whose write time cannot be read is skipped. The strict comparison keeps the lower
        // number when two times are equal.
        if (!error && (!oldestTime || written < *oldestTime)) {
            oldestTime = written;
            oldestName = existing;
        }
    }
    // No user file was seen, either because oldest mode was off or because every name was a
    // shipped file.
    if (!oldestTime) {
        return false;
    }
    name = oldestName;
    return true;
}
