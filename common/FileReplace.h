#pragma once
#include <string>

// Replaces a file's contents so that a crash or a full disk at any moment
// leaves either the old file or the new one, never a truncated mix: the
// bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over the target.
// 0 replaced; 1 the temporary file cannot be created; 2 writing or flushing
// it failed; 3 renaming it over the target failed. On failure the target is
// untouched and the temporary file is gone.
int ReplaceFileContents(const std::string& path, const std::string& bytes);

// The temporary name used for a target, unique to this process so that two
// programs saving the same file never write into each other's.
std::string ReplacementTempName(const std::string& path);
