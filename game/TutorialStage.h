#pragma once
#include <cstdint>
#include <vector>

class ChunkFile;

// The tutorial's own stage: a container holding one stored 255 x 255 play
// layer, empty but for a banana at the top, the player start near the
// bottom and one block under it.
std::vector<uint8_t> MakeTutorialStage();

// Loads that stage through a registered memory name; ChunkFile::Load's
// result.
int LoadTutorialStage(ChunkFile& collection);
