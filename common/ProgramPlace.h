#pragma once
#include <string>

#include "data/DataFolders.h"

// Which folders the three programs use, from where the running program sits.
// Every program takes its folders from here, so the game, the editor and the
// configuration tool always read and write the same files.

// What the choice depends on, gathered by DataFoldersForThisProgram.
struct ProgramPlace {
    std::string programFolder;  // ends with '/'
    std::string currentFolder;  // ends with '/'
    std::string userDataFolder; // ends with '/'
    bool programFolderWritable = true;
};

// Installed when the program's folder cannot be written, or when it sits in
// an installed layout (no resource/ of its own, the shared data folder
// beside it), which also covers a prefix that its owner can write to. The
// shared data folder is "../share/hobunz/" when that holds resource/,
// otherwise the program's own folder (a read-only game folder).
DataFolders ChooseDataFolders(const ProgramPlace& place);

// The path ending with '/'.
std::string AsFolder(std::string path);

// $XDG_DATA_HOME/hobunz/, or with that unset, empty or relative
// $HOME/.local/share/hobunz/.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// The place of the running program: its folder from /proc/self/exe, the
// environment and the home folder of the password database when HOME is
// unset. On Windows: the folder of the program file and the user's
// %LOCALAPPDATA%\hobunz.
ProgramPlace ProgramPlaceOfThisProcess();
bool IsWritableFolder(const std::string& folder);

// The folders of this process, chosen and put to use (see UseDataFolders).
// 0 done; 1 the user folder could not be created.
int UseDataFoldersOfThisProgram();
