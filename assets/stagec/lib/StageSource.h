#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ChunkFile;

// Stage collections kept as readable text. A collection folder holds
// "collection.txt" (title, author, comment, ending, tries, penalty, style and
// the stage files in play order); each stage file holds "title:", an optional
// "backdrop:" (a scene that fills layer 0) and its layers as character maps
// under "[layer0]", "[layer1]", "[layer2]". What the characters stand for is
// the legend file: lines "<layer> <char> <cell>".
// Texts are UTF-8; "\n" in a stage title is the game's line break.
namespace stage_source {

// Fills collection with every chunk of the collection in folder; false with a
// message naming the file and line when a source is wrong.
bool Compile(const std::string& folder, const std::string& legendFile, ChunkFile& collection,
             std::string& error);

// The chunk stream in the order the editor writes it, for ".hzd" projects.
std::vector<uint8_t> EditorStream(const ChunkFile& collection);
// A stored container (U = C) of the editor stream; 0 written, 3 not.
int SaveProject(const ChunkFile& collection, const std::string& fileName);

} // namespace stage_source
