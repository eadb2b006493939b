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

// Makes the folders the ones every read, write and listing uses; creates the
// user folder of an installed program. 0 done; 1 the user folder could not
// be created (the program runs on, its writes fail).
int UseDataFolders(const DataFolders& folders);
const std::string& GetSharedDataFolder();

// A relative name resolved against the shared data folder; empty when there
// is none.
std::string ResolveSharedPath(const std::string& name);

// The files matching the pattern under the base folder and then under the
// shared data folder, pack archives included, and subfolders unless told
// otherwise; a shared file is left out when the base folder lists one under
// the same relative name.
std::vector<std::string> ListDataFiles(const std::string& pattern, bool subfolders = true);

// The path a relative name is read from: the user folder's file when there
// is one (ignoring ASCII case, as every read does), else the shared data
// folder's; empty when neither has it. An absolute name is kept as given.
std::string FindDataFile(const std::string& name);

// A name a person typed (a command line, the music list): used as given when
// it names an existing file from the current folder (or is absolute),
// otherwise looked for in the data folders. Empty when none has it.
std::string FindGivenFile(const std::string& name);
