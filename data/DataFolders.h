#pragma once
#include <string>
#include <vector>

// Where the programs keep their files. A portable game folder holds
// everything and the programs work in it as they always have. An installed
// program writes to a per-user folder and reads what it ships (pictures,
// stage collections, demo replays, the starter settings) from the shared
// data folder, found beside the program as "../share/hobunz" so a moved
// installation still finds it. Names that are read look in the user folder
// first: a user's file of the same name wins over the shipped one.
struct DataFolders {
    std::string user;   // ends with '/'; writes go here
    std::string shared; // ends with '/'; empty for a portable folder
};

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

// $XDG_DATA_HOME/hobunz/, or with that unset, empty or relative
// $HOME/.local/share/hobunz/.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// The place of the running program: its folder from /proc/self/exe, the
// environment and the home folder of the password database when HOME is
// unset.
ProgramPlace ProgramPlaceOfThisProcess();
bool IsWritableFolder(const std::string& folder);

// Makes the folders the ones every read, write and listing uses; creates the
// user folder of an installed program. 0 done; 1 the user folder could not
// be created (the program runs on, its writes fail).
int UseDataFolders(const DataFolders& folders);
const std::string& GetSharedDataFolder();

// A relative name resolved against the shared data folder; empty when there
// is none.
std::string ResolveSharedPath(const std::string& name);

// The files matching the pattern under the base folder and then under the
// shared data folder, subfolders and pack archives included; a shared file
// is left out when the base folder lists one under the same relative name.
std::vector<std::string> ListDataFiles(const std::string& pattern);
