#include "common/NumberedFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "data/Paths.h"

namespace {

std::string NumberedName(int number, const std::string& extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d.", number);
    return ResolvePath(name + extension);
}

} // namespace

bool FindNumberedFile(std::string& name, const std::string& extension, int count, bool oldest) {
    std::optional<std::filesystem::file_time_type> oldestTime;
    std::string oldestName;
    for (int number = 0; number < count; ++number) {
        const std::string candidate = NumberedName(number, extension);
        if (!std::ifstream(candidate).is_open()) {
            name = candidate;
            return true;
        }
        if (!oldest) {
            continue;
        }
        std::error_code error;
        const auto written = std::filesystem::last_write_time(candidate, error);
        if (!error && (!oldestTime || written < *oldestTime)) {
            oldestTime = written;
            oldestName = candidate;
        }
    }
    if (!oldestTime) {
        return false;
    }
    name = oldestName;
    return true;
}
