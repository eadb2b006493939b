#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ChunkFile.h"
#include "data/StageCollection.h"
#include "platform/Surface.h"
#include "tests/support/TempDir.h"
#include "world/Character.h"
#include "world/IceFireObject.h"
#include "world/MarkerTable.h"
#include "world/World.h"

// What the world tests draw with: every chip and sprite sheet is generated,
// so a pixel on screen says which chip or sheet it came from.
namespace world_test {

// Chip c of layer l on the generated chip sheets; chip 0 is the colour key.
uint32_t ChipColour(int layer, int chip);
constexpr uint32_t kBananaColour = 0xB0B000;
constexpr uint32_t kStarColour = 0xF0F010;
constexpr uint32_t kCharacterColour = 0x20E020;
constexpr uint32_t kRgb = 0xFFFFFF;

// A 512 x 480 chip sheet as BMP file bytes.
std::vector<uint8_t> ChipSheetBytes(int layer);
// Fills the process-wide sprite sheets with generated pictures; Release
// empties them again.
void MakeSpriteSheets();

// Seen by tests that check the order of the world's passes.
std::vector<std::string>& CallLog();

// A character the tests place and move by hand: it moves by (vx, vy) in
// Move and draws a 4 x 4 square of kCharacterColour centred on itself.
class CTestCharacter : public CCharacter {
public:
    CTestCharacter(int cx, int cy);
    void Move() override;
    void Interact() override;
    void Animate() override;
    void Draw(CSurface& target) override;
    bool IsMissed() const override { return missed; }
    void Miss() override { missed = true; }
    void GetCameraTarget(int& tx, int& ty) override;

    float vx = 0.0f;
    float vy = 0.0f;
    bool missed = false;
    bool overrideTarget = false;
    int targetX = 0;
    int targetY = 0;
    std::string name = "player";
};

// An object of any class list and type that logs its passes as
// "<Pass>:<name>". deleted is set when the object is destroyed.
class CProbe : public CIceFireObject {
public:
    CProbe(int objectClass, int type, float px, float py, std::string name, bool* deleted = nullptr);
    ~CProbe() override;
    void Move() override;
    void Interact() override;
    void Animate() override;
    void Draw(CSurface& target) override;
    bool IsBurning() const override { return burning; }

    bool burning = true;

private:
    std::string name_;
    bool* deleted_;
};

// Builds worlds from layer-1 text rows (the StageCollectionBuilder legend)
// with generated chip sheets; the player starts are test characters. Resets
// the random generator, the draw flags and the keys for each test.
class WorldFixture {
public:
    WorldFixture();
    ~WorldFixture();

    StageCollectionBuilder& Builder() { return builder_; }
    // The first stage's layer-1 rows; returns the stage number.
    int AddStage(const std::vector<std::string>& rows);
    // Chip sheets for the three layers carried in the collection.
    void AddChipSheets();
    CWorld& Build(int stage = 0, bool live = true);
    CWorld& World() { return *world_; }
    CTestCharacter* Player();
    void DestroyWorld() { world_.reset(); }

    // One frame the way the play scene runs it.
    void Frame();
    CSurface& Draw(bool showHits = false);
    // The pixel (RGB) of the last Draw.
    uint32_t Pixel(int x, int y) const;

    // Sets this frame's keys on the replay input source (bit id - 1).
    static void SetKeys(uint8_t pressed, uint8_t held);

    ChunkFile& Collection() { return collection_; }

private:
    TempDir folder_;
    StageCollectionBuilder builder_;
    ChunkFile collection_;
    std::unique_ptr<CWorld> world_;
    CSurface screen_;
    PlayerFactory previousFactory_;
};

} // namespace world_test
