/*
 * Gathers the ListDataFiles results for each pattern in turn and pairs each path with its
 * NamePart. It then sorts them by lower-cased name; stable_sort keeps the earlier entry first when
 * two names differ only in case.
 */
#include "tools/editor/model/DataFileList.h"

#include <algorithm>

#include "data/DataFolders.h"
#include "data/Paths.h"

std::vector<ListedFile> ListTopLevelDataFiles(const std::vector<std::string>& patterns) {
    std::vector<ListedFile> files;
    for (const std::string& pattern : patterns)
        for (std::string& path : ListDataFiles(pattern, false)) files.push_back({NamePart(path), std::move(path)});
    const auto key = [](std::string name) {
        LowerCase(name);
        return name;
    };
    std::stable_sort(files.begin(), files.end(),
                     [&](const ListedFile& a, const ListedFile& b) { return key(a.name) < key(b.name); });
    return files;
}
