// Mr Frame: a body that moves as the player is steered, takes bananas for
// the player's count, vanishes 100 frames after a miss, and draws its own
// outline picture.
#include <gtest/gtest.h>

#include "tests/world/Interactions_PlayerStage.h"
#include "world/ClassList.h"
#include "world/MrFrame.h"
#include "world/SpriteSheets.h"

using namespace world_test;

namespace {

class MrFrameTest : public ::testing::Test, public PlayerStage {
protected:
    // Returns the first non-null slot even when that object is dead, so tests can still read a Mr
    // Frame after it has vanished. An empty list throws instead of yielding a bad reference.
    CMrFrame& Frame0() {
        CObjectList& list = ClassList(kClassMrFrame);
        for (size_t i = 0; i < list.Size(); ++i)
            if (list.At(i) != nullptr) return *static_cast<CMrFrame*>(list.At(i));
        throw std::logic_error("no Mr Frame");
    }

    // 20 cells wide with a floor in row 5.
    static std::vector<std::string> Floor() {
        // This stage holds no player, Mr Frame or banana; each test adds its own markers.
        std::vector<std::string> rows(7, std::string(20, '.'));
        rows[5] = std::string(20, '#');
        rows[6] = std::string(20, '#');
        return rows;
    }
};

TEST_F(MrFrameTest, MovesExactlyAsThePlayerInTheSameSurroundings) {
    UseHobun();
    std::vector<std::string> rows = Floor();
    rows[4][2] = 'P';
    // Mr Frame starts nine cells right of the player, 9 * 32 = 288 pixels, which is the offset
    // checked on every frame.
    rows[4][11] = 'F';
    // The banana at (0, 0) is never reached, so the stage stays uncleared through the whole
    // script.
    rows[0][0] = 'B';
    Play(rows);
    const struct {
        int frames;
        std::initializer_list<int> held;
    } script[] = {{10, {KEY_RIGHT}}, {3, {KEY_JUMP}}, {30, {}}, {8, {KEY_LEFT}}, {5, {KEY_DOWN, KEY_LEFT}}, {20, {}}};
    for (const auto& step : script) {
        for (int i = 0; i < step.frames; ++i) {
            Frame(step.held);
            // Rounding differs a little 288 pixels further right.
            ASSERT_NEAR(PosX(Frame0()), PosX(Hobun()) + 288.0f, 1e-3);
            ASSERT_EQ(PosY(Frame0()), PosY(Hobun()));
            ASSERT_EQ(Frame0().Body().GetVx(), Hobun().GetVx());
        }
    }
    // A player that never left x 80 would make the lockstep comparison trivially true.
    EXPECT_NE(PosX(Hobun()), 80.0f);
}

TEST_F(MrFrameTest, ItsBodyTakesBananasForThePlayersCountAndCanClearTheStage) {
    std::vector<std::string> rows = Floor();
    rows[4][1] = 'P';   // a test character that stays put
    rows[4][5] = 'F';
    rows[4][8] = 'B';
    Play(rows);
    int frames = 0;
    // Mr Frame starts three cells left of the stage's only banana. Its body taking that banana
    // both counts for the player and clears the stage.
    while (!World().IsCleared() && frames < 100) {
        Frame({KEY_RIGHT});
        ++frames;
    }
    EXPECT_TRUE(World().IsCleared());
    EXPECT_EQ(World().GetCollected(), 1);
    // Dividing x by 32 gives the cell; here it must be 8, the banana's column.
    EXPECT_EQ(static_cast<int>(PosX(Frame0())) / 32, 8);
    Frame({KEY_RIGHT});
    // The cleared state reaches the body one frame after the clear.
    EXPECT_EQ(Frame0().Body().GetState(), CHobun::kCleared);
}

TEST_F(MrFrameTest, AMissedMrFrameVanishesWithABurstAHundredFramesLater) {
    std::vector<std::string> rows = Floor();
    rows[4][1] = 'P';
    rows[4][5] = 'F';
    // The body is missed at the '^' marker in cell 8 while RIGHT is held. The far banana keeps the
    // stage going.
    rows[4][8] = '^';
    rows[0][0] = 'B';
    Play(rows);
    int frames = 0;
    while (!Frame0().Body().IsMissed() && frames < 100) {
        Frame({KEY_RIGHT});
        ++frames;
    }
    ASSERT_TRUE(Frame0().Body().IsMissed());
    const float x = PosX(Frame0());
    EXPECT_EQ(static_cast<int>(x) / 32, 8);
    EXPECT_EQ(Frame0().GetLifetime(), 99); // the frame of the miss counts
    // After 98 more frames the lifetime is 1 and no burst exists yet. The next frame ends the
    // count, kills Mr Frame and its body, and leaves one burst at the x of the miss.
    Frames(98, {KEY_RIGHT});
    EXPECT_TRUE(Frame0().IsAlive());
    EXPECT_EQ(ClassList(kClassStarBurst).LiveCount(), 0u);
    Frame();
    EXPECT_FALSE(Frame0().IsAlive());
    EXPECT_FALSE(Frame0().Body().IsAlive());
    ASSERT_EQ(ClassList(kClassStarBurst).LiveCount(), 1u);
    EXPECT_EQ(PosX(*ClassList(kClassStarBurst).At(0)), x);
    EXPECT_FALSE(World().IsPlayerMissed());
    // Gone from the registry: nothing finds its body any more.
    for (CGameObject* const* o = World().QueryCells(0, 0, 19, 6, CGameObject::kTypeCharacter); *o; ++o)
        EXPECT_EQ(*o, World().GetPlayer());
}

TEST_F(MrFrameTest, DrawsItsOwnSheetWithoutSmileAndItsBodySleepsIntoTheRecords) {
    CSurface& sheet = GetSpriteSheets().Get(CSpriteSheets::kMrFrame);
    sheet.CreateSurface(1024, 96);
    // Each 32 by 32 block gets its own colour: the red byte is the block column plus 1, the green
    // byte is the block row, and blue is 0x33. So block (0, 0) is 0x010033, and no block matches
    // the 255, 0, 255 colour key.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 1024; ++x) sheet.Row(y)[x] = 0x010000u * static_cast<uint32_t>(x / 32 + 1) + 0x0100u * static_cast<uint32_t>(y / 32) + 0x33;
    sheet.SetColorKey(255, 0, 255);
    std::vector<std::string> rows = Floor();
    rows[4][1] = 'P';
    rows[4][5] = 'F';
    rows[0][0] = 'B';
    Play(rows);
    // SMILE is held only through the key state, with no frame run, so the picture is drawn while
    // the key is down.
    SetKeys(0, Bits({KEY_SMILE}));
    Draw();
    // Frame 0, row 0, top-left at (176 - 16, 146 - 15).
    EXPECT_EQ(Pixel(160, 131), 0x010033u);
    EXPECT_EQ(Pixel(191, 162), 0x010033u);
    int frames = 0;
    // With no keys pressed the body idles until it falls asleep; 1000 frames bounds the wait.
    while (Frame0().Body().GetState() != CHobun::kSleeping && frames < 1000) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(Frame0().Body().GetState(), CHobun::kSleeping);
    const int32_t before = Settings().SLEEPTIME;
    Frames(10);
    // Each frame the body spends asleep adds one to SLEEPTIME.
    EXPECT_EQ(Settings().SLEEPTIME, before + 10);
}

} // namespace
