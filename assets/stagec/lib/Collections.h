#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ChunkFile;

// Where our collections, their key scripts and the demo list live.
namespace collections {

// The collection folders under assets/stages, by collection number.
const std::vector<std::string>& Names();
std::string LegendFile(const std::string& stagesFolder);
// tests/replays/<collection>-<stage, two digits>.keys
std::string ScriptFile(const std::string& replaysFolder, int collection, int stage);

struct Demo {
    int collection = 0;
    int stage = 0;
};
// "demos.txt": one "<collection> <stage>" per line, in the order the game
// numbers the demo replays.
bool ReadDemos(const std::string& replaysFolder, std::vector<Demo>& demos, std::string& error);
bool ReadScript(const std::string& fileName, std::vector<uint8_t>& held, std::string& error);

} // namespace collections
