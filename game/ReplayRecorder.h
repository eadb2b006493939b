#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChunkFile;
class CSurface;
class CWorld;

// The key bits of one stage attempt, frame by frame (bit id - 1 for the key
// ids 1-8), and their playback. Frames are kept in blocks of 4096: the
// pressed bytes first, then the held bytes.
class CReplayRecorder {
public:
    static constexpr int kBlockFrames = 4096;
    static constexpr const char* kExtension = "hzr";

    // Load results.
    enum LoadResult : int { kLoaded = 0, kUnreadable = 1, kNoStage = 2 };

    CReplayRecorder();
    ~CReplayRecorder();
    CReplayRecorder(const CReplayRecorder&) = delete;
    CReplayRecorder& operator=(const CReplayRecorder&) = delete;

    // Ends any playback and forgets every frame.
    void Reset();
    // Appends the keys of the last poll as the next frame.
    void Record();
    // The generator seed the attempt started from; saved with the frames.
    void SetSeed(uint32_t seed) { seed_ = seed; }
    // Appends a frame with the given bits.
    void RecordBits(uint8_t heldBits, uint8_t pressedBits);
    void Advance();
    void Seek(int32_t frame);
    bool IsAtEnd() const { return position_ >= frameCount_; }

    // Saves under the next numbered replay name of the base folder (a free
    // one, else the oldest of RECORDNUMBER names) with the stage's own
    // chunks. 0 saved; 1 no name (RECORDNUMBER 0); otherwise the
    // container's write result.
    int Save(const ChunkFile& collection, int stage);
    // Saves under the given name.
    int SaveAs(const std::string& name, const ChunkFile& collection, int stage);
    // Loads a replay and builds its world; GRAVITY and HYPER follow the
    // replay until the next Reset or Load. A replay that carries its
    // attempt's seed reseeds the generator with it, so play draws the same
    // numbers again; without one the running generator goes on. A file that is not a container is
    // kUnreadable; one without the stage's play layer kNoStage. Either way
    // nothing plays (IsAtEnd, no world).
    int Load(const std::string& name);

    // Plays the current frame into the world; true (and nothing done) at
    // the end.
    bool Step();
    void Draw(CSurface& target);

    CWorld* GetWorld() const;
    int32_t GetFrameCount() const { return frameCount_; }
    int32_t GetPosition() const { return position_; }
    const std::string& GetFileName() const { return fileName_; }
    uint8_t HeldBits() const { return Block()[kBlockFrames + index_]; }
    uint8_t PressedBits() const { return Block()[index_]; }

private:
    class Playback;
    using FrameBlock = std::unique_ptr<uint8_t[]>;

    uint8_t* Block() const { return blocks_[block_].get(); }
    void AppendBlock();
    std::vector<uint8_t> KeyStream();
    void SetFrames(const uint8_t* stream, uint32_t size);

    std::vector<FrameBlock> blocks_;
    size_t block_ = 0;
    int32_t index_ = 0;
    int32_t position_ = 0;
    int32_t frameCount_ = 0;
    std::optional<uint32_t> seed_;
    std::unique_ptr<Playback> playback_;
    std::string fileName_;
};
