/*
 * Builds the tutorial stage as a container image in memory and loads it through ChunkFile by a
 * registered name, so no stage file is needed on disk.
 */
#include "game/TutorialStage.h"

#include <cstring>

#include "data/ChunkFile.h"
#include "data/DataFile.h"

namespace {

constexpr int kMapSize = 255;
// Two size bytes, then one byte per cell: 2 + 255 × 255 = 65027.
constexpr uint32_t kLayerBytes = 2 + kMapSize * kMapSize;
// The 8 extra bytes are the layer's length and chunk key, written at offsets 16 and 20.
constexpr uint32_t kStreamBytes = 8 + kLayerBytes;
constexpr int kColumn = 127;

constexpr uint8_t kPlayerStart = 240;
constexpr uint8_t kBanana = 241;

} // namespace

std::vector<uint8_t> MakeTutorialStage() {
    std::vector<uint8_t> file(ChunkFile::kHeaderSize + kStreamBytes, 0);
    std::memcpy(file.data(), ChunkFile::kMagic, sizeof ChunkFile::kMagic);
    // Stored, not compressed: both sizes are the stream's.
    WriteLe32(&file[8], kStreamBytes);
    WriteLe32(&file[12], kStreamBytes);
    WriteLe32(&file[16], kLayerBytes);
    WriteLe32(&file[20], MakeChunkKey("M100"));
    file[24] = kMapSize;
    file[25] = kMapSize;
    uint8_t* cells = &file[26];
    // Cells are stored row by row, at column + row * 255; column 127 is the middle of 0 to 254.
    cells[kColumn + 0 * kMapSize] = kBanana;
    cells[kColumn + 253 * kMapSize] = kPlayerStart;
    cells[kColumn + 254 * kMapSize] = kSolidChip;
    return file;
}

int LoadTutorialStage(ChunkFile& collection) {
    const std::vector<uint8_t> file = MakeTutorialStage();
    const std::string name = RegisterMemoryBlock(file.data(), static_cast<uint32_t>(file.size()));
    // The buffer lives until Load returns, and only then is its name unregistered.
    const int result = collection.Load(name);
    UnregisterMemoryBlock(file.data());
    return result;
}
