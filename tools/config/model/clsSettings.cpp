/*
 * Reads and writes the game's settings file: each line is tried against the setting names in enum
 * order, then against the key identifiers, and otherwise kept verbatim. Setting values are clamped
 * where the tool's controls need a range, and every setting line read also adds that setting's
 * play-record lines. Key assignments come from a fixed table with defaults from CKeyInput. Load
 * resets, reads and snapshots; Save reloads the current file into a fresh object, copies over only
 * values and codes that differ from the snapshot, and writes the result.
 */
#include "tools/config/model/clsSettings.h"

#include <algorithm>

#include "common/FileReplace.h"
#include "common/KeyInput.h"
#include "common/KeyNames.h"
#include "data/Paths.h"
#include "tools/config/model/PlayRecords.h"
#include "tools/config/model/TextFileLines.h"

namespace {

// Indexed by SettingKey, so the order must match the enum; it is also the order lines are matched
// in and written in.
constexpr const char* kKeyNames[SETTING_COUNT] = {
    "BGM",         "FULLSCREEN",   "BACKGROUND", "CHARACTER",  "VIEWTIME", "RECORDCLEAR", "RECORDMISS",
    "RECORDNUMBER", "BANANA",      "PLAYTIME",   "SLEEPTIME",  "SMILES",   "TIMEMASTER",  "FPS",
    "EYEWITNESS",  "ESP",          "FEATHERIRON", "GRAVITY",   "GRAPECOLORED", "ESREVER", "DRAWMETHOD",
    "OUTLINE",     "COLDMAN",      "HYPER",      "ANDBALLOON", "CHECKSUM",
};

// Written even when 0; the keys after them only when not 0.
constexpr int kAlwaysWritten = SET_SLEEPTIME + 1;

struct KeyText {
    const char* identifier;
    const char* description;
    KeyId id;
};

// This order fixes the order of keys_ and so of Snapshot::codes; MergeChangesInto pairs codes of
// two objects by index.
constexpr KeyText kKeyTexts[] = {
    {"KEY_PAUSE", "ポーズ・スタート", KEY_PAUSE},
    {"KEY_UP", "上", KEY_UP},
    {"KEY_LEFT", "左", KEY_LEFT},
    {"KEY_RIGHT", "右", KEY_RIGHT},
    {"KEY_DOWN", "下", KEY_DOWN},
    {"KEY_JUMP", "ジャンプ", KEY_JUMP},
    {"KEY_ATTACK", "攻撃", KEY_ATTACK},
    {"KEY_SMILE", "にっこり", KEY_SMILE},
    {"KEY_FPS", "FPS表示", KEY_FPS},
    {"KEY_BGMNONE", "BGM消す", KEY_BGMNONE},
    {"KEY_BGMDEF", "BGM標準に切り替え", KEY_BGMDEF},
    {"KEY_BGMUSER", "BGMユーザー", KEY_BGMUSER},
    {"KEY_CAPTURE", "ゲーム画面保存", KEY_CAPTURE},
    {"KEY_RECORD", "リプレイ保存", KEY_RECORD},
    {"KEY_EXIT", "強制終了", KEY_EXIT},
};

// Must equal the KEY_SMILE description in the table above, since IsKeyListed finds the key by
// comparing this text.
constexpr const char* kSmileDescription = "にっこり";

} // namespace

std::string KeyAssignment::CodeText() const
{
    // Code 0 shows the name of the default key after a prefix; any other code shows its own key
    // name.
    const std::string name = code == 0 ? std::string("標準：") + GetVirtualKeyName(defaultCode) : GetVirtualKeyName(code);
    return std::to_string(code) + " (" + name + ")";
}

clsSettings::clsSettings()
{
    for (const KeyText& key : kKeyTexts)
        AddKey(key.identifier, key.description, CKeyInput::kDefaultCodes[key.id]);
    // Taken at construction so even an unloaded object's snapshot holds one code per key.
    asRead_ = TakeSnapshot();
}

const char* clsSettings::KeyName(SettingKey key) { return kKeyNames[key]; }

void clsSettings::AddKey(const std::string& identifier, const std::string& description, int32_t defaultCode)
{
    keys_.push_back({identifier, description, 0, defaultCode});
}

bool clsSettings::ReadKey(clsLineParser& parser)
{
    for (KeyAssignment& key : keys_) {
        if (parser.IsMatch(key.identifier)) {
            // A missing number leaves the code as it was, but the line still counts as read and is
            // not kept.
            parser.GetNum(key.code);
            return true;
        }
    }
    return false;
}

int clsSettings::GetKeyByDsc(const std::string& description) const
{
    const auto found = std::find_if(keys_.begin(), keys_.end(),
                                    [&](const KeyAssignment& key) { return key.description == description; });
    return found == keys_.end() ? -1 : static_cast<int>(found - keys_.begin());
}

void clsSettings::SetKeyCode(int index, int32_t code)
{
    if (index >= 0 && index < static_cast<int>(keys_.size()))
        keys_[index].code = code;
}

bool clsSettings::IsKeyListed(int index) const
{
    // Only the smile key depends on a setting; every other valid index is listed.
    return index >= 0 && index < static_cast<int>(keys_.size()) &&
           (keys_[index].description != kSmileDescription || Get(SET_SMILES) != 0);
}

void clsSettings::Reset()
{
    std::fill(std::begin(values_), std::end(values_), 0);
    std::fill(std::begin(read_), std::end(read_), false);
    gravityNoneRead_ = false;
    // Codes are zeroed but the key list itself stays, so its length keeps matching the snapshot.
    for (KeyAssignment& key : keys_)
        key.code = 0;
    recordLines_.clear();
    keptLines_.clear();
}

bool clsSettings::Load(const std::string& path)
{
    Reset();
    const bool read = ReadTextFileLines(path, [this](const std::string& line) { ReadLine(line); });
    asRead_ = TakeSnapshot();
    return read;
}

void clsSettings::ReadLine(const std::string& line)
{
    clsLineParser parser;
    parser.SetLine(line);
    // Settings are tried first; since a failed IsMatch only skips separators, the same parser then
    // goes to ReadKey.
    if (!ReadSetting(parser) && !ReadKey(parser))
        keptLines_.push_back(line);
}

bool clsSettings::ReadSetting(clsLineParser& parser)
{
    for (int key = 0; key < SETTING_COUNT; ++key) {
        if (!parser.IsMatch(kKeyNames[key]))
            continue;
        int32_t value = 0;
        // A name with no number is consumed: not kept, not marked read, value unchanged.
        if (parser.GetNum(value) == 0)
            Take(static_cast<SettingKey>(key), value);
        return true;
    }
    return false;
}

void clsSettings::Take(SettingKey key, int32_t value)
{
    switch (key) {
    case SET_BGM:
        // Values outside 0..2 become 0, e.g. 5 becomes 0.
        value = value >= 0 && value <= 2 ? value : 0;
        break;
    case SET_VIEWTIME:
        // Keeps the low two bits: 6 becomes 2 and -1 becomes 3.
        value &= 3;
        break;
    case SET_RECORDCLEAR:
    case SET_RECORDMISS:
        // e.g. 150 becomes 100 and -4 becomes 0.
        value = std::clamp(value, 0, kPercentMax);
        break;
    case SET_RECORDNUMBER:
        value = std::clamp(value, 0, kRecordNumberMax);
        break;
    case SET_GRAVITY:
        // Sticky until Reset: a later GRAVITY line with another value does not clear it.
        gravityNoneRead_ = gravityNoneRead_ || value == kGravityNone;
        break;
    default:
        break;
    }
    // A repeated line overwrites the value, while its record lines are appended again.
    values_[key] = value;
    read_[key] = true;
    const std::vector<std::string> lines = RecordLinesOf(key, value);
    recordLines_.insert(recordLines_.end(), lines.begin(), lines.end());
}

std::string clsSettings::Format() const
{
    std::string text;
    for (int key = 0; key < SETTING_COUNT; ++key) {
        // kAlwaysWritten is SET_SLEEPTIME + 1, so BGM through SLEEPTIME and CHECKSUM are always
        // written and the rest only when non-zero; an ESP of 0 is left out.
        if (key < kAlwaysWritten || key == SET_CHECKSUM || values_[key] != 0)
            text += std::string(kKeyNames[key]) + " " + std::to_string(values_[key]) + "\r\n";
    }
    // Every key is written, including code 0 and the smile key when it is not listed.
    for (const KeyAssignment& key : keys_)
        text += key.identifier + " " + std::to_string(key.code) + "\r\n";
    for (const std::string& line : keptLines_)
        text += line + "\r\n";
    return text;
}

clsSettings::Snapshot clsSettings::TakeSnapshot() const
{
    Snapshot snapshot;
    std::copy(std::begin(values_), std::end(values_), snapshot.values);
    for (const KeyAssignment& key : keys_)
        snapshot.codes.push_back(key.code);
    return snapshot;
}

// Records and CHECKSUM come from the file as it is now: the tool never
// changes them, and the game's latest records keep their checksum.
void clsSettings::MergeChangesInto(clsSettings& onDisk) const
{
    for (int key = 0; key < SETTING_COUNT; ++key) {
        // A value set back to what was read counts as unchanged, so the file's current value
        // stays.
        if (values_[key] != asRead_.values[key])
            onDisk.values_[key] = values_[key];
    }
    for (size_t index = 0; index < keys_.size(); ++index) {
        if (keys_[index].code != asRead_.codes[index])
            onDisk.keys_[index].code = keys_[index].code;
    }
}

int clsSettings::Save(const std::string& path)
{
    // If the file cannot be read, onDisk keeps the defaults with no record or kept lines, and only
    // the changed values are set on them.
    clsSettings onDisk;
    onDisk.Load(path);
    MergeChangesInto(onDisk);
    const int result = ReplaceFileContents(ResolvePath(path), onDisk.Format());
    // The baseline moves only on success, so a failed write leaves the changes pending for the
    // next save.
    if (result == 0)
        asRead_ = TakeSnapshot();
    return result;
}
