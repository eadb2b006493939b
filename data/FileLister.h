#pragma once
#include "data/PackArchive.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Lists the files of a folder tree that match a wildcard pattern, showing
// the members of pack archives as the contents of the folders the archives
// stand for, so a listed member can be read under the listed name. Names are
// the folder, '/' and the path below it. A folder's entries come in name
// order without regard to ASCII letter case (subfolders in their place), the
// order the game's players saw on their file system; archive members come in
// archive order.
class CFileLister {
public:
    CFileLister() = default;
    CFileLister(const CFileLister&) = delete;
    CFileLister& operator=(const CFileLister&) = delete;
    ~CFileLister();

    void SetFolder(const std::string& path);
    void SetPattern(const std::string& pattern);
    void SetSubfolders(bool on) { subfolders_ = on; }

    // 0 a name was produced; 1 the listing is exhausted (and starts over at
    // the next call).
    int Next(std::string& name);
    void Close();

    // '*' any run, '?' one character, others equal ignoring ASCII case;
    // either side may hold wildcards.
    static bool WildcardMatch(const std::string& name, const std::string& pattern);

private:
    // What an item of the folder enumeration turned out to be.
    enum class Item { kSkipped, kSubfolder, kArchive, kFile };
    struct FolderEntry {
        std::string name;
        Item item;
    };

    int NextArchiveMember(std::string& name);
    void ReadFolder();
    Item Classify(const std::filesystem::directory_entry& entry, const std::string& itemName) const;
    bool StartArchive(const std::string& path, const std::string& itemName);

    std::string pattern_ = "*.*";
    std::string folder_;
    bool subfolders_ = true;
    bool enumerating_ = false;
    std::vector<FolderEntry> entries_; // of the open folder, in name order
    size_t nextEntry_ = 0;
    std::unique_ptr<CFileLister> sublister_;
    PackArchive archive_;
    std::string archivePrefix_;
};
