#include "platform/video/VideoTarget.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

bool IsVideoFile(const std::string& path) {
    char head[12] = {};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(head, sizeof head)) return false;
    const bool avi = std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "AVI ", 4) == 0;
    const bool mp4 = std::memcmp(head + 4, "ftyp", 4) == 0;
    const bool matroska = std::memcmp(head, "\x1A\x45\xDF\xA3", 4) == 0;
    return avi || mp4 || matroska;
}

VideoTarget CheckVideoTarget(const std::string& video, const std::string& source) {
    struct stat info {};
    if (stat(video.c_str(), &info) != 0) return VideoTarget::kFree;
    if (!source.empty() && SameFile(video, source)) return VideoTarget::kSameAsSource;
    return IsVideoFile(video) ? VideoTarget::kFree : VideoTarget::kNotAVideo;
}
