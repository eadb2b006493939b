// Builds a world from fuzzed stage chunks and plays it for a while with
// fuzzed keys, drawing now and then. Input: [frames][key bytes...][chunk
// stream]; the first byte says how many key bytes follow (one per frame).
#include <cstdint>
#include <cstdlib>

#include "data/ChunkFile.h"
#include "data/Paths.h"
#include "common/GameFlags.h"
#include "common/InputSource.h"
#include "common/Random.h"
#include "platform/Surface.h"
#include "world/World.h"

namespace {

constexpr size_t kMaxInput = 8192;

void Play(const uint8_t* keys, int frames, const ChunkFile& file, uint8_t drawMethod) {
    CSurface screen;
    screen.CreateSurface(320, 240);
    g_gameFlags.drawMethod = drawMethod & 7;
    CWorld world(file, 0, true);
    uint8_t previous = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const uint8_t held = keys[frame];
        GetReplayInputSource().SetFrame(held & ~previous, held);
        previous = held;
        world.Step();
        world.PostStep();
        // Pixel loops dominate a run: draw the last frame, and only when the input asks.
        if (frame == frames - 1 && (keys[0] & 0x20)) world.Draw(screen, (held & 0x80) != 0);
        if (frame % 64 == 63) world.PurgeDead();
    }
    if (world.GetCollected() > world.GetTotal()) std::abort();
    // The temperature view is slow by nature; only short plays ask for it.
    if (frames > 0 && frames < 8 && (keys[0] & 0x40)) world.DrawTemperature(screen);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No resource folder: chip and sprite sheet lookups fail fast.
    SetBaseFolder("/nonexistent-hobunz-fuzz/");
    SetInputSource(&GetReplayInputSource());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    const int frames = data[0];
    if (size < 1u + frames) return 0;
    const uint8_t* keys = data + 1;
    const uint8_t* stream = keys + frames;
    const uint32_t streamSize = static_cast<uint32_t>(size - 1 - frames);
    ChunkFile file;
    WalkChunkStream(stream, streamSize, [&file](uint32_t key, const uint8_t* chunk, uint32_t chunkSize) {
        if (chunkSize != 0 && file.Find(key) == nullptr) file.SetChunk(key, chunkSize, chunk);
        return true;
    });
    SeedRandom(CMersenneTwister::kDefaultSeed);
    Play(keys, frames, file, frames > 0 ? keys[frames - 1] : 0);
    return 0;
}
