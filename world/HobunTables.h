#pragma once

// Where an ice ball starts and how fast it flies, relative to the
// character: offset (ox, oy) on a circle of radius 16 and velocity (bx, by)
// of length 6, fanned upward from the way the character faces.
struct BreathBall {
    float ox, oy;
    float bx, by;
};

constexpr int kMaxBreathBalls = 4;

// Ball `ball` (0-based) of a breath of `count` balls (1-4) for facing 0
// front, 1 left, 2 right.
BreathBall GetBreathBall(int facing, int count, int ball);
