/*
 * Next works as a resumable state machine: a live sublister is drained first, then an open
 * archive, then the sorted entries of the folder, read on the first call. Subfolders are listed
 * depth-first by a child lister with the same pattern and settings. When the entries run out the
 * lister closes itself, so the next call rereads the folder. WildcardMatch serves both folder
 * entries and archive members.
 */
#include "data/FileLister.h"

#include "data/Paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Bytes are compared as unsigned after upper-casing ASCII letters, so "aZ" sorts before "a_" ('Z'
// is 90, '_' is 95). A prefix sorts first, and names equal but for case fall back to the plain
// comparison, putting "AB" before "ab", so the order is total.
bool NameBefore(const std::string& a, const std::string& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
        const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Cuts at the last dot: "pack.v2.dat" gives "pack.v2"; a name without a dot is returned whole.
std::string WithoutExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

CFileLister::~CFileLister() { Close(); }

// Dropping trailing slashes keeps the joined names to single slashes; "/" becomes empty, which
// ReadFolder reads as the root.
void CFileLister::SetFolder(const std::string& path) {
    folder_ = WithSlashes(path);
    while (!folder_.empty() && folder_.back() == '/')
        folder_.pop_back();
}

// A new pattern ends the listing in progress, so the next call starts over.
void CFileLister::SetPattern(const std::string& pattern) {
    Close();
    pattern_ = pattern;
}

void CFileLister::Close() {
    enumerating_ = false;
    entries_.clear();
    nextEntry_ = 0;
    archive_.Close();
    sublister_.reset();
}

int CFileLister::Next(std::string& name) {
    for (;;) {
        if (sublister_) {
            if (sublister_->Next(name) == 0)
                return 0;
            sublister_.reset();
        }
        if (archive_.IsOpen()) {
            if (NextArchiveMember(name) == 0)
                return 0;
            // NextArchiveMember closes the exhausted archive, so the loop goes on to the folder's
            // next entry.
            continue;
        }
        if (!enumerating_)
            ReadFolder();
        if (nextEntry_ >= entries_.size()) {
            // Close clears enumerating_, so a further call rereads the folder and starts over.
            Close();
            return 1;
        }
        const FolderEntry& entry = entries_[nextEntry_++];
        const std::string itemName = entry.name;
        const std::string path = folder_ + "/" + itemName;
        switch (entry.item) {
        case Item::kSubfolder:
            sublister_ = std::make_unique<CFileLister>();
            sublister_->SetFolder(path);
            sublister_->SetPattern(pattern_);
            sublister_->SetSubfolders(subfolders_);
            break;
        case Item::kArchive:
            // An archive that cannot be opened is listed as an ordinary file when it matches the
            // pattern.
            if (StartArchive(path, itemName))
                break;
            [[fallthrough]];
        case Item::kFile:
            if (WildcardMatch(itemName, pattern_)) {
                name = path;
                return 0;
            }
            break;
        case Item::kSkipped:
            break;
        }
    }
}

void CFileLister::ReadFolder() {
    enumerating_ = true;
    entries_.clear();
    nextEntry_ = 0;
    std::error_code error;
    // An error opening or advancing stops the read; the entries gathered so far are still sorted
    // and listed.
    std::filesystem::directory_iterator folder(PathOf(folder_.empty() ? "/" : folder_), error);
    for (; !error && folder != std::filesystem::directory_iterator(); folder.increment(error)) {
        std::string name = Utf8Of(folder->path().filename());
        const Item item = Classify(*folder, name);
        entries_.push_back({std::move(name), item});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return NameBefore(a.name, b.name); });
}

CFileLister::Item CFileLister::Classify(const std::filesystem::directory_entry& entry,
                                        const std::string& itemName) const {
    std::error_code error;
    // A link to a folder is never followed: it could lead back up the tree.
    const bool link = entry.is_symlink(error);
    if (!error && !link && entry.is_directory(error))
        return subfolders_ ? Item::kSubfolder : Item::kSkipped;
    // A link to a file counts as the file.
    if (error || !entry.is_regular_file(error) || error)
        return Item::kSkipped;
    // Only with subfolders on is a ".dat" file (any letter case) opened as an archive; otherwise
    // it is a plain file.
    return subfolders_ && WildcardMatch(itemName, "*.dat") ? Item::kArchive : Item::kFile;
}

bool CFileLister::StartArchive(const std::string& path, const std::string& itemName) {
    if (archive_.Open(path) != 0)
        return false;
    // Members appear under a folder named after the archive: "stages/pack.dat" holding "a.stg"
    // lists as "stages/pack/a.stg".
    archivePrefix_ = folder_ + "/" + WithoutExtension(itemName) + "/";
    return true;
}

int CFileLister::NextArchiveMember(std::string& name) {
    PackArchive::Entry entry;
    while (archive_.NextEntry(entry) == 0) {
        if (!WildcardMatch(entry.name, pattern_))
            continue;
        std::string member = archivePrefix_ + WithSlashes(entry.name);
        // A member is left out when a file exists at that path on disk, since reading the name
        // finds the disk file first.
        if (!Exists(member)) {
            name = member;
            return 0;
        }
    }
    archive_.Close();
    return 1;
}

bool CFileLister::WildcardMatch(const std::string& name, const std::string& pattern) {
    // matches[i * width + j]: name from i on matches pattern from j on.
    const size_t n = name.size();
    const size_t m = pattern.size();
    const size_t width = m + 1;
    std::vector<char> matches((n + 1) * width, 0);
    auto at = [&](size_t i, size_t j) -> char& { return matches[i * width + j]; };
    // Cells are filled from the ends backwards, so each one reads only cells already set. For
    // "a.dat" against "*.DAT", at(0,0) follows the star over "a" to at(1,1), where ".dat" equals
    // ".DAT" ignoring case.
    for (size_t i = n + 1; i-- > 0;) {
        for (size_t j = m + 1; j-- > 0;) {
            bool nameEnded = i == n;
            bool patternEnded = j == m;
            if (nameEnded && patternEnded)
                at(i, j) = 1;
            else if (!patternEnded && pattern[j] == '*')
                at(i, j) = at(i, j + 1) || (!nameEnded && at(i + 1, j));
            else if (!nameEnded && name[i] == '*')
                at(i, j) = at(i + 1, j) || (!patternEnded && at(i, j + 1));
            else if (nameEnded || patternEnded)
                at(i, j) = 0;
            else if (pattern[j] == '?' || name[i] == '?' || UpperAscii(name[i]) == UpperAscii(pattern[j]))
                at(i, j) = at(i + 1, j + 1);
        }
    }
    return at(0, 0) != 0;
}
