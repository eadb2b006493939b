#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/stages/ShippedStages.h"

namespace {

using namespace shipped;

constexpr int kCell = 32;
constexpr int kHalfBody = 14;
constexpr float kGravity = 0.1f;
constexpr float kJumpSpeed = 4.5f;   // the highest of the four jumps
constexpr float kSpringSpeed = 6.35f; // a gear spring's bounce
constexpr uint8_t kGround = 1, kCeiling = 2, kBlocking = 1 | 2 | 4 | 8 | 16;
constexpr uint8_t kPlayerStart = 240, kNeedle = 242, kSpringRight = 243, kSpringLeft = 244, kEelPitcher = 249;

// How far the centre rises from a launch at this speed: the first step moves
// by the full speed, every later one by g less.
float Rise(float speed, float firstPull) {
    float rise = 0.0f;
    for (float v = speed - firstPull; v > 0.0f; v -= kGravity) rise += v;
    return rise;
}

// The top of the body at the highest point Hobun can reach on a stage, in map
// pixels: the big jump from every place he can stand (floors of the open space
// around his start, and an eel pitcher grown by every gear spring and needle
// of the stage) and the bounce of every gear spring. A rise under a row of ceiling across the whole stage
// ends there, in sight, and does not count.
class Reach {
public:
    Reach(const MapLayer& play, const HitTable& hits)
        : play_(play), hits_(hits), around_(static_cast<size_t>(play.width * play.height), false) {
        FillAroundStart();
    }

    float HighestTop() const {
        const float jump = Rise(kJumpSpeed, 0.0f), bounce = Rise(kSpringSpeed, kGravity);
        float top = 1e9f;
        auto launch = [&](int row, float centre) {
            if (!UnderRoof(row)) top = std::min(top, centre - kHalfBody);
        };
        for (int y = 0; y < play_.height; ++y)
            for (int x = 0; x < play_.width; ++x) {
                const uint8_t cell = play_.Cell(x, y);
                if (IsFloor(cell) && y > 0 && Around(x, y - 1)) launch(y - 1, (y - 1) * kCell + 18.0f - jump);
                if (!Around(x, y)) continue;
                if (cell == kEelPitcher) {
                    const int head = RootRow(x, y) - 1 - Count({kSpringRight, kSpringLeft, kNeedle});
                    launch(head, head * kCell + 16.0f - kHalfBody - jump);
                }
                if (cell == kSpringRight || cell == kSpringLeft) launch(y, y * kCell + 16.0f - 31.0f - bounce);
            }
        return top;
    }

private:
    bool IsFloor(uint8_t cell) const { return cell < kChipCount && (hits_[cell] & kGround) && !(hits_[cell] & 16); }
    bool Open(int x, int y) const {
        const uint8_t cell = play_.Cell(x, y);
        return cell >= kChipCount || (hits_[cell] & kBlocking) == 0;
    }
    bool Around(int x, int y) const { return around_[static_cast<size_t>(y * play_.width + x)]; }
    // Marks the open cells connected to the player start.
    void FillAroundStart() {
        std::vector<int> open;
        for (int i = 0; i < play_.width * play_.height; ++i)
            if (play_.Cell(i % play_.width, i / play_.width) == kPlayerStart) open.push_back(i);
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            const int x = at % play_.width, y = at / play_.width;
            if (x < 0 || y < 0 || x >= play_.width || y >= play_.height || Around(x, y) || !Open(x, y)) continue;
            around_[static_cast<size_t>(at)] = true;
            if (x > 0) open.push_back(at - 1);
            if (x + 1 < play_.width) open.push_back(at + 1);
            if (y > 0) open.push_back(at - play_.width);
            if (y + 1 < play_.height) open.push_back(at + play_.width);
        }
    }
    // Where a seed dropped in this cell takes root: the row above the first floor.
    int RootRow(int x, int y) const {
        while (y + 1 < play_.height && !IsFloor(play_.Cell(x, y + 1))) ++y;
        return y;
    }
    int Count(std::initializer_list<uint8_t> markers) const {
        int count = 0;
        for (int y = 0; y < play_.height; ++y)
            for (int x = 0; x < play_.width; ++x)
                count += std::find(markers.begin(), markers.end(), play_.Cell(x, y)) != markers.end();
        return count;
    }
    bool UnderRoof(int row) const {
        for (int y = row - 1; y >= 0; --y) {
            bool roof = true;
            for (int x = 0; x < play_.width && roof; ++x) {
                const uint8_t cell = play_.Cell(x, y);
                roof = cell < kChipCount && (hits_[cell] & kCeiling);
            }
            if (roof) return true;
        }
        return false;
    }

    const MapLayer& play_;
    const HitTable& hits_;
    std::vector<bool> around_;
};

// The reach model on small stages: a floor seven rows down leaves too little
// sky for the big jump, eight rows enough; a roof keeps him in sight; a gear
// spring flings him twice as high.
TEST(StageReach, JumpsBouncesAndRoofs) {
    const std::string open(10, '.'), floor(10, '#'), start = ".P........", spring = ".P...G....";
    // `sky` open rows over the given ones.
    auto stage = [](size_t sky, std::vector<std::string> rows) {
        rows.insert(rows.begin(), sky, std::string(10, '.'));
        return rows;
    };
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"seven rows", stage(5, {start, floor}), false},
        {"eight rows", stage(6, {start, floor}), true},
        {"under a roof", stage(1, {floor, open, open, open, start, floor}), true},
        {"gear spring", stage(7, {spring, floor}), false},
        {"spring with room", stage(10, {spring, floor}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageCollectionBuilder builder;
        builder.AddStage("", c.rows);
        ChunkFile file;
        builder.Build(file);
        const StageCollection view(file);
        EXPECT_EQ(Reach(view.Layer(0, 1), view.Hits()).HighestTop() >= 2.0f * kCell, c.fits);
    }
}

// Two rows of open space over the highest place Hobun reaches keep the camera
// following him: without them a big jump takes him off the top of the screen.
class StageHeadroom : public testing::TestWithParam<StageId> {};

TEST_P(StageHeadroom, TwoRowsAboveTheHighestReach) {
    ChunkFile file;
    CompileCollection(GetParam().collection, file);
    const StageCollection view(file);
    const MapLayer play = view.Layer(GetParam().stage, 1);
    const float top = Reach(play, view.Hits()).HighestTop();
    EXPECT_GE(top, 2.0f * kCell) << "needs " << static_cast<int>(std::ceil((2.0f * kCell - top) / kCell))
                                 << " more rows on top";
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageHeadroom, testing::ValuesIn(AllStages()), StageName);

} // namespace
