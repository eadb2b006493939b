#include "platform/video/VideoTarget.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Names are UTF-8; Windows reads a narrow path in its own code page.
std::filesystem::path PathOfName(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// By the file's identity, not its name: a link or another spelling of the
// replay is still the replay. (Windows has no inode numbers in stat.)
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(PathOfName(a), PathOfName(b), error) && !error;
}

} // namespace

bool IsVideoFile(const std::string& path) {
    char head[12] = {};
    std::ifstream file(PathOfName(path), std::ios::binary);
    if (!file.read(head, sizeof head)) return false;
    const bool avi = std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "AVI ", 4) == 0;
    const bool mp4 = std::memcmp(head + 4, "ftyp", 4) == 0;
    const bool matroska = std::memcmp(head, "\x1A\x45\xDF\xA3", 4) == 0;
    return avi || mp4 || matroska;
}

VideoTarget CheckVideoTarget(const std::string& video, const std::string& source) {
    std::error_code error;
    if (!std::filesystem::exists(PathOfName(video), error)) return VideoTarget::kFree;
    if (!source.empty() && SameFile(video, source)) return VideoTarget::kSameAsSource;
    return IsVideoFile(video) ? VideoTarget::kFree : VideoTarget::kNotAVideo;
}
