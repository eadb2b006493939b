#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/config/model/clsLineParser.h"

// The settings-file keys the tool knows, in the order it tries them when
// reading and writes them.
enum SettingKey {
    SET_BGM,
    SET_FULLSCREEN,
    SET_BACKGROUND,
    SET_CHARACTER,
    SET_VIEWTIME,
    SET_RECORDCLEAR,
    SET_RECORDMISS,
    SET_RECORDNUMBER,
    SET_BANANA,
    SET_PLAYTIME,
    SET_SLEEPTIME,
    SET_SMILES,
    SET_TIMEMASTER,
    SET_FPS,
    SET_EYEWITNESS,
    SET_ESP,
    SET_FEATHERIRON,
    SET_GRAVITY,
    SET_GRAPECOLORED,
    SET_ESREVER,
    SET_DRAWMETHOD,
    SET_OUTLINE,
    SET_COLDMAN,
    SET_HYPER,
    SET_ANDBALLOON,
    SET_CHECKSUM,
    SETTING_COUNT
};

struct KeyAssignment {
    std::string identifier;
    std::string description; // UTF-8
    int32_t code = 0;        // Windows virtual-key code, 0 = the game's default
    int32_t defaultCode = 0; // the key the game uses for code 0

    // The code and the key the game will use: "88 (X)", "0 (標準：Z)".
    std::string CodeText() const;
};

// The game's settings file as the configuration tool edits it. Values are
// held as read, except where a control cannot show them (the BGM mode, the
// time display, the three scroll bars); records and CHECKSUM are never
// changed, so the game keeps accepting the records. Lines the tool does not
// know (progress, ZOOM, anything else) are written back unchanged after the
// key assignments. The game may write the file while the tool is open:
// saving reads it again and changes only what the tool changed since it
// read or last saved it, so the game's records and lines stay.
class clsSettings {
public:
    static constexpr int32_t kPercentMax = 100;
    static constexpr int32_t kRecordNumberMax = 1000;
    static constexpr int32_t kGravityNone = 3;

    clsSettings();

    static const char* KeyName(SettingKey key);

    int32_t Get(SettingKey key) const { return values_[key]; }
    void Set(SettingKey key, int32_t value) { values_[key] = value; }
    // Whether a line of the file named this key (the secrets unlock on it).
    bool WasRead(SettingKey key) const { return read_[key]; }
    // "重力：なし" is offered once ANDBALLOON or a GRAVITY of 3 was read.
    bool OffersNoGravity() const { return WasRead(SET_ANDBALLOON) || gravityNoneRead_; }

    void AddKey(const std::string& identifier, const std::string& description, int32_t defaultCode = 0);
    // Sets the code of the key whose identifier starts the parser's line;
    // false when none does.
    bool ReadKey(clsLineParser& parser);
    // Index of the key with that description, -1 when there is none.
    int GetKeyByDsc(const std::string& description) const;
    const std::vector<KeyAssignment>& Keys() const { return keys_; }
    void SetKeyCode(int index, int32_t code);
    // The key list shows "にっこり" only once SMILES is non-zero.
    bool IsKeyListed(int index) const;

    // The play-record lines of the records list, in the order of the file.
    const std::vector<std::string>& RecordLines() const { return recordLines_; }
    const std::vector<std::string>& KeptLines() const { return keptLines_; }

    // Back to the defaults: every value and code 0, nothing read or kept.
    void Reset();
    // Reset, then read the file (a relative name from the data folders);
    // false (defaults kept) when it cannot be read.
    bool Load(const std::string& path);
    void ReadLine(const std::string& line);
    // The file's text, CR LF line ends.
    std::string Format() const;
    // Merges this tool's changes into the file as it is now and writes it
    // (a relative name to the user's data folder). 0 written; 1-3 the
    // failing step of replacing the file (the old file stays).
    int Save(const std::string& path);

private:
    struct Snapshot {
        int32_t values[SETTING_COUNT] = {};
        std::vector<int32_t> codes;
    };
    Snapshot TakeSnapshot() const;
    void MergeChangesInto(clsSettings& onDisk) const;
    bool ReadSetting(clsLineParser& parser);
    void Take(SettingKey key, int32_t value);
    void AddRecordLine(SettingKey key, int32_t value);

    int32_t values_[SETTING_COUNT] = {};
    bool read_[SETTING_COUNT] = {};
    bool gravityNoneRead_ = false;
    std::vector<KeyAssignment> keys_;
    std::vector<std::string> recordLines_;
    std::vector<std::string> keptLines_;
    Snapshot asRead_;
};
