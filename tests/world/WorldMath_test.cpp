/*
 * Tests the world's small math helpers. Approach moves a value toward a target without passing it,
 * and the sign of the step does not matter. Clamp checks the upper limit before the lower one.
 * ToCell floors a pixel position into a 32-pixel cell. The sine and cosine tables use 512 units
 * per turn and scale 1.0 to 65536.
 */
#include "world/WorldMath.h"

#include <gtest/gtest.h>

TEST(WorldMath, ApproachStopsAtTheTargetFromEitherSide) {
    const struct {
        float v, target, step, expected;
    } cases[] = {
        {5.0f, 0.0f, 2.0f, 3.0f},   {1.0f, 0.0f, 2.0f, 0.0f},  {-1.0f, 0.0f, 2.0f, 0.0f},
        {-5.0f, 0.0f, -2.0f, -3.0f}, {3.0f, 3.0f, 1.0f, 3.0f}, {0.5f, 1.0f, 0.1f, 0.6f},
    };
    for (const auto& c : cases) {
        float v = c.v;
        // Case (-5, 0, -2) gives -3 and case (5, 0, 2) gives 3, so only the step's size counts;
        // (1, 0, 2) stops at 0 instead of passing it to -1.
        Approach(v, c.target, c.step);
        EXPECT_FLOAT_EQ(v, c.expected) << c.v << " -> " << c.target << " by " << c.step;
    }
    // The int form behaves the same way: -7 moves by 3 to -4, then a step of 5 would pass 0, so it
    // stops at 0.
    int n = -7;
    ApproachInt(n, 0, -3);
    EXPECT_EQ(n, -4);
    ApproachInt(n, 0, 5);
    EXPECT_EQ(n, 0);
}

TEST(WorldMath, ClampTestsTheUpperLimitFirst) {
    // With lo above hi the upper limit wins for a value above it.
    float v = 10.0f;
    ClampF(5.0f, v, 0.0f);
    EXPECT_EQ(v, 0.0f);
    v = -3.0f;
    ClampF(5.0f, v, 0.0f);
    EXPECT_EQ(v, 5.0f);
    int i = 70;
    Clamp(-60, i, 60);
    EXPECT_EQ(i, 60);
    i = -61;
    Clamp(-60, i, 60);
    EXPECT_EQ(i, -60);
}

TEST(WorldMath, CellsFloorTowardMinusInfinityAndStayDefinedFarOut) {
    // Flooring rather than truncation: -5 lies in cell -1, and -32.5 lies just past the edge of
    // cell -1 in cell -2.
    EXPECT_EQ(ToCell(-5.0f), -1);
    EXPECT_EQ(ToCell(-32.0f), -1);
    EXPECT_EQ(ToCell(-32.5f), -2);
    EXPECT_EQ(ToCell(31.99f), 0);
    EXPECT_EQ(ToCell(32.0f), 1);
    // Huge coordinates still give a large cell number of the right sign instead of wrapping.
    EXPECT_GT(ToCell(1.0e30f), 1000000);
    EXPECT_LT(ToCell(-1.0e30f), -1000000);
    EXPECT_EQ(TruncToInt(-1.5f), -1);
}

TEST(WorldMath, CosTableHas512UnitsPerTurn) {
    EXPECT_EQ(CosUnits(0), 65536);
    EXPECT_EQ(CosUnits(128), 0);
    EXPECT_EQ(CosUnits(256), -65536);
    EXPECT_EQ(CosUnits(512), 65536);
    EXPECT_EQ(SinUnits(128), 65536);
    EXPECT_EQ(SinUnits(0), 0);
    EXPECT_EQ(SinUnits(-128), -65536);
    // 65536 times cos 45° is about 46340.95, so the table truncates toward zero.
    EXPECT_EQ(CosUnits(64), 46340); // cos 45 degrees, truncated
}
