#pragma once
#include <string>

// Whether a video may be written under a name: never over the file it is
// made from (the same file however its path is written: compared by device
// and inode, so "./x", an absolute path and a link all count), and never
// over an existing file that is not a video (a replay, a stage collection,
// the settings). A file that does not exist yet is free.
enum class VideoTarget { kFree, kSameAsSource, kNotAVideo };

VideoTarget CheckVideoTarget(const std::string& video, const std::string& source);

// Whether the file starts as an AVI, MP4 or Matroska file does.
bool IsVideoFile(const std::string& path);
