/*
 * Lists the replay files of the data folders and captions each one with the stage number and title
 * read from its chunk container through the stage compiler library. RefreshReplayList probes the
 * library, lists the files user first, reuses any line whose path and size-and-time stamp are
 * unchanged, and reads only the rest. A caption checks the header's magic, checks the header's
 * sizes against the body, has the library decode the STGN chunk for the stage number, then that
 * stage's TL chunk for the title. Delete removes only user files and then refreshes.
 */
#include "tools/config/model/clsReplayList.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "data/ChunkFile.h"
#include "data/DataFile.h"
#include "data/DataFolders.h"
#include "data/LzssCodec.h"
#include "data/Paths.h"
#include "data/StageCollection.h"
#include "data/TextCodec.h"

namespace {

constexpr const char* kExtension = ".hzr";

struct ReplayFile {
    bool shipped;
    std::string name; // relative to its data folder
    std::string path;
};

std::vector<ReplayFile> ListReplayFiles()
{
    std::vector<ReplayFile> files;
    for (const std::string& path : ListDataFiles(std::string("*") + kExtension)) {
        // A file counts as the user's when its path starts with the base folder; the cut length is
        // that of whichever folder holds it, so name is the part below it.
        const bool shipped = !path.starts_with(GetBaseFolder());
        const size_t folderLength = shipped ? GetSharedDataFolder().size() : GetBaseFolder().size();
        files.push_back({shipped, path.substr(folderLength), path});
    }
    std::sort(files.begin(), files.end(), [](const ReplayFile& a, const ReplayFile& b) {
        // false orders before true, so user files come first and shipped files second, each group
        // by name.
        return std::tie(a.shipped, a.name) < std::tie(b.shipped, b.name);
    });
    return files;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    CDataFile file;
    // An unreadable file gives no bytes, which CaptionOfReplay turns into an empty caption through
    // its size check.
    if (file.Read(path) != 0)
        return {};
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

// Size and modification time: a file rewritten under its name reads anew.
std::string FileStamp(const std::string& path)
{
    // The error_code overloads return a sentinel instead of throwing, so a stamp is still built
    // even for a file that vanished.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const auto time = std::filesystem::last_write_time(path, error);
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

// Whether the header's sizes fit the bytes that follow it, so that the
// library never reads past them nor allocates more than they can decode to.
bool BodyFits(uint32_t uncompressed, uint32_t compressed, size_t bodySize)
{
    // The decoded size must fit in the body in the first case; otherwise, e.g. compressed 100,
    // body 150 and uncompressed 500, it needs 100 <= 150 and 500 <= MaxDecodedSize(100).
    if (uncompressed <= compressed)
        return uncompressed <= bodySize;
    return compressed <= bodySize && uncompressed <= LzssCodec::MaxDecodedSize(compressed);
}

} // namespace

uint32_t GetChunkType(const char (&prefix)[3], int stage)
{
    // Builds a four-character name from the two letters and "00" and hands it, with the stage, to
    // StageKey.
    const char prefixKey[5] = {prefix[0], prefix[1], '0', '0', '\0'};
    return StageKey(MakeChunkKey(prefixKey), stage);
}

// Only the last extension goes, and only as the game adds it back: "b.HZR"
// is passed whole, which the game takes as typed, so it never opens a
// "b.hzr" beside it instead.
std::vector<std::string> ReplayArguments(const std::string& word, const std::string& fileName)
{
    const bool extended = fileName.ends_with(kExtension);
    // "stage1.hzr" gives "stage1"; the subtraction only happens when the lower-case extension is
    // present.
    return {word, fileName.substr(0, fileName.size() - (extended ? std::strlen(kExtension) : 0))};
}

clsReplayList::clsReplayList(StageCompilerLibrary& library) : library_(library) {}

std::vector<std::string> clsReplayList::Folders()
{
    std::vector<std::string> folders = {GetBaseFolder()};
    // An empty shared folder is left out so no empty path is returned for watching.
    if (!GetSharedDataFolder().empty())
        folders.push_back(GetSharedDataFolder());
    return folders;
}

void clsReplayList::RefreshReplayList()
{
    const bool wasAvailable = libraryAvailable_;
    libraryAvailable_ = library_.Probe();
    // Availability decides whether captions have a stage part, so when it changes no cached line
    // may be reused and every file is read again.
    if (libraryAvailable_ != wasAvailable)
        lines_.clear(); // every caption changes
    std::vector<Line> lines;
    for (const ReplayFile& file : ListReplayFiles()) {
        std::string stamp = FileStamp(file.path);
        // Same path and same stamp reuse the cached line without opening the file.
        if (const Line* known = FindUnchanged(file.path, stamp)) {
            lines.push_back(*known);
            continue;
        }
        std::string text = file.name.substr(0, file.name.size() - std::strlen(kExtension));
        if (libraryAvailable_)
            text += " - " + ReplayCaption(file.path);
        lines.push_back({file.name, file.path, text, file.shipped, std::move(stamp)});
    }
    // Replaced whole, so lines of files that are gone drop out.
    lines_ = std::move(lines);
}

const clsReplayList::Line* clsReplayList::FindUnchanged(const std::string& path, const std::string& stamp) const
{
    const auto found = std::find_if(lines_.begin(), lines_.end(),
                                    [&](const Line& line) { return line.path == path && line.stamp == stamp; });
    return found == lines_.end() ? nullptr : &*found;
}

std::string clsReplayList::ChunkBytes(const std::vector<uint8_t>& file, uint32_t key)
{
    // Offsets 8 and 12 of the header hold, little-endian, the decoded size and the stored size;
    // callers must have checked the file is at least kHeaderSize bytes, which also keeps the
    // body-size subtraction from wrapping.
    const uint32_t uncompressed = ReadLe32(file.data() + 8);
    const uint32_t compressed = ReadLe32(file.data() + 12);
    const uint8_t* body = file.data() + ChunkFile::kHeaderSize;
    if (!BodyFits(uncompressed, compressed, file.size() - ChunkFile::kHeaderSize))
        return {};
    uint32_t size = 0;
    // The library returns the address of the decoded bytes and their count, 0 on failure; they are
    // copied into the string at once.
    const uintptr_t address = library_.GetCompressedStageData(body, uncompressed, compressed, key, &size);
    if (address == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(address), size);
}

std::string clsReplayList::ReplayCaption(const std::string& path)
{
    return CaptionOfReplay(ReadFileBytes(path));
}

std::string clsReplayList::CaptionOfReplay(const std::vector<uint8_t>& file)
{
    if (file.size() < ChunkFile::kHeaderSize ||
        std::memcmp(file.data(), ChunkFile::kMagic, sizeof ChunkFile::kMagic) != 0)
        return {};
    const std::string stageNumber = ChunkBytes(file, MakeChunkKey("STGN"));
    // Fewer than 4 bytes, including a failed decode, count as stage 0.
    const int32_t stage = stageNumber.size() >= 4
                              ? static_cast<int32_t>(ReadLe32(reinterpret_cast<const uint8_t*>(stageNumber.data())))
                              : 0;
    std::string title = ChunkBytes(file, GetChunkType("TL", stage));
    title = title.substr(0, title.find('\0'));
    // Widened so stage INT32_MAX plus 1 cannot overflow; stage 0 gives "1面 ".
    return std::to_string(static_cast<int64_t>(stage) + 1) + "面 " + Cp932ToUtf8(title);
}

bool clsReplayList::Delete(int index, int& nextSelection)
{
    nextSelection = -1;
    if (index < 0 || index >= static_cast<int>(lines_.size()))
        return false;
    std::error_code error;
    const std::string& path = lines_[index].path;
    // Shipped files are never removed. remove returns false for a file that did not exist, and the
    // exists test then counts it as removed; path refers into lines_, so it is used only before
    // the refresh replaces the list.
    const bool removed = !lines_[index].shipped &&
                         (std::filesystem::remove(path, error) || !std::filesystem::exists(path, error));
    // A shipped file the deleted one hid comes back.
    RefreshReplayList();
    // Deleting index 3 of 5 selects 2; deleting index 0 gives -1; a failed delete at 3 keeps 3,
    // clamped to the new last line, and an empty list gives -1.
    nextSelection = std::min(removed ? index - 1 : index, static_cast<int>(lines_.size()) - 1);
    return removed;
}
