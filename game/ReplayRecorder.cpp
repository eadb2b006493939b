/*
 * Records one stage attempt's key bits frame by frame and plays them back into a world. RecordBits
 * writes at the shared position (block_, index_, position_) and Advance moves it on, so reading
 * needs a Seek first. SaveAs stores the key stream, the stage's chunks from the collection, the
 * stage number, GRAVITY, HYPER and any seed in a chunk container. Load reads such a file back,
 * applies its settings and seed and builds a world, and Step then feeds one frame per call through
 * the replay input source into it.
 */
#include "game/ReplayRecorder.h"

#include <cstring>

#include "data/ChunkFile.h"
#include "common/NumberedFile.h"
#include "data/StageCollection.h"
#include "common/InputSource.h"
#include "common/KeyInput.h"
#include "common/Random.h"
#include "common/Settings.h"
#include "world/World.h"

namespace {

constexpr uint32_t kKeysKey = MakeChunkKey("RPLY");
constexpr uint32_t kStageKey = MakeChunkKey("STGN");
constexpr uint32_t kGravityKey = MakeChunkKey("GRVT");
constexpr uint32_t kHyperKey = MakeChunkKey("HYPR");
// Added later; readers that do not know it skip it.
constexpr uint32_t kSeedKey = MakeChunkKey("SEED");
constexpr uint32_t kSeedSize = 4;
// These are copied from the collection as they stand. The kStageKeys entries are first passed
// through StageKey with the stage number.
constexpr uint32_t kSharedKeys[] = {MakeChunkKey("TITL"), MakeChunkKey("HITS")};
constexpr uint32_t kStageKeys[] = {MakeChunkKey("TL00"), MakeChunkKey("M000"), MakeChunkKey("M100"),
                                   MakeChunkKey("M200")};
constexpr uint32_t kPlayLayerKey = MakeChunkKey("M100");
// Per layer: the chip image itself, else the name of its file.
constexpr uint32_t kChipImageKeys[kMapLayers][2] = {
    {MakeChunkKey("MCD0"), MakeChunkKey("MCF0")},
    {MakeChunkKey("MCD1"), MakeChunkKey("MCF1")},
    {MakeChunkKey("MCD2"), MakeChunkKey("MCF2")},
};
constexpr int kRecordedKeys = 8; // key ids 1-8

// Copies only when the key is present. A false result lets SaveAs fall back to a chip image's
// file-name chunk.
bool CopyChunk(const ChunkFile& from, ChunkFile& to, uint32_t key) {
    uint32_t size = 0;
    const uint8_t* data = from.Find(key, &size);
    if (data == nullptr) return false;
    to.SetChunk(key, size, data);
    return true;
}

void SetLe32Chunk(ChunkFile& file, uint32_t key, int32_t value) {
    std::vector<uint8_t> bytes;
    AppendLe32(bytes, static_cast<uint32_t>(value));
    file.SetChunk(key, static_cast<uint32_t>(bytes.size()), bytes.data());
}

// Only the first byte of the stored numbers counts.
int32_t FirstByte(const ChunkFile& file, uint32_t key) {
    uint32_t size = 0;
    const uint8_t* data = file.Find(key, &size);
    return data != nullptr && size > 0 ? data[0] : 0;
}

// The recorded seed, when the chunk is there and whole.
std::optional<uint32_t> StoredSeed(const ChunkFile& file) {
    uint32_t size = 0;
    const uint8_t* data = file.Find(kSeedKey, &size);
    // A SEED chunk of any size other than four bytes counts as absent.
    if (data == nullptr || size != kSeedSize) return std::nullopt;
    return ReadLe32(data);
}

} // namespace

// What a loaded replay brings: its container, its world, and its GRAVITY and
// HYPER in force while it lasts (the user's come back with its end).
class CReplayRecorder::Playback {
public:
    Playback() {
        if (const CSettings* settings = GetSettings()) {
            gravity_ = settings->GRAVITY;
            hyper_ = settings->HYPER;
        }
    }
    ~Playback() {
        // The world is destroyed first, while the replay's GRAVITY and HYPER are still in force.
        world.reset();
        if (CSettings* settings = GetSettings()) {
            settings->GRAVITY = gravity_;
            settings->HYPER = hyper_;
        }
    }
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    ChunkFile container;
    std::unique_ptr<CWorld> world;

private:
    int32_t gravity_ = 0;
    int32_t hyper_ = 0;
};

CReplayRecorder::CReplayRecorder() { Reset(); }

CReplayRecorder::~CReplayRecorder() = default;

// Ends with one zeroed block and the position at frame 0, the state Record and SetFrames write
// into.
void CReplayRecorder::Reset() {
    playback_.reset();
    seed_.reset();
    blocks_.clear();
    AppendBlock();
    frameCount_ = 0;
    Seek(0);
}

void CReplayRecorder::AppendBlock() {
    blocks_.push_back(std::make_unique<uint8_t[]>(2 * kBlockFrames));
}

void CReplayRecorder::Record() {
    const CKeyInput& keys = GetKeyInput();
    uint8_t held = 0;
    uint8_t pressed = 0;
    // Key id k sets bit k - 1, so holding key 3 gives held bits 0x04.
    for (int id = 1; id <= kRecordedKeys; ++id) {
        const uint8_t bit = static_cast<uint8_t>(1u << (id - 1));
        if (keys.IsHeld(id)) held |= bit;
        if (keys.IsPressed(id)) pressed |= bit;
    }
    RecordBits(held, pressed);
}

void CReplayRecorder::RecordBits(uint8_t heldBits, uint8_t pressedBits) {
    // Pressed bytes fill the first half of the block and held bytes the second half, at the same
    // index.
    Block()[index_] = pressedBits;
    Block()[kBlockFrames + index_] = heldBits;
    Advance();
    ++frameCount_;
}

void CReplayRecorder::Advance() {
    ++position_;
    // Worked example: after 4096 frames, index_ wraps to 0 and block_ becomes 1. A new block is
    // appended whenever the current one is the last, so Block() always points into an allocated
    // block.
    if (++index_ < kBlockFrames) return;
    if (block_ + 1 == blocks_.size()) AppendBlock();
    ++block_;
    index_ = 0;
}

void CReplayRecorder::Seek(int32_t frame) {
    block_ = 0;
    index_ = 0;
    position_ = 0;
    for (int32_t i = 0; i < frame; ++i) Advance();
}

std::vector<uint8_t> CReplayRecorder::KeyStream() {
    std::vector<uint8_t> stream;
    stream.reserve(2 * static_cast<size_t>(frameCount_));
    // Leaves the position at frameCount_, so a later RecordBits appends after the last frame.
    for (Seek(0); !IsAtEnd(); Advance()) {
        stream.push_back(HeldBits());
        stream.push_back(PressedBits());
    }
    return stream;
}

int CReplayRecorder::Save(const ChunkFile& collection, int stage) {
    const CSettings* settings = GetSettings();
    std::string name;
    if (settings == nullptr || !FindNumberedFile(name, kExtension, settings->RECORDNUMBER, true)) return 1;
    return SaveAs(name, collection, stage);
}

int CReplayRecorder::SaveAs(const std::string& name, const ChunkFile& collection, int stage) {
    ChunkFile replay;
    const std::vector<uint8_t> keys = KeyStream();
    replay.SetChunk(kKeysKey, static_cast<uint32_t>(keys.size()), keys.data());
    for (uint32_t key : kSharedKeys) CopyChunk(collection, replay, key);
    for (uint32_t key : kStageKeys) CopyChunk(collection, replay, StageKey(key, stage));
    for (const auto& image : kChipImageKeys) {
        // A chip image embedded in the collection is copied, and only when it is absent is the
        // file-name chunk copied instead.
        if (!CopyChunk(collection, replay, image[0])) CopyChunk(collection, replay, image[1]);
    }
    const CSettings* settings = GetSettings();
    SetLe32Chunk(replay, kStageKey, stage);
    SetLe32Chunk(replay, kGravityKey, settings != nullptr ? settings->GRAVITY : 0);
    SetLe32Chunk(replay, kHyperKey, settings != nullptr ? settings->HYPER : 0);
    if (seed_) SetLe32Chunk(replay, kSeedKey, static_cast<int32_t>(*seed_));
    fileName_ = name;
    return replay.Save(name);
}

int CReplayRecorder::Load(const std::string& name) {
    fileName_ = name;
    Reset();
    // Playback is built before GRAVITY and HYPER change, so it saves the user's values. On either
    // early return it is destroyed, playback_ stays empty after Reset, and the settings have not
    // been touched.
    auto playback = std::make_unique<Playback>();
    if (playback->container.Load(name) != 0) return kUnreadable;
    const ChunkFile& container = playback->container;
    const int stage = FirstByte(container, kStageKey);
    // The replay is accepted only when the file holds the play layer of the stored stage.
    if (container.Find(StageKey(kPlayLayerKey, stage)) == nullptr) return kNoStage;

    if (CSettings* settings = GetSettings()) {
        settings->GRAVITY = FirstByte(container, kGravityKey);
        settings->HYPER = FirstByte(container, kHyperKey);
    }
    uint32_t size = 0;
    const uint8_t* keys = container.Find(kKeysKey, &size);
    SetFrames(keys, keys != nullptr ? size : 0);
    seed_ = StoredSeed(container);
    // Reseeding here, before the world is built, makes every later draw follow the recorded seed.
    if (seed_) SeedRandom(*seed_);
    playback->world = std::make_unique<CWorld>(container, stage, true);
    playback_ = std::move(playback);
    Seek(0);
    return kLoaded;
}

// Held bytes sit at the even offsets, pressed bytes at the odd ones; a
// trailing odd byte is no frame.
void CReplayRecorder::SetFrames(const uint8_t* stream, uint32_t size) {
    // Worked example: a 5-byte stream gives two frames, and the fifth byte is dropped.
    for (uint32_t at = 0; at + 1 < size; at += 2) RecordBits(stream[at], stream[at + 1]);
}

bool CReplayRecorder::Step() {
    if (IsAtEnd()) return true;
    // The frame's bits are set before the world steps, so they are in place during Step.
    GetReplayInputSource().SetFrame(PressedBits(), HeldBits());
    if (CWorld* world = GetWorld()) {
        world->Step();
        world->PostStep();
    }
    Advance();
    // A seeded playback hands the generator on from a fresh seed: what draws
    // after it (the demo's next pick) must not follow from the replay.
    if (IsAtEnd() && seed_) SeedRandom(FreshSeed());
    return false;
}

void CReplayRecorder::Draw(CSurface& target) {
    if (CWorld* world = GetWorld()) world->Draw(target, false);
}

CWorld* CReplayRecorder::GetWorld() const { return playback_ ? playback_->world.get() : nullptr; }
