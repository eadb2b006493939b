// Eel pitchers: a seed falling and rooting, the head rising, rooting below
// the map, seeds merging into one plant, freezing and regrowing, bending in
// the wind, drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/GimmickHelpers.h"
#include "tests/world/WorldFixture.h"
#include "world/EelPitcher.h"
#include "world/SpriteSheets.h"
#include "world/StarBurst.h"

using namespace world_test;

namespace {

class EelPitcherTest : public ::testing::Test, public WorldFixture {
protected:
    CEelPitcher& Plant(size_t i = 0) { return *Nth<CEelPitcher>(kClassEelPitcher, i); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The plant of column 4 over a floor in row 4.
    void BuildPlantOverFloor() {
        std::vector<std::string> rows = EmptyRows(10, 7);
        rows[1] = "....E.....";
        rows[4] = "##########";
        rows[6] = "P.........";
        Build((AddStage(rows), 0));
    }
};

// The seed speeds up to 8 pixels a frame, roots on entering the floor cell
// (frame 14, y = 132) and the head rises 4 pixels a frame to one cell above
// the floor's top.
TEST_F(EelPitcherTest, SeedRootsInTheFloorCellAndTheHeadRisesToOneCellAboveIt) {
    BuildPlantOverFloor();
    ASSERT_NE(Nth<CEelPitcher>(kClassEelPitcher), nullptr);
    EXPECT_EQ(Plant().GetState(), CEelPitcher::kSeed);
    EXPECT_FALSE(Plant().IsSolid());
    const float seedY[] = {49, 51, 54, 58, 63, 69, 76, 84, 92, 100, 108, 116, 124};
    for (float expected : seedY) {
        Frame();
        EXPECT_EQ(PosY(Plant()), expected);
        EXPECT_EQ(Plant().GetState(), CEelPitcher::kSeed);
    }
    Frame();
    EXPECT_EQ(Plant().GetState(), CEelPitcher::kGrown);
    EXPECT_TRUE(Plant().IsSolid());
    EXPECT_EQ(Plant().GetRootX(), 144.0f);
    EXPECT_EQ(Plant().GetRootY(), 128.0f);
    for (float expected = 128; expected >= 96; expected -= 4) {
        Frame();
        EXPECT_EQ(PosY(Plant()), expected);
    }
    Frames(10);
    EXPECT_EQ(PosY(Plant()), 96.0f);
    EXPECT_EQ(PosX(Plant()), 144.0f);
    EXPECT_EQ(Plant().GetSize(), 1);
}

TEST_F(EelPitcherTest, SeedFallingPastTheBottomRowRootsBelowTheMap) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[4] = "....E.....";
    Build((AddStage(rows), 0));
    int frames = 0;
    while (Plant().GetState() == CEelPitcher::kSeed) {
        Frame();
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(Plant().GetRootY(), 7 * 32.0f);
    Frames(20);
    EXPECT_EQ(PosY(Plant()), 6 * 32.0f);
    EXPECT_TRUE(Plant().IsAlive());
}

// Three seeds in a column: the lowest roots first and its rising head
// swallows the two falling onto it, one level each.
TEST_F(EelPitcherTest, SeedsFallingOnAGrownHeadMergeIntoIt) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[1] = "....E.....";
    rows[2] = "....E.....";
    rows[3] = "....E.....";
    rows[5] = "##########";
    Build((AddStage(rows), 0));
    Frames(60);
    EXPECT_EQ(Plant(2).GetSize(), 3);
    EXPECT_EQ(Plant(2).GetState(), CEelPitcher::kGrown);
    EXPECT_FALSE(Plant(0).IsAlive());
    EXPECT_FALSE(Plant(1).IsAlive());
    EXPECT_EQ(PosY(Plant(2)), 160.0f - 3 * 32);
}

// Frozen for 80 frames, then a seed again (a burst where it broke) that
// roots and waits 200 frames, unseen and not solid, before it regrows.
TEST_F(EelPitcherTest, FrozenPlantBreaksIntoASeedAndRegrowsAfterAWait) {
    BuildPlantOverFloor();
    Frames(30);
    ASSERT_EQ(PosY(Plant()), 96.0f);
    Plant().Freeze();
    EXPECT_TRUE(Plant().IsSolid());
    Frames(79);
    EXPECT_EQ(Plant().GetState(), CEelPitcher::kFrozen);
    EXPECT_EQ(ClassList(kClassStarBurst).LiveCount(), 0u);
    Frame();
    EXPECT_EQ(Plant().GetState(), CEelPitcher::kSeed);
    EXPECT_EQ(PosY(Plant()), 112.0f);
    EXPECT_EQ(ClassList(kClassStarBurst).LiveCount(), 1u);
    Frames(2); // still falling 8 pixels a frame: 120, then 128 in the floor cell
    EXPECT_EQ(Plant().GetState(), CEelPitcher::kRooted);
    EXPECT_FALSE(Plant().IsSolid());
    Frames(199);
    EXPECT_EQ(Plant().GetState(), CEelPitcher::kRooted);
    Frame();
    EXPECT_EQ(Plant().GetState(), CEelPitcher::kGrown);
}

// With the head still, vx = 0 leaves wind * size * 0.1 = (x - root x) *
// 0.025: the head settles 4 * size * wind pixels downwind of the root. The
// crawling needle, which the wind does not move, grows the plant a level.
TEST_F(EelPitcherTest, WindBendsABiggerPlantFurther) {
    const struct {
        const char* sources;
        bool needle;
        int size;
        float lean;
    } cases[] = {{">.", false, 1, 4.0f}, {">>", false, 1, 8.0f}, {"<<", false, 1, -8.0f}, {">>", true, 2, 16.0f}};
    for (const auto& c : cases) {
        Builder() = StageCollectionBuilder();
        std::vector<std::string> rows = EmptyRows(10, 7);
        for (int row = 0; row < 5; ++row) rows[row].replace(0, 2, c.sources);
        rows[1][4] = 'E';
        if (c.needle) rows[4][8] = '1';
        rows[5] = "##########";
        AddStage(rows);
        Build();
        Frames(600);
        ASSERT_EQ(Plant().GetSize(), c.size) << c.sources << c.needle;
        EXPECT_NEAR(PosX(Plant()) - Plant().GetRootX(), c.lean, 0.01f) << c.sources << c.needle;
        EXPECT_EQ(PosY(Plant()), Plant().GetRootY() - 32.0f * c.size);
    }
}

TEST_F(EelPitcherTest, DrawnAsSeedHeadWithMouthAndFrozenHeadButNotWhileWaiting) {
    BuildPlantOverFloor();
    FillBlocks(GetSpriteSheets().Get(CSpriteSheets::kEelPitcher), 224, 96);
    Draw();
    EXPECT_EQ(Pixel(144, 48), BlockColour(0, 0)) << "seed";
    Frames(30);
    const int column = Plant().GetFacing() == CEelPitcher::kLeft ? 1 : 2;
    Draw(); // head centred at (144, 96), leaves below it
    EXPECT_EQ(Pixel(144, 88), BlockColour(column, 0));
    EXPECT_EQ(Pixel(144, 120), BlockColour(column, 2));
    Player()->SetPos(144.0f, 90.0f); // standing on the head
    Frame();
    EXPECT_TRUE(Plant().IsMouthOpen());
    Draw();
    EXPECT_EQ(Pixel(144, 88), BlockColour(column, 1));
    Player()->SetPos(16.0f, 200.0f);
    Plant().Freeze();
    Frame();
    Draw();
    EXPECT_EQ(Pixel(144, 88), BlockColour(column + 3, 0));
    Frames(86); // thawed, fallen and rooted: waiting unseen
    ASSERT_EQ(Plant().GetState(), CEelPitcher::kRooted);
    Draw();
    for (int y = 80; y < 160; y += 8) EXPECT_NE(Pixel(144, y) & 0xFF, 0x42u) << y;
}

} // namespace
