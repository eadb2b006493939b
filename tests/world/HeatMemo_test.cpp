// The remembered heat sums: an answer comes back only for the very bits of
// the point it was kept for, and never once the sources have changed.
#include <gtest/gtest.h>

#include <cmath>

#include "world/HeatMemo.h"

namespace {

TEST(HeatMemo, AnswersOnlyTheExactPointForTheSameSources) {
    HeatMemo memo;
    EXPECT_EQ(memo.Find(10.0f, 20.0f), nullptr) << "nothing kept yet";
    memo.Keep(10.0f, 20.0f, {0.5f, -1.0f, 2.0f});
    const HeatMemo::Answer* known = memo.Find(10.0f, 20.0f);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->heat, 0.5f);
    EXPECT_EQ(known->forceX, -1.0f);
    EXPECT_EQ(known->forceY, 2.0f);

    memo.Keep(0.0f, 5.0f, {1.0f, 0.0f, 0.0f});
    const struct {
        float x, y;
        const char* why;
    } misses[] = {
        {10.0f, std::nextafter(20.0f, 21.0f), "one unit in the last place away"},
        {20.0f, 10.0f, "the coordinates swapped"},
        {-0.0f, 5.0f, "minus zero is not the zero kept"},
    };
    for (const auto& m : misses) EXPECT_EQ(memo.Find(m.x, m.y), nullptr) << m.why;

    memo.Forget();
    EXPECT_EQ(memo.Find(10.0f, 20.0f), nullptr) << "the sources changed";
    memo.Keep(10.0f, 20.0f, {0.25f, 0.0f, 0.0f});
    ASSERT_NE(memo.Find(10.0f, 20.0f), nullptr);
    EXPECT_EQ(memo.Find(10.0f, 20.0f)->heat, 0.25f);
}

} // namespace
