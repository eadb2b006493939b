// Gear springs: placement, patrolling between walls, falling, bouncing off
// each other, freezing against frozen ones, contacts with characters,
// drawing.
#include <gtest/gtest.h>

#include "tests/world/GimmickHelpers.h"
#include "tests/world/WorldFixture.h"
#include "world/ClassList.h"
#include "world/GearSpring.h"
#include "world/SpriteSheets.h"
#include "world/StarBurst.h"

using namespace world_test;

namespace {

// Each test builds its own stage from text rows. In these tests index 0 is always the marker met
// first when reading rows top to bottom and each row left to right.
class GearSpringTest : public ::testing::Test, public WorldFixture {
protected:
    CGearSpring& Spring(size_t i = 0) { return *Nth<CGearSpring>(kClassGearSpring, i); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// 'G' makes a left-facing spring and 'g' a right-facing one. The G has the block at column 1 under
// it and stands; the g at column 3 has nothing under it, so it starts falling with no speed yet.
TEST_F(GearSpringTest, MarkersSetFacingAndTheFloorDecidesStandingOrFalling) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[1] = ".G.g......";
    rows[2] = ".#........";
    CWorld& world = Build((AddStage(rows), 0));
    EXPECT_EQ(world.GetThemeIndex(), 5);
    const CGearSpring& standing = Spring(0);
    EXPECT_EQ(standing.GetFacing(), CGearSpring::kLeft);
    // Positions are cell centres in pixels, 1 * 32 + 16 = 48. The column counts 8-pixel steps (48
    // / 8 = 6), and Y8 is y in eighths (48 * 8).
    EXPECT_EQ(standing.GetColumn(), 6);
    EXPECT_EQ(standing.GetY8(), 48 * 8);
    EXPECT_EQ(PosX(standing), 48.0f);
    EXPECT_EQ(PosY(standing), 48.0f);
    EXPECT_EQ(standing.GetState(), CGearSpring::kStanding);
    EXPECT_EQ(standing.GetTimer(), 40);
    const CGearSpring& hanging = Spring(1);
    EXPECT_EQ(hanging.GetFacing(), CGearSpring::kRight);
    EXPECT_EQ(hanging.GetState(), CGearSpring::kFalling);
    EXPECT_EQ(hanging.GetVy8(), 0);
    EXPECT_EQ(hanging.GetTimer(), 40);
}

// Stand 40 frames, turn, walk 8 pixels every 10 frames into the wall,
// bounce back 8 pixels a frame until the other wall stops it, settle, turn.
TEST_F(GearSpringTest, BetweenTwoWallsItStandsTurnsWalksBouncesAndSettles) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[4] = ".#.G..#...";
    rows[5] = "##########";
    Build((AddStage(rows), 0));
    struct Change {
        int frame, state, facing;
        float x;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    int state = Spring().GetState();
    // Records each change of state with the frame, facing and x at that moment; the two spot
    // checks inside the loop pin the bounce speed.
    for (int frame = 1; frame <= 245; ++frame) {
        Frame();
        if (Spring().GetState() != state) {
            state = Spring().GetState();
            changes.push_back({frame, state, Spring().GetFacing(), PosX(Spring())});
        }
        // One frame into the bounce that began at 176: 176 - 8 = 168.
        if (frame == 122) {
            EXPECT_EQ(PosX(Spring()), 168.0f);
        }
        // Twelve bounce frames after frame 121: 176 - 12 * 8 = 80, where the wall at column 1
        // stops it.
        if (frame == 133) {
            EXPECT_EQ(PosX(Spring()), 80.0f);
        }
    }
    // Walking starts at frame 40 from the column-3 centre, 112. Eight 8-pixel steps, one every 10
    // frames, reach 176 at frame 120, against the wall at column 6. Each bounce lasts 20 frames
    // and each stand 40. After the turns at 181 and 242 it already touches a wall, so the bounce
    // comes one frame later without moving.
    const std::vector<Change> expected = {
        {40, CGearSpring::kWalking, CGearSpring::kRight, 112}, {121, CGearSpring::kBounced, CGearSpring::kRight, 176},
        {141, CGearSpring::kStanding, CGearSpring::kRight, 80}, {181, CGearSpring::kWalking, CGearSpring::kLeft, 80},
        {182, CGearSpring::kBounced, CGearSpring::kLeft, 80},   {202, CGearSpring::kStanding, CGearSpring::kLeft, 176},
        {242, CGearSpring::kWalking, CGearSpring::kRight, 176}, {243, CGearSpring::kBounced, CGearSpring::kRight, 176},
    };
    // Fatal, so the loop below never indexes past the end of either vector.
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].frame, expected[i].frame) << i;
        EXPECT_EQ(changes[i].state, expected[i].state) << i;
        EXPECT_EQ(changes[i].facing, expected[i].facing) << i;
        EXPECT_EQ(changes[i].x, expected[i].x) << i;
    }
}

TEST_F(GearSpringTest, HangsFortyFramesThenFallsAtMostSevenAndAHalfAndLandsRecoiling) {
    std::vector<std::string> rows = EmptyRows(10, 20);
    rows[0] = "....G.....";
    rows[19] = "##########";
    Build((AddStage(rows), 0));
    // After 39 frames it still hangs at the row-0 centre, 16 pixels, or 128 eighths.
    Frames(39);
    EXPECT_EQ(Spring().GetY8(), 16 * 8);
    int frames = 39;
    int fastest = 0;
    // Keeps the largest drop in one frame; the assert ends the loop at 200 frames if the spring
    // never lands.
    while (Spring().GetState() == CGearSpring::kFalling) {
        const int before = Spring().GetY8();
        Frame();
        fastest = std::max(fastest, Spring().GetY8() - before);
        // The first falling frame, the 40th, already has a speed of 2 eighths.
        if (frames == 39) {
            EXPECT_EQ(Spring().GetVy8(), 2);
        }
        ASSERT_LT(++frames, 200);
    }
    // 60 eighths is 7.5 pixels in one frame.
    EXPECT_EQ(fastest, 60);
    EXPECT_EQ(Spring().GetState(), CGearSpring::kRecoiling);
    // It lands on the row-18 centre, 18 * 32 + 16 = 592, just above the floor in row 19.
    EXPECT_EQ(Spring().GetY8(), (18 * 32 + 16) * 8);
    EXPECT_EQ(PosY(Spring()), 18 * 32 + 16.0f);
    // Recoiling lasts 80 frames: it is still recoiling after 79 more, and standing after the 80th.
    Frames(79);
    EXPECT_EQ(Spring().GetState(), CGearSpring::kRecoiling);
    Frame();
    EXPECT_EQ(Spring().GetState(), CGearSpring::kStanding);
}

TEST_F(GearSpringTest, FallingBelowTheMapEndsInASplash) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[6] = "####.#####";
    rows[0] = "....g.....";
    // The g sits over the gap at column 4 of the bottom row, so nothing catches it; the loop below
    // ends when it dies.
    Build((AddStage(rows), 0));
    int frames = 0;
    while (Spring().IsAlive()) {
        Frame();
        ASSERT_LT(++frames, 200);
    }
    // It dies below 7 * 32 + 16, lower than any row centre of this 7-row map, and leaves one
    // splash.
    EXPECT_GT(PosY(Spring()), 7 * 32 + 16.0f);
    ASSERT_EQ(ClassList(kClassStarBurst).LiveCount(), 1u);
    EXPECT_EQ(Nth<CStarBurst>(kClassStarBurst)->GetMode(), CStarBurst::kSplash);
}

// One sitting on another: the lower one recoils and the upper one jumps
// once its hanging time is over; a ceiling stops the rise on a 16-pixel
// line.
TEST_F(GearSpringTest, OneOnTopOfAnotherJumpsOffItAndAnyCeilingStopsTheRise) {
    const struct {
        char ceiling;
        int highestY8;
    } cases[] = {{'.', 896 - 870}, {'#', 640}};
    for (const auto& c : cases) {
        // A fresh builder for each case, so Build makes only this case's stage.
        Builder() = StageCollectionBuilder();
        std::vector<std::string> rows = EmptyRows(10, 7);
        rows[1][4] = c.ceiling;
        rows[3] = "....G.....";
        rows[4] = "....G.....";
        rows[5] = "##########";
        AddStage(rows);
        Build();
        Frame();
        // After one frame the upper spring (row 3) moves at -60 eighths, 7.5 pixels up, while the
        // lower one recoils with its top spring at 31.
        EXPECT_EQ(Spring(0).GetVy8(), -60) << c.ceiling;
        EXPECT_EQ(Spring(0).GetState(), CGearSpring::kFalling);
        EXPECT_EQ(Spring(1).GetState(), CGearSpring::kRecoiling);
        EXPECT_EQ(Spring(1).GetSpringTop(), 31);
        // 39 frames so far, still inside the upper spring's 40-frame timer, so it stays at 896 =
        // 112 * 8.
        Frames(38);
        EXPECT_EQ(Spring(0).GetY8(), 896) << "waits while its timer runs";
        int highest = Spring(0).GetY8();
        for (int i = 0; i < 35; ++i) {
            Frame();
            highest = std::min(highest, Spring(0).GetY8());
        }
        // Without a ceiling it rises to 26 eighths. With the block in row 1, which ends at y = 64,
        // it stops at 640 = 80 * 8, the row-2 centre.
        EXPECT_EQ(highest, c.highestY8) << c.ceiling;
    }
}

TEST_F(GearSpringTest, TwoMeetingSideBySideBounceApart) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[4] = "..G..g....";
    rows[5] = "##########";
    // G at column 2 (x 80) and g at column 5 (x 176) each turn after 40 frames and walk toward
    // each other.
    Build((AddStage(rows), 0));
    Frames(89);
    EXPECT_EQ(Spring(0).GetState(), CGearSpring::kWalking);
    // Frame 90: five 8-pixel steps each, 80 + 40 = 120 and 176 - 40 = 136, so their centres are 16
    // apart and both bounce.
    Frame();
    EXPECT_EQ(PosX(Spring(0)), 120.0f);
    EXPECT_EQ(PosX(Spring(1)), 136.0f);
    EXPECT_EQ(Spring(0).GetState(), CGearSpring::kBounced);
    EXPECT_EQ(Spring(1).GetState(), CGearSpring::kBounced);
    EXPECT_EQ(Spring(0).GetSpringRight(), 31);
    EXPECT_EQ(Spring(1).GetSpringLeft(), 31);
    // One frame later each has moved 8 pixels away from the other.
    Frame();
    EXPECT_EQ(PosX(Spring(0)), 112.0f);
    EXPECT_EQ(PosX(Spring(1)), 144.0f);
}

// A live one touching a frozen one freezes too, moved 40 pixels beside it
// or 32.125 above it.
TEST_F(GearSpringTest, TouchingAFrozenOneFreezesItInPlaceBesideOrAbove) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int frame;
        float x, y;
        int y8;
    } cases[] = {
        {"beside", {"..........", "..........", "..........", "..........", "..G...g...", "##########", ".........."},
         170, 168.0f, 144.0f, 144 * 8},
        {"above", {"..........", "....G.....", "..........", "..........", "....G.....", "##########", ".........."},
         62, 144.0f, 111.875f, 895},
    };
    for (const auto& c : cases) {
        Builder() = StageCollectionBuilder();
        AddStage(c.rows);
        Build();
        // Spring 1 is frozen before any frame. Beside it, spring 0 ends at 208 - 40 = 168 on the
        // row-4 line. Falling onto it, spring 0 ends at 144 - 32.125 = 111.875, which is 895 in
        // eighths.
        Spring(1).Freeze();
        Frames(c.frame - 1);
        EXPECT_NE(Spring(0).GetState(), CGearSpring::kFrozen) << c.name;
        Frame();
        EXPECT_EQ(Spring(0).GetState(), CGearSpring::kFrozen) << c.name;
        // The freeze sets the timer to 200: the spring stays frozen for 199 more frames and leaves
        // the frozen state on the 200th.
        EXPECT_EQ(Spring(0).GetTimer(), 200) << c.name;
        EXPECT_EQ(PosX(Spring(0)), c.x) << c.name;
        EXPECT_EQ(PosY(Spring(0)), c.y) << c.name;
        // The column follows x in 8-pixel steps: 168 / 8 = 21, 144 / 8 = 18.
        EXPECT_EQ(Spring(0).GetColumn(), static_cast<int>(c.x) / 8) << c.name;
        EXPECT_EQ(Spring(0).GetY8(), c.y8) << c.name;
        Frames(199);
        EXPECT_EQ(Spring(0).GetState(), CGearSpring::kFrozen) << c.name;
        Frame();
        EXPECT_NE(Spring(0).GetState(), CGearSpring::kFrozen) << c.name;
    }
}

// The frozen check comes once, before the neighbours: a spring that froze
// against the first neighbour still feels the ones after it. A frozen at
// x = 128 freezes the spring at 152 and sets it at 168, where the live one at
// 192 bumps it out of the frozen state again.
TEST_F(GearSpringTest, FreezingAgainstOneNeighbourDoesNotHideTheNextOnes) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[3] = "...G..G.G.";
    rows[4] = "##########";
    Build((AddStage(rows), 0));
    CGearSpring& frozen = Spring(0);
    CGearSpring& middle = Spring(1);
    CGearSpring& live = Spring(2);
    frozen.Freeze();
    // The middle spring gets the frozen one 24 pixels to its left and the live one 40 to its
    // right, all on the row-3 line.
    frozen.SetPos(128.0f, 112.0f);
    middle.SetPos(152.0f, 112.0f);
    live.SetPos(192.0f, 112.0f);
    AllObjects().UpdateCellPass();
    middle.Interact();
    // 128 + 40 = 168 (column 21) is 24 pixels from the live spring. The same Interact still sees
    // that spring, so the middle one ends bounced and not frozen.
    EXPECT_EQ(PosX(middle), 168.0f);
    EXPECT_EQ(middle.GetColumn(), 21);
    EXPECT_EQ(middle.GetState(), CGearSpring::kBounced);
    EXPECT_FALSE(middle.IsFrozen());
    EXPECT_EQ(middle.GetSpringRight(), CGearSpring::kSpringLength);
}

TEST_F(GearSpringTest, CharacterContactsSquashOrPushByWhereTheCharacterIs) {
    // A character above sets the top spring and makes the spring recoil. A character at the side
    // pushes it, or with no floor makes it recoil. Reach ends between 29 and 30 pixels sideways
    // and between 32 and 33 above. With no floor under it, a spring with a character on top also
    // drops one eighth.
    const struct {
        const char* name;
        float dx, dy;
        bool floor;
        int state, facing, top, left, right, y8Change;
    } cases[] = {
        {"on top", 0, -20, true, CGearSpring::kRecoiling, CGearSpring::kLeft, 31, 0, 0, 0},
        {"on top, no floor", -16, -32, false, CGearSpring::kRecoiling, CGearSpring::kLeft, 31, 0, 0, 1},
        {"right", 20, 10, true, CGearSpring::kPushed, CGearSpring::kRight, 0, 0, 31, 0},
        {"left", -29, -10, true, CGearSpring::kPushed, CGearSpring::kLeft, 0, 31, 0, 0},
        {"right, no floor", 16, 16, false, CGearSpring::kRecoiling, CGearSpring::kLeft, 0, 0, 31, 0},
        {"too far right", 30, 0, true, CGearSpring::kStanding, CGearSpring::kLeft, 0, 0, 0, 0},
        {"too high", 0, -33, true, CGearSpring::kStanding, CGearSpring::kLeft, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Builder() = StageCollectionBuilder();
        std::vector<std::string> rows = EmptyRows(10, 7);
        rows[3] = "....G.....";
        rows[4] = c.floor ? "##########" : "..........";
        rows[6] = "P.........";
        AddStage(rows);
        Build();
        const int y8 = Spring().GetY8();
        // The spring's centre is (144, 112), so dx and dy place the character relative to it.
        Player()->SetPos(144.0f + c.dx, 112.0f + c.dy);
        Frame();
        EXPECT_EQ(Spring().GetState(), c.state) << c.name;
        EXPECT_EQ(Spring().GetFacing(), c.facing) << c.name;
        EXPECT_EQ(Spring().GetSpringTop(), c.top) << c.name;
        EXPECT_EQ(Spring().GetSpringLeft(), c.left) << c.name;
        EXPECT_EQ(Spring().GetSpringRight(), c.right) << c.name;
        EXPECT_EQ(Spring().GetY8() - y8, c.y8Change) << c.name;
    }
}

TEST_F(GearSpringTest, PushedItStepsAwayFromTheCharacterThenRecoils) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[3] = "....G.....";
    rows[4] = "##########";
    rows[6] = "P.........";
    Build((AddStage(rows), 0));
    // 20 pixels left of the spring: the first frame pushes it, and each later frame moves it 8
    // pixels right while it is in reach.
    Player()->SetPos(144.0f - 20.0f, 112.0f);
    Frame();
    EXPECT_EQ(Spring().GetState(), CGearSpring::kPushed);
    Frame();
    EXPECT_EQ(PosX(Spring()), 152.0f);
    Frame(); // 28 pixels away: pushed once more
    EXPECT_EQ(PosX(Spring()), 160.0f);
    Frame();
    // At 160 the character is 36 pixels away, out of reach, so the spring recoils where it is.
    EXPECT_EQ(Spring().GetState(), CGearSpring::kRecoiling);
    EXPECT_EQ(PosX(Spring()), 160.0f);
}

TEST_F(GearSpringTest, BodyFrameFollowsStateFacingAndTheThawBlink) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[2] = ".G...g....";
    rows[3] = "##########";
    Build((AddStage(rows), 0));
    // 8 by 3 blocks of 32 pixels, each its own colour. The block column follows the state, and the
    // row follows the facing: 0 for left, 1 for right.
    FillBlocks(GetSpriteSheets().Get(CSpriteSheets::kGearSpring), 256, 96);
    // Centres (48, 80) and (176, 80).
    auto bodyAt = [&](int sx) {
        Draw();
        return Pixel(sx, 80);
    };
    EXPECT_EQ(bodyAt(48), BlockColour(0, 0));
    EXPECT_EQ(bodyAt(176), BlockColour(0, 1));
    Frames(40); // both turn about and walk
    EXPECT_EQ(bodyAt(48), BlockColour(1, 1));
    EXPECT_EQ(bodyAt(176), BlockColour(1, 0));
    Spring(0).Freeze();
    EXPECT_EQ(bodyAt(48), BlockColour(7, 1));
    // Freeze sets the timer to 200 and draws column 7. After 162 frames the timer is 38, with bit
    // 1 set, and column 6 shows; at 36 bit 1 is clear and column 7 returns.
    Frames(162); // timer 38: bit 1 set
    EXPECT_EQ(Spring(0).GetTimer(), 38);
    EXPECT_EQ(bodyAt(48), BlockColour(6, 1));
    Frames(2); // timer 36: bit 1 clear
    EXPECT_EQ(bodyAt(48), BlockColour(7, 1));
}

} // namespace
