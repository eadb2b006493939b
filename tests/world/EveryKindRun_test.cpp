// A long run of a stage holding every object kind, played by the real player
// with scripted keys. Every frame's world state and picture feed one
// checksum, taken from the world before any of its speed work: a change
// meant only to make frames faster must leave play and pictures exactly as
// they were.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "common/KeyInput.h"
#include "tests/world/Interactions_PlayerStage.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"

namespace world_test {
namespace {

class Checksum {
public:
    void Add(uint32_t word) {
        value_ ^= word;
        value_ *= 0x100000001B3ull;
    }
    void Add(float f) { Add(std::bit_cast<uint32_t>(f)); }
    void Add(int i) { Add(static_cast<uint32_t>(i)); }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

// Sprite sheets whose every pixel differs, with keyed holes and, on the
// ice and fire sheet, graded alpha, so a sprite drawn one pixel off, from
// the wrong frame or in the wrong order changes the picture.
void MakePatternedSpriteSheets() {
    CSpriteSheets& sheets = GetSpriteSheets();
    for (int i = 0; i < CSpriteSheets::kCount; ++i) {
        CSurface& sheet = sheets.Get(i);
        sheet.CreateSurface(640, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool hole = ((x >> 2) + (y >> 2)) % 5 == 0;
                const uint32_t colour = static_cast<uint32_t>(x * 0x0301 + y * 0x010500 + i * 0x1F0000) & 0xFFFFFF;
                const uint32_t alpha = i == CSpriteSheets::kIceFire ? static_cast<uint32_t>((x + y) & 0xFF) << 24 : 0;
                sheet.Row(y)[x] = hole ? 0xFF00FF : colour | alpha;
            }
        sheet.MarkLoaded(i == CSpriteSheets::kIceFire);
        sheet.SetColorKey(255, 0, 255);
    }
}

// 72 x 40 cells: every kind on every 5th cell, floors every 8th row with a
// gap in each, the player start in the middle. Wider and taller than a
// screen so that objects come into and leave the view.
std::vector<std::string> EveryKindRows() {
    const std::string kinds = "BN123Gg<>|FEIf";
    std::vector<std::string> rows(40, std::string(72, '.'));
    size_t next = 0;
    for (int cy = 0; cy < 40; ++cy)
        for (int cx = 0; cx < 72; ++cx) {
            if (cy % 8 == 7) rows[cy][cx] = (cx + cy) % 23 < 3 ? '.' : '#';
            else if ((cx + cy * 72) % 5 == 0) rows[cy][cx] = kinds[next++ % kinds.size()];
        }
    rows[20][36] = 'P';
    return rows;
}

// Serials count from the first object of the run: earlier tests of the
// process made objects too.
void AddWorldState(Checksum& sum, const CWorld& world, int firstSerial) {
    sum.Add(world.GetCollected());
    int camX = 0;
    int camY = 0;
    world.GetCameraOffset(camX, camY);
    sum.Add(camX);
    sum.Add(camY);
    const CObjectList& all = AllObjects();
    for (size_t i = 0; i < all.Size(); ++i) {
        const CGameObject* o = all.At(i);
        if (o == nullptr) continue;
        float x = 0.0f;
        float y = 0.0f;
        o->GetPos(x, y);
        sum.Add(o->GetSerial() - firstSerial);
        sum.Add(o->GetType());
        sum.Add(static_cast<int>(o->IsAlive()));
        sum.Add(x);
        sum.Add(y);
    }
}

void AddPicture(Checksum& sum, const CSurface& screen) {
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x) sum.Add(screen.Row(y)[x]);
}

// Runs of held keys of scripted lengths; each run's keys count as pressed
// on its first frame.
class KeyScript {
public:
    uint8_t Next(bool& firstFrame) {
        firstFrame = left_ == 0;
        if (left_ == 0) {
            state_ = state_ * 1103515245u + 12345u;
            const uint32_t r = state_ >> 16;
            static const uint8_t kRuns[] = {
                PlayerStage::Bits({KEY_RIGHT}),
                PlayerStage::Bits({KEY_LEFT}),
                PlayerStage::Bits({KEY_RIGHT, KEY_JUMP}),
                PlayerStage::Bits({KEY_LEFT, KEY_JUMP}),
                PlayerStage::Bits({KEY_JUMP}),
                PlayerStage::Bits({KEY_ATTACK}),
                PlayerStage::Bits({KEY_DOWN}),
                PlayerStage::Bits({KEY_UP, KEY_RIGHT}),
                0,
            };
            held_ = kRuns[r % std::size(kRuns)];
            left_ = 4 + static_cast<int>((r >> 4) % 50);
        }
        --left_;
        return held_;
    }

private:
    uint32_t state_ = 1;
    uint8_t held_ = 0;
    int left_ = 0;
};

class EveryKindRun : public ::testing::Test, public PlayerStage {};

TEST_F(EveryKindRun, PlaysAndDrawsExactlyAsBefore) {
    MakePatternedSpriteSheets();
    AddChipSheets();
    UseHobun();
    const int firstSerial = CGameObject::CreatedCount();
    Play(EveryKindRows());
    Checksum sum;
    KeyScript keys;
    int restarts = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        bool firstFrame = false;
        const uint8_t held = keys.Next(firstFrame);
        SetKeys(firstFrame ? held : 0, held);
        WorldFixture::Frame();
        AddWorldState(sum, World(), firstSerial);
        AddPicture(sum, Draw());
        // The pause the play scene offers purges the dead; a missed player
        // starts the stage again.
        if (frame % 500 == 499) World().PurgeDead();
        if (World().IsPlayerMissed()) {
            Build();
            ++restarts;
        }
    }
    EXPECT_GT(restarts, 0) << "the run should reach a miss and a restart";
    EXPECT_GT(World().GetCollected(), 0) << "the run should collect bananas";
    EXPECT_EQ(sum.Value(), 11555034165284951981u);
}

} // namespace
} // namespace world_test
