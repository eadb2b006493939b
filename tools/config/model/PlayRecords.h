#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/config/model/clsSettings.h"

// A duration as the records list shows it: hours "時間", minutes "分" and
// seconds "秒", each only when it is not 0; 0 seconds give an empty text.
std::string SecToStr(int64_t seconds);

// The records-list lines a settings line adds when it is read (none for
// keys that are not records or secrets).
std::vector<std::string> RecordLinesOf(SettingKey key, int32_t value);

// The whole records list: the game's name, the version (major, '.', minor in
// two digits), an empty line, then the settings' record lines.
std::vector<std::string> RecordsList(const clsSettings& settings, int major, int minor);
