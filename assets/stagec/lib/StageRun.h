#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChunkFile;
class CWorld;

// One stage played from held keys the way a replay plays it: the same seed
// and the replay input source, so what clears here clears in a replay.
class StageRun {
public:
    StageRun(const ChunkFile& collection, int stage);
    ~StageRun();
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    // One frame with these held keys; pressed keys are those not held in the
    // frame before.
    void Frame(uint8_t held);
    // Plays frames until the stage is cleared or missed or the keys run out.
    void Play(const std::vector<uint8_t>& held);

    CWorld& World() const { return *world_; }
    bool Cleared() const;
    bool Missed() const;
    int Frames() const { return frames_; }

private:
    std::unique_ptr<CWorld> world_;
    uint8_t lastHeld_ = 0;
    int frames_ = 0;
};

// Writes a replay of the held keys on the stage (cut at the clear) through the
// game's own recorder; 0 written, else its save result.
int WriteReplay(const ChunkFile& collection, int stage, const std::vector<uint8_t>& held,
                const std::string& fileName);
// The frames of held keys that a run needs to reach its end (the clear).
size_t FramesToEnd(const ChunkFile& collection, int stage, const std::vector<uint8_t>& held);
