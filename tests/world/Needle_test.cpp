// Needles: kinds from markers, crawling between edges and walls, dropping on
// what passes below, falling off the map, drawing.
#include <gtest/gtest.h>

#include "tests/world/GimmickHelpers.h"
#include "tests/world/WorldFixture.h"
#include "world/Needle.h"
#include "world/SpriteSheets.h"
#include "world/StarBurst.h"

using namespace world_test;

namespace {

class NeedleTest : public ::testing::Test, public WorldFixture {
protected:
    // Nth takes the i-th slot of the needle list, and that list follows the markers row by row,
    // left to right.
    CNeedle& Needle(size_t i = 0) { return *Nth<CNeedle>(kClassNeedle, i); }
    // Moves the fixture's own character to a pixel position before the next frame, so a test can
    // place it anywhere relative to a needle.
    CTestCharacter& PlaceCharacter(float px, float py) {
        CTestCharacter* player = Player();
        player->SetPos(px, py);
        return *player;
    }
};

TEST_F(NeedleTest, MarkersGiveKindsAndKindZeroDecidesByItsFloor) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    // Markers sit in columns 1, 3, 5, 7 and 9 of row 1, with floor in row 2 under columns 3, 5 and
    // 9. One more 'N' sits in row 4 over an empty row 5.
    rows[1] = ".N.N.1.2.3";
    rows[2] = "...#.#...#";
    rows[4] = "..N.......";
    // The comma operator runs AddStage first and then passes 0 to Build.
    CWorld& world = Build((AddStage(rows), 0));
    EXPECT_EQ(world.GetThemeIndex(), 4);
    const struct {
        float x;
        int mode;
        int step;
        int modeAfterMove;
        int stepAfterMove;
    } expected[] = {
        {48, CNeedle::kUndecided, 0, CNeedle::kDropper, CNeedle::kWaiting}, // nothing under it
        {112, CNeedle::kUndecided, 0, CNeedle::kCrawler, CNeedle::kWalkingRight},
        {176, CNeedle::kCrawler, CNeedle::kWalkingLeft, CNeedle::kCrawler, CNeedle::kWaiting},
        {240, CNeedle::kDropper, CNeedle::kWaiting, CNeedle::kDropper, CNeedle::kWaiting},
        {304, CNeedle::kCrawler, CNeedle::kWalkingRight, CNeedle::kCrawler, CNeedle::kWaiting},
        {80, CNeedle::kUndecided, 0, CNeedle::kDropper, CNeedle::kWaiting},
    };
    // x is column * 32 + 16, giving 48, 112, 176, 240 and 304 for row 1. The row 4 needle, at x
    // 80, comes last in the list.
    ASSERT_EQ(ClassList(kClassNeedle).Size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CNeedle& needle = Needle(i);
        EXPECT_EQ(PosX(needle), expected[i].x) << i;
        // y is row * 32 + 17: 49 for row 1 and 145 for row 4.
        EXPECT_EQ(PosY(needle), i == 5 ? 145.0f : 49.0f) << i;
        EXPECT_EQ(needle.GetMode(), expected[i].mode) << i;
        EXPECT_EQ(needle.GetStep(), expected[i].step) << i;
    }
    // An 'N' only decides on its first frame: with floor below it becomes a crawler heading right,
    // and without floor a dropper. The preset crawlers over a single floor cell already reach an
    // end and wait.
    Frame();
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Needle(i).GetMode(), expected[i].modeAfterMove) << i;
        EXPECT_EQ(Needle(i).GetStep(), expected[i].stepAfterMove) << i;
        // Each needle that is a dropper after the frame has its home set to its current y.
        if (Needle(i).GetMode() == CNeedle::kDropper) {
            EXPECT_EQ(Needle(i).GetHomeY(), PosY(Needle(i))) << i;
        }
    }
}

// Floor under cells 1-5 of row 5: the needle turns where x + 15 would leave
// the floor on the right and x - 16 on the left, pausing 20 frames each time.
TEST_F(NeedleTest, CrawlerPacesItsFloorWithPausesAtTheEnds) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[4] = "..N.......";
    rows[5] = ".#####....";
    Build((AddStage(rows), 0));
    // Records every frame on which the step changes, together with the needle's x at that moment.
    std::vector<std::pair<int, float>> turns; // frame, x where the step changed
    int step = Needle().GetStep();
    for (int frame = 1; frame <= 400; ++frame) {
        Frame();
        if (Needle().GetStep() != step) {
            step = Needle().GetStep();
            turns.emplace_back(frame, PosX(Needle()));
        }
    }
    // Frame 1 decides and picks right; 97 steps to x = 177; a 20-frame
    // pause; 130 steps left to x = 47; a pause; then right again.
    const std::vector<std::pair<int, float>> expected = {
        {1, 80.0f}, {1 + 97, 177.0f}, {98 + 20, 177.0f}, {118 + 130, 47.0f}, {248 + 20, 47.0f}, {268 + 130, 177.0f}};
    // Floor cells 1 to 5 span x 32 to 191. At x 177, x + 15 is 192, the first pixel of the empty
    // cell 6. At x 47, x - 16 is 31, inside the empty cell 0.
    ASSERT_GE(turns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(turns[i].first, expected[i].first) << i;
        EXPECT_EQ(turns[i].second, expected[i].second) << i;
    }
}

TEST_F(NeedleTest, CrawlerTurnsAtWallsOfEitherSide) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[4] = ".#..1..#..";
    rows[5] = "##########";
    Build((AddStage(rows), 0));
    // The needle starts at x 144 on a full floor, so only the walls stop it, and 400 frames reach
    // both ends. For example, 79 - 16 = 63 is the last pixel of cell 1, and 209 + 15 = 224 is the
    // first pixel of cell 7.
    float lowest = 1000.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        Frame();
        lowest = std::min(lowest, PosX(Needle()));
        highest = std::max(highest, PosX(Needle()));
    }
    // Wall cells 1 and 7: it stops once x - 16 is inside cell 1 or x + 15
    // inside cell 7.
    EXPECT_EQ(lowest, 79.0f);
    EXPECT_EQ(highest, 209.0f);
}

TEST_F(NeedleTest, DropperTriggersOnlyForWhatIsInTheBandBelowIt) {
    // The needle sits at (144, 17). A trigger needs the character's x within 16 of the needle's
    // and its y 15 to 271 pixels below it. So dy 14 and 272 fail, dx 17 fails, and anything above
    // fails.
    const struct {
        float dx;
        float dy;
        bool falls;
    } cases[] = {{0, 14, false}, {0, 15, true}, {0, 271, true}, {0, 272, false},
                 {16, 100, true}, {-16, 100, true}, {17, 100, false}, {0, -10, false}};
    for (const auto& c : cases) {
        Builder() = StageCollectionBuilder();
        // Fourteen rows leave room for the 271-pixel reach. The 'P' only creates the character,
        // which PlaceCharacter then moves.
        std::vector<std::string> rows = EmptyRows(10, 14);
        rows[0] = "....2.....";
        rows[13] = "P.........";
        AddStage(rows);
        Build();
        PlaceCharacter(144.0f + c.dx, 17.0f + c.dy);
        Frame();
        EXPECT_EQ(Needle().GetStep() == CNeedle::kFalling, c.falls) << c.dx << "," << c.dy;
    }
}

// Fall at 0.2 more per frame, land with the centre 15 above the floor, rest
// 20 frames, climb one pixel a frame; only back home does it trigger again.
TEST_F(NeedleTest, DropperFallsRestsClimbsAndOnlyThenTriggersAgain) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[0] = "....2.....";
    rows[5] = "P..#######";
    Build((AddStage(rows), 0));
    PlaceCharacter(144.0f, 130.0f); // stays below the needle throughout
    Frame();
    ASSERT_EQ(Needle().GetStep(), CNeedle::kFalling);
    // The model starts from the home y of 17 with speed 0 and adds 0.2 to the speed before each
    // step. It is compared only while the tip, y + 16, is above the floor top at 160, because the
    // landing frame clamps the position.
    float speed = 0.0f;
    float y = 17.0f;
    int frames = 0;
    while (Needle().GetStep() == CNeedle::kFalling) {
        Frame();
        ++frames;
        speed += 0.2f;
        y += speed;
        if (y + 16.0f < 160.0f) {
            EXPECT_FLOAT_EQ(PosY(Needle()), y) << frames;
        }
        ASSERT_LT(frames, 100);
    }
    // On landing, the centre is 160 - 15 = 145 and the wait is 20.
    EXPECT_EQ(PosY(Needle()), 145.0f);
    EXPECT_EQ(Needle().GetWait(), 20.0f);
    for (int i = 0; i < 19; ++i) Frame();
    EXPECT_EQ(Needle().GetStep(), CNeedle::kWaiting) << "still resting";
    Frame();
    EXPECT_EQ(Needle().GetStep(), CNeedle::kClimbing);
    // The frame that ends the rest starts the climb without moving, so after 127 one-pixel steps y
    // is 145 - 127 = 18.
    for (int i = 0; i < 127; ++i) Frame();
    EXPECT_EQ(PosY(Needle()), 18.0f);
    EXPECT_EQ(Needle().GetStep(), CNeedle::kClimbing);
    Frame(); // home again: the same frame's Interact sees the character
    EXPECT_EQ(PosY(Needle()), 17.0f);
    // The character is still 113 pixels below, inside the band, so reaching home at 17 starts a
    // new fall in that same frame.
    EXPECT_EQ(Needle().GetStep(), CNeedle::kFalling);
}

TEST_F(NeedleTest, FallSpeedIsCappedAndAMissedFloorEndsInASplash) {
    // Nothing lies below the needle, so it falls out of the map.
    std::vector<std::string> rows = EmptyRows(10, 12);
    rows[0] = "....2.....";
    rows[11] = "P.........";
    Build((AddStage(rows), 0));
    PlaceCharacter(144.0f, 100.0f);
    Frame();
    float previous = PosY(Needle());
    float fastest = 0.0f;
    int frames = 0;
    while (Needle().GetMode() != CNeedle::kGone) {
        Frame();
        // fastest tracks the largest drop in one frame, which must level off at 10.
        fastest = std::max(fastest, PosY(Needle()) - previous);
        previous = PosY(Needle());
        ASSERT_LT(++frames, 200);
    }
    EXPECT_NEAR(fastest, 10.0f, 1e-3f);
    // The needle goes only after passing the 12 rows of 32 pixels by more than 16, and it leaves
    // one splash burst.
    EXPECT_GT(PosY(Needle()), 12 * 32 + 16.0f);
    ASSERT_EQ(ClassList(kClassStarBurst).LiveCount(), 1u);
    EXPECT_EQ(Nth<CStarBurst>(kClassStarBurst)->GetMode(), CStarBurst::kSplash);
    // The needle is still alive on the frame it goes; the next frame removes it.
    EXPECT_TRUE(Needle().IsAlive());
    Frame();
    EXPECT_FALSE(Needle().IsAlive());
}

TEST_F(NeedleTest, DrawsItsWholeSheetAtItsCentreLessFifteen) {
    std::vector<std::string> rows = EmptyRows(10, 7);
    rows[2] = "...3......";
    rows[3] = "##########";
    Build((AddStage(rows), 0));
    // The needle's sheet is filled in 30 by 30 blocks, and the drawn area must show exactly block
    // (0, 0)'s colour.
    FillBlocks(GetSpriteSheets().Get(CSpriteSheets::kNeedle), 30, 30);
    Draw();
    // Centre (112, 81): the sheet covers x 97-126, y 66-95.
    EXPECT_EQ(Pixel(97, 66), BlockColour(0, 0));
    EXPECT_EQ(Pixel(126, 95), BlockColour(0, 0));
    // The pixels just outside x 97 and x 126 must differ, so nothing is drawn wider than 30.
    EXPECT_NE(Pixel(96, 66), BlockColour(0, 0));
    EXPECT_NE(Pixel(127, 80), BlockColour(0, 0));
}

} // namespace
