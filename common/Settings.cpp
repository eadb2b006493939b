/*
 * Keeps the settings file's values in named fields, each tied to its key text through the entries_
 * table, and round-trips them through a CRLF text file. Construction builds that table, parses the
 * file line by line and snapshots what it read. Write folds the elapsed play time into PLAYTIME,
 * rereads the file into a second object, copies into it only what differs from the snapshot, and
 * replaces the file with that object's Format. A popcount checksum over the record entries and the
 * progress values guards the records: on a mismatch only the records are zeroed. Lines with
 * unknown keys are carried through unchanged.
 */
#include "common/Settings.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>

#include "data/DataFile.h"
#include "data/Paths.h"
#include "data/TextCodec.h"
#include "common/FileReplace.h"
#include "common/LineScanner.h"

namespace {

// Set by the main constructor. The destructor clears it only while it still points at that object,
// so a later object keeps the role when an earlier one is destroyed.
CSettings* g_settings = nullptr;

// Indexed by key id. BuildEntries pairs entry kNamedCount + id with keys[id], so this order must
// follow the key ids.
constexpr const char* kKeyNames[KEY_COUNT] = {
    "KEY_EXIT", "KEY_PAUSE", "KEY_UP", "KEY_LEFT", "KEY_RIGHT", "KEY_DOWN", "KEY_JUMP", "KEY_ATTACK",
    "KEY_SMILE", "KEY_FPS", "KEY_BGMNONE", "KEY_BGMDEF", "KEY_BGMUSER", "KEY_CAPTURE", "KEY_RECORD",
};

// Counts the set bits of the value taken as unsigned: 5 gives 2, and -1 gives 32.
int32_t BitsSet(int32_t value) { return std::popcount(static_cast<uint32_t>(value)); }

// Builds one file line, such as ZOOM 2 followed by CR LF; snprintf cuts off any line longer than
// 63 characters.
std::string Line(const char* key, int32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %d\r\n", key, value);
    return text;
}

constexpr const char* kSeparators = " \t,";

// The line's first word is the key, in any letter case.
bool LineKeyIs(const std::string& line, const std::string& key) {
    const size_t start = line.find_first_not_of(kSeparators);
    if (start == std::string::npos) return false;
    // With no separator after the key, find_first_of gives npos and min brings the end to the
    // line's length. For the line "  Volume,3" and the key VOLUME, start is 2 and end is 8, and
    // the six letters match ignoring case.
    const size_t end = std::min(line.find_first_of(kSeparators, start), line.size());
    return end - start == key.size() && std::equal(key.begin(), key.end(), line.begin() + start, [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

// Returns the text after the key and any separators that follow it, with trailing characters kept.
// For "Foo  bar baz" with a key length of 3 it gives "bar baz"; it is empty when only separators
// follow.
std::string TrimmedRest(const std::string& line, size_t keyLength) {
    const size_t start = line.find_first_not_of(kSeparators) + keyLength;
    const size_t value = line.find_first_not_of(kSeparators, start);
    return value == std::string::npos ? std::string() : line.substr(value);
}

// Returns the first word as written, with its letter case kept. It runs to the line's end when no
// separator follows and is empty for a blank line.
std::string LineKey(const std::string& line) {
    const size_t start = line.find_first_not_of(kSeparators);
    if (start == std::string::npos) return {};
    return line.substr(start, line.find_first_of(kSeparators, start) - start);
}

// A missing name counts as 0, as in GetProgress, so an absent entry and a zero one compare equal.
int32_t ProgressIn(const std::map<std::string, int32_t>& progress, const std::string& name) {
    const auto found = progress.find(name);
    return found != progress.end() ? found->second : 0;
}

} // namespace

// BuildEntries must run before Load, because Load finds keys through entries_. The snapshot is
// taken after Load so that the first Write carries only changes made during the run. startTime_
// marks the start of the play time that Write adds.
CSettings::CSettings(std::string fileName, IClock& clock) : fileName_(std::move(fileName)), clock_(clock) {
    BuildEntries();
    Load();
    asRead_ = TakeSnapshot();
    startTime_ = clock_.Milliseconds();
    g_settings = this;
}

// Discard clears fileName_, so this reader's destructor writes nothing. This constructor never
// sets g_settings.
CSettings::CSettings(const std::string& fileName, IClock& clock, FileOnDisk) : fileName_(fileName), clock_(clock) {
    BuildEntries();
    Load();
    Discard();
}

// Write's result is not checked here. A discarded object has an empty name and skips the write.
CSettings::~CSettings() {
    if (!fileName_.empty()) {
        Write();
    }
    if (g_settings == this) {
        g_settings = nullptr;
    }
}

void CSettings::BuildEntries() {
    // values and names must stay in the same order, because entry i pairs names[i] with values[i].
    int32_t* const values[] = {
        &BGM,      &FULLSCREEN, &ZOOM,      &BACKGROUND,  &CHARACTER,   &VIEWTIME,     &FPS,
        &ESP,      &GRAVITY,    &DRAWMETHOD, &HYPER,      &RECORDCLEAR, &RECORDMISS,   &RECORDNUMBER,
        &BANANA,   &PLAYTIME,   &SLEEPTIME, &SMILES,      &TIMEMASTER,  &EYEWITNESS,   &FEATHERIRON,
        &GRAPECOLORED, &ESREVER, &OUTLINE,  &COLDMAN,     &ANDBALLOON,
    };
    const char* const names[] = {
        "BGM",    "FULLSCREEN", "ZOOM",       "BACKGROUND",  "CHARACTER",   "VIEWTIME",   "FPS",
        "ESP",    "GRAVITY",    "DRAWMETHOD", "HYPER",       "RECORDCLEAR", "RECORDMISS", "RECORDNUMBER",
        "BANANA", "PLAYTIME",   "SLEEPTIME",  "SMILES",      "TIMEMASTER",  "EYEWITNESS", "FEATHERIRON",
        "GRAPECOLORED", "ESREVER", "OUTLINE", "COLDMAN",     "ANDBALLOON",
    };
    // Entries from BANANA on, indices 14 to 25, are records and fall under the checksum. The key
    // codes at indices 26 to 40 are not.
    constexpr int kFirstRecord = 14; // BANANA
    constexpr int kNamedCount = static_cast<int>(std::size(names));
    static_assert(kNamedCount + KEY_COUNT == kEntryCount);
    for (int i = 0; i < kNamedCount; ++i) {
        entries_[i] = {names[i], values[i], i >= kFirstRecord};
    }
    for (int id = 0; id < KEY_COUNT; ++id) {
        entries_[kNamedCount + id] = {kKeyNames[id], &keys[id], false};
    }
}

void CSettings::Load() {
    CDataFile file;
    // A missing or unreadable file leaves every value at 0, with no progress and no other lines.
    if (fileName_.empty() || file.Read(fileName_) != 0) {
        return;
    }
    int32_t readChecksum = 0;
    std::string line;
    while (file.ReadLine(line) == 0) {
        ParseLine(line, readChecksum);
    }
    // A file without a CHECKSUM line reads as 0, which matches only when no record or progress
    // value has a bit set.
    if (ComputeChecksum() != readChecksum) {
        // Records edited by hand are not trusted; settings and progress are.
        for (Entry& entry : entries_) {
            if (entry.record) {
                *entry.value = 0;
            }
        }
    }
    // Runs after the checksum test, because that test must count the progress lines as read,
    // including those of collections that no longer exist.
    DropMissingCollections();
}

void CSettings::ParseLine(const std::string& line, int32_t& readChecksum) {
    CLineScanner scanner(line.c_str());
    // PROGRESS and CHECKSUM are tried before the entries. A PROGRESS line whose name is not a
    // valid quoted string is dropped and is not kept as another line. The index stays 0 when no
    // number follows.
    if (scanner.Match("PROGRESS")) {
        std::string name;
        if (scanner.GetQuoted(name) != 0) {
            return;
        }
        int32_t index = 0;
        scanner.GetNum(index);
        progress_[StoredFileName(name)] = index;
        return;
    }
    if (scanner.Match("CHECKSUM")) {
        scanner.GetNum(readChecksum);
        return;
    }
    // The first entry whose key matches takes the number.
    for (Entry& entry : entries_) {
        if (scanner.Match(entry.key)) {
            scanner.GetNum(*entry.value);
            return;
        }
    }
    // A line is kept only when it holds more than separators and contains no CR or LF. Format adds
    // the line break back.
    if (line.find_first_not_of(" \t,") != std::string::npos && line.find_first_of("\r\n") == std::string::npos) {
        otherLines_.push_back(line);
    }
}

std::string OtherLineValue(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
        if (LineKeyIs(line, key)) {
            return TrimmedRest(line, key.size());
        }
    }
    return {};
}

std::string CSettings::GetOtherLine(const std::string& key) const { return OtherLineValue(otherLines_, key); }

// Only the first line with that key, in any letter case, is replaced. The new line uses the key as
// given here.
void CSettings::SetOtherLine(const std::string& key, const std::string& value) {
    const std::string text = key + " " + value;
    for (std::string& line : otherLines_) {
        if (LineKeyIs(line, key)) {
            line = text;
            return;
        }
    }
    otherLines_.push_back(text);
}

void CSettings::DropMissingCollections() {
    // Removes the progress of every collection for which Exists is false, so those entries are
    // neither kept nor written.
    std::erase_if(progress_, [](const auto& item) { return !Exists(item.first); });
}

int32_t CSettings::RecordBits() const {
    // Sums BitsSet over the record entries only; ComputeChecksum adds the progress values to this.
    int32_t sum = 0;
    for (const Entry& entry : entries_) {
        if (entry.record) {
            sum += BitsSet(*entry.value);
        }
    }
    return sum;
}

int32_t CSettings::ComputeChecksum() const {
    int32_t sum = RecordBits();
    // With BANANA at 3 (two bits) and one progress value of 4 (one bit), the checksum is 3.
    for (const auto& item : progress_) {
        sum += BitsSet(item.second);
    }
    return sum;
}

int32_t CSettings::GetProgress(const std::string& collection) const {
    auto found = progress_.find(collection);
    return found != progress_.end() ? found->second : 0;
}

void CSettings::SetProgress(const std::string& collection, int32_t stageIndex) { progress_[collection] = stageIndex; }

// The checksum covers exactly the progress lines written, so that the file
// always loads back with its records.
std::string CSettings::Format() const {
    std::string text;
    // A value of 0 is not written; it reads back as the field's initial 0.
    for (const Entry& entry : entries_) {
        if (*entry.value != 0) {
            text += Line(entry.key, *entry.value);
        }
    }
    int32_t checksum = RecordBits();
    for (const auto& [name, index] : progress_) {
        // A name that would not read back (a quote or line break, too long)
        // is left out: the checksum would no longer match and every record
        // would be reset. One code page 932 lacks a character of (a folder
        // such as /home/josé/) is kept as its UTF-8.
        const std::string onDisk = StoredNameBytes(name);
        if (index != 0 && CLineScanner::CanQuote(onDisk)) {
            text += "PROGRESS \"" + onDisk + "\" " + std::to_string(index) + "\r\n";
            checksum += BitsSet(index);
        }
    }
    for (const std::string& line : otherLines_) {
        text += line + "\r\n";
    }
    text += Line("CHECKSUM", checksum);
    return text;
}

CSettings::Snapshot CSettings::TakeSnapshot() const {
    Snapshot snapshot;
    // Values are stored by entry index. MergeChangesInto relies on both objects having built
    // entries_ in the same order.
    for (int i = 0; i < kEntryCount; ++i) snapshot.values[i] = *entries_[i].value;
    snapshot.progress = progress_;
    snapshot.otherLines = otherLines_;
    return snapshot;
}

// A value both programs changed ends as this one's: the last writer wins
// for that value only.
void CSettings::MergeChangesInto(CSettings& onDisk) const {
    // Both objects ran BuildEntries, so index i names the same field in each.
    for (int i = 0; i < kEntryCount; ++i) {
        if (*entries_[i].value != asRead_.values[i]) *onDisk.entries_[i].value = *entries_[i].value;
    }
    // Takes the union of the names present now and as read. A progress entry that went to 0 or
    // vanished here therefore still reaches the file as 0, which Format then leaves out.
    std::map<std::string, int32_t> names = progress_;
    names.insert(asRead_.progress.begin(), asRead_.progress.end());
    for (const auto& item : names) {
        const int32_t now = ProgressIn(progress_, item.first);
        if (now != ProgressIn(asRead_.progress, item.first)) onDisk.progress_[item.first] = now;
    }
    // Only lines not found verbatim in the snapshot are carried, rewritten as the key, one space
    // and the rest. A line this object no longer holds stays on disk as it is.
    for (const std::string& line : otherLines_) {
        if (std::find(asRead_.otherLines.begin(), asRead_.otherLines.end(), line) != asRead_.otherLines.end()) continue;
        const std::string key = LineKey(line);
        onDisk.SetOtherLine(key, TrimmedRest(line, key.size()));
    }
}

int CSettings::Write() {
    if (fileName_.empty()) {
        return 1;
    }
    // Whole seconds only; the rest carries over to a later Write.
    const uint32_t seconds = (clock_.Milliseconds() - startTime_) / 1000u;
    PLAYTIME = static_cast<int32_t>(static_cast<uint32_t>(PLAYTIME) + seconds);
    startTime_ += seconds * 1000u;
    // A fresh read of the file as it is now, with its own checksum test. Because this object is
    // discarded, it writes nothing when it goes out of scope.
    CSettings onDisk(fileName_, clock_, FileOnDisk{});
    MergeChangesInto(onDisk);
    const int result = ReplaceFileContents(ResolvePath(fileName_), onDisk.Format());
    // On failure the snapshot is kept, so the next Write carries the changes again, including the
    // seconds already added to PLAYTIME.
    if (result == 0) asRead_ = TakeSnapshot();
    return result;
}

CSettings* GetSettings() { return g_settings; }
