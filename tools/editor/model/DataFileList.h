#pragma once
#include <string>
#include <vector>

// A file the editor's lists offer: the name it is known by in the data
// folders and the path it is read from.
struct ListedFile {
    std::string name;
    std::string path;
};

// The files at the top of the data folders that match any of the patterns:
// the user folder's, and the shipped ones it does not hide; sorted by name
// ignoring ASCII case. Reading a listed name back through the data folders
// gives the listed path.
std::vector<ListedFile> ListTopLevelDataFiles(const std::vector<std::string>& patterns);
