#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/StageCompilerLibrary.h"

// The key of a per-stage chunk: the two letters and the stage number as two
// upper-case hexadecimal digits ("TL" and 9 give "TL09").
uint32_t GetChunkType(const char (&prefix)[3], int stage);

// The game's arguments for playing a replay back ("REPLAY") or recording it
// as a video ("RECORD"): the word and the file name without its ".hzr",
// which the game adds back; a name with another spelling of the extension
// (".HZR") whole, which the game then takes as typed.
std::vector<std::string> ReplayArguments(const std::string& word, const std::string& fileName);

// The replay files of the data folders with the stage each one holds: the
// user's first, then the shipped ones that no file of the user's hides, each
// folder's in name order.
class clsReplayList {
public:
    struct Line {
        std::string fileName; // relative to its data folder, with its extension
        std::string path;     // where the file is
        std::string text;     // UTF-8, as listed
        bool shipped = false; // in the shipped data folder, which is never written
        std::string stamp;    // the file's size and time when it was listed
    };

    explicit clsReplayList(StageCompilerLibrary& library);

    // Probes the library and re-reads the folders: a line for every replay
    // file there now. A file listed before and unchanged since keeps its line
    // without being read again.
    void RefreshReplayList();
    const std::vector<Line>& Lines() const { return lines_; }
    // Where the replay files are, for watching: the data folders.
    static std::vector<std::string> Folders();

    // "n面 " and the stage title (UTF-8) of a replay file, n counted from 1;
    // empty for a file that is no container.
    std::string ReplayCaption(const std::string& path);
    // The same for the bytes of a replay file.
    std::string CaptionOfReplay(const std::vector<uint8_t>& file);

    // Deletes the line's file and refreshes. Returns the line to select next:
    // the one above, -1 when the first line went. A file already gone counts
    // as deleted. False when the file could not be deleted or is a shipped
    // one (the list is still refreshed).
    bool Delete(int index, int& nextSelection);

private:
    std::string ChunkBytes(const std::vector<uint8_t>& file, uint32_t key);
    const Line* FindUnchanged(const std::string& path, const std::string& stamp) const;

    StageCompilerLibrary& library_;
    bool libraryAvailable_ = false;
    std::vector<Line> lines_;
};
