#include "world/HobunTables.h"

#include <algorithm>

namespace {

// 15, 30, 45 and 60 degrees above the horizontal, to the right.
constexpr BreathBall kRight[kMaxBreathBalls] = {
    {15.454813f, -4.1411047f, 5.795555f, -1.5529143f},
    {13.856406f, -8.0f, 5.196152f, -3.0f},
    {11.313708f, -11.313708f, 4.2426405f, -4.2426405f},
    {8.0f, -13.856406f, 3.0f, -5.196152f},
};

// Facing front, an odd count fans out from straight up (90, 60, 120
// degrees); an even count starts either side of it (75, 105, 45, 135).
constexpr BreathBall kFrontOdd[kMaxBreathBalls - 1] = {
    {0.0f, -16.0f, 0.0f, -6.0f},
    {8.0f, -13.856406f, 3.0f, -5.196152f},
    {-8.0f, -13.856406f, -3.0f, -5.196152f},
};
constexpr BreathBall kFrontEven[kMaxBreathBalls] = {
    {4.1411047f, -15.454813f, 1.5529143f, -5.795555f},
    {-4.1411047f, -15.454813f, -1.5529143f, -5.795555f},
    {11.313708f, -11.313708f, 4.2426405f, -4.2426405f},
    {-11.313708f, -11.313708f, -4.2426405f, -4.2426405f},
};

constexpr int kFacingLeft = 1;
constexpr int kFacingRight = 2;

} // namespace

BreathBall GetBreathBall(int facing, int count, int ball) {
    const int index = std::clamp(ball, 0, kMaxBreathBalls - 1);
    if (facing == kFacingRight) return kRight[index];
    if (facing == kFacingLeft) {
        const BreathBall right = kRight[index];
        return BreathBall{-right.ox, right.oy, -right.bx, right.by};
    }
    if (count % 2 != 0) return kFrontOdd[std::min(index, kMaxBreathBalls - 2)];
    return kFrontEven[index];
}
