#pragma once
#include <string>

#include "data/DataFolders.h"
#include "data/Paths.h"

// Makes the given folders the data folders for a test and puts the previous
// ones back when it ends.
class DataFoldersScope {
public:
    explicit DataFoldersScope(const DataFolders& folders)
        : previous_{GetBaseFolder(), GetSharedDataFolder()} {
        UseDataFolders(folders);
    }
    ~DataFoldersScope() { UseDataFolders(previous_); }
    DataFoldersScope(const DataFoldersScope&) = delete;
    DataFoldersScope& operator=(const DataFoldersScope&) = delete;

private:
    DataFolders previous_;
};

// A folder path as the data folders keep it: ending in '/'.
inline std::string AsDataFolder(const std::string& path) { return path.ends_with('/') ? path : path + "/"; }
