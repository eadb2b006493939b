#pragma once
#include <cstdint>
#include <vector>

class ChunkFile;

// Chip numbers of the tutorial's play layer.
enum TutorialChip : uint8_t { kEmptyChip = 0, kSolidChip = 1, kSpikeChip = 2 };

// The tutorial's own stage: a container holding one stored 255 x 255 play
// layer, empty but for a banana at the top, the player start near the
// bottom and one block under it.
std::vector<uint8_t> MakeTutorialStage();

// Loads that stage through a registered memory name; ChunkFile::Load's
// result.
int LoadTutorialStage(ChunkFile& collection);
