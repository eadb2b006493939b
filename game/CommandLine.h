#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/Scene.h"

// What the command line asks the game to start with.
struct CommandLine {
    int32_t initialScene = kSceneTitle;
    bool testPlay = false;
    bool visibleHit = false;
    bool hasStage = false; // the stage number stays as it was when none is given
    int32_t stage = 0;
    bool record = false;   // also forces windowed display
    std::string fileName;
    const char* extension = ""; // what was appended to the name
};

// TEST "name" [stage] [VISIBLEHIT] | REPLAY "name" | RECORD "name"; words in
// any letter case. The extension ".hzs" or ".hzr" is appended to the name,
// which stays empty before it when the name is missing or unquoted.
CommandLine ParseCommandLine(const std::string& text);

// The arguments a shell hands over (without the program name). After TEST,
// REPLAY or RECORD the next argument is the name whatever it holds (one pair
// of enclosing double quotes is taken off); after a TEST name a number is the
// stage and VISIBLEHIT the word. Anything else, such as one argument that
// holds a whole command text, is read as that text.
CommandLine ParseArguments(int count, const char* const* arguments);

// The command text Windows gives a program without the program's name, as
// its C run time drops it: a name starting with '"' runs to the next '"',
// any other to the first blank; the blanks after it go too. The rest is the
// text ParseCommandLine reads, quotes and all.
std::string_view CommandTextAfterProgramName(std::string_view commandLine);

// The Windows command: the whole text scanned as ParseCommandLine does. A
// name the text leaves empty because it is not quoted (REPLAY 000, as a
// program passing an argument list writes it) is taken from the words the
// text splits into, as ParseArguments takes it.
CommandLine ParseWindowsCommandLine(const std::string& text, const std::vector<std::string>& words);

// Where a file named by a person is read from. The name with its extension
// (as the command line builds it) comes first; when that is nowhere and the
// name already ended in the extension (a tab-completed "000.hzr" becomes
// "000.hzr.hzr"), the name as typed. Each is used as given when it exists
// from the current folder or is absolute, else looked for in the data
// folders. The name unchanged when neither exists: its reader reports that.
std::string FindCommandFile(const std::string& fileName, const std::string& extension);
