#pragma once
#include <cstdint>
#include <string>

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
};

// The command text the game scans, rebuilt from argv (without the program
// name): arguments joined with spaces, each quoted unless it is one of the
// command words or a number, so a file name with spaces stays one name.
// Double quotes inside an argument are dropped; no file name can hold them.
std::string JoinArguments(int count, const char* const* arguments);

// TEST "name" [stage] [VISIBLEHIT] | REPLAY "name" | RECORD "name"; words in
// any letter case. The extension ".hzs" or ".hzr" is appended to the name,
// which stays empty before it when the name is missing or unquoted.
CommandLine ParseCommandLine(const std::string& text);
