/*
 * Replays a stage from one held-key byte per frame. The constructor points game input at the
 * replay source and seeds the random generator with the fixed replay seed before the world exists,
 * so the world starts from a known state. Frame feeds that frame's pressed and held bits and steps
 * the world once. The destructor destroys the world before detaching the input source. FramesToEnd
 * and WriteReplay use it to measure a script and save it as a replay.
 */
#include "assets/stagec/lib/StageRun.h"

#include "common/InputSource.h"
#include "common/Random.h"
#include "game/ReplayRecorder.h"
#include "world/World.h"

namespace {
// The seed replay verification plays with.
constexpr uint32_t kReplaySeed = CMersenneTwister::kDefaultSeed;
} // namespace

StageRun::StageRun(const ChunkFile& collection, int stage) {
    SetInputSource(&GetReplayInputSource());
    GetReplayInputSource().SetFrame(0, 0);
    SeedRandom(kReplaySeed);
    world_ = std::make_unique<CWorld>(collection, stage, true);
}

StageRun::~StageRun() {
    world_.reset();
    SetInputSource(nullptr);
}

void StageRun::Frame(uint8_t held) {
    // Pressed is derived the same way as key_script::Pressed.
    GetReplayInputSource().SetFrame(static_cast<uint8_t>(held & ~lastHeld_), held);
    lastHeld_ = held;
    world_->Step();
    world_->PostStep();
    ++frames_;
}

void StageRun::Play(const std::vector<uint8_t>& held) {
    for (uint8_t keys : held) {
        // Stops at a clear or a miss, so Frames counts only the frames played and later keys are
        // ignored.
        if (Cleared() || Missed()) return;
        Frame(keys);
    }
}

bool StageRun::Cleared() const { return world_->IsCleared(); }
bool StageRun::Missed() const { return world_->IsPlayerMissed(); }

size_t FramesToEnd(const ChunkFile& collection, int stage, const std::vector<uint8_t>& held) {
    StageRun run(collection, stage);
    run.Play(held);
    return static_cast<size_t>(run.Frames());
}

int WriteReplay(const ChunkFile& collection, int stage, const std::vector<uint8_t>& held,
                const std::string& fileName) {
    // frames never exceeds held.size(), so the loop records exactly the frames the run used, with
    // the same pressed bits it was played with.
    const size_t frames = FramesToEnd(collection, stage, held);
    CReplayRecorder recorder;
    uint8_t before = 0;
    for (size_t i = 0; i < frames; ++i) {
        recorder.RecordBits(held[i], static_cast<uint8_t>(held[i] & ~before));
        before = held[i];
    }
    // The seed the run was proved with, so the replay plays as proved.
    recorder.SetSeed(kReplaySeed);
    // Returns SaveAs's result unchanged.
    return recorder.SaveAs(fileName, collection, stage);
}
