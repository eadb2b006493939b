#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/KeyInput.h"
#include "common/Clock.h"

// The user's settings, key assignment, lifetime play records, secret
// counters and per-collection progress, kept in one text file. Loaded by the
// constructor and written back by the destructor; in between the game works
// on the values directly. The configuration tool edits the same file while
// the game runs, so a write puts only what this object changed since it read
// (or last wrote) the file into the file as it is on disk at that moment.
class CSettings {
public:
    static constexpr int kEntryCount = 41;
    static constexpr const char* kDefaultFileName = "hobunz.ini";

    struct Entry {
        const char* key;
        int32_t* value;
        bool record; // a play record: covered by the checksum
    };

    // Loads the file (a relative name is taken from the base folder) and
    // becomes the process-wide settings object.
    explicit CSettings(std::string fileName = kDefaultFileName, IClock& clock = SystemClock());
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // Adds this run's seconds to PLAYTIME, reads the file again and replaces
    // it with what it holds now plus every value, progress entry and other
    // line this object changed since it read or last wrote it. 0 written;
    // 1 no file (discarded) or the new file cannot be created; 2 writing it
    // failed; 3 it could not be made to replace the old one. On failure the
    // old file is left as it was.
    int Write();
    // The file's text for the current values, checksum included.
    std::string Format() const;
    // After this the destructor writes nothing (a run whose records must not
    // be kept).
    void Discard() { fileName_.clear(); }

    int32_t GetProgress(const std::string& collection) const;
    void SetProgress(const std::string& collection, int32_t stageIndex);
    const std::map<std::string, int32_t>& GetProgressMap() const { return progress_; }

    // Lines whose key the game does not know are kept as read and written
    // back, so that other programs' settings survive. The text after the
    // key, or empty without such a line.
    std::string GetOtherLine(const std::string& key) const;
    // Replaces (or adds) the line of that key; the value follows a space.
    void SetOtherLine(const std::string& key, const std::string& value);

    const Entry& GetEntry(int index) const { return entries_[index]; }
    // Bits set over the records and the progress values.
    int32_t ComputeChecksum() const;

    int32_t BGM = 0;
    int32_t FULLSCREEN = 0;
    int32_t ZOOM = 0;
    int32_t BACKGROUND = 0;
    int32_t CHARACTER = 0;
    int32_t VIEWTIME = 0;
    int32_t FPS = 0;
    int32_t ESP = 0;
    int32_t GRAVITY = 0;
    int32_t DRAWMETHOD = 0;
    int32_t HYPER = 0;
    int32_t RECORDCLEAR = 0;
    int32_t RECORDMISS = 0;
    int32_t RECORDNUMBER = 0;
    int32_t BANANA = 0;
    int32_t PLAYTIME = 0;
    int32_t SLEEPTIME = 0;
    int32_t SMILES = 0;
    int32_t TIMEMASTER = 0;
    int32_t EYEWITNESS = 0;
    int32_t FEATHERIRON = 0;
    int32_t GRAPECOLORED = 0;
    int32_t ESREVER = 0;
    int32_t OUTLINE = 0;
    int32_t COLDMAN = 0;
    int32_t ANDBALLOON = 0;
    // Virtual-key codes by key id; 0 takes the key's default.
    int32_t keys[KEY_COUNT] = {};

private:
    // The values as read or last written: what changed since is this
    // program's to write.
    struct Snapshot {
        int32_t values[kEntryCount] = {};
        std::map<std::string, int32_t> progress;
        std::vector<std::string> otherLines;
    };
    struct FileOnDisk {};
    // Reads the file only: not the process-wide object, writes nothing.
    CSettings(const std::string& fileName, IClock& clock, FileOnDisk);

    Snapshot TakeSnapshot() const;
    void MergeChangesInto(CSettings& onDisk) const;
    void BuildEntries();
    void Load();
    void ParseLine(const std::string& line, int32_t& readChecksum);
    void DropMissingCollections();
    int32_t RecordBits() const;

    Entry entries_[kEntryCount];
    std::map<std::string, int32_t> progress_;
    std::vector<std::string> otherLines_;
    Snapshot asRead_;
    std::string fileName_;
    IClock& clock_;
    uint32_t startTime_ = 0;
};

// The process-wide settings object: the one constructed last, null before.
CSettings* GetSettings();

// The value of the first of these settings lines whose key (its first word,
// in any letter case) is `key`; empty when none. For readers of the settings
// file's lines that the game keeps as they are.
std::string OtherLineValue(const std::vector<std::string>& lines, const std::string& key);
