/*
 * Checks the pure text helpers for the play and replay clocks and for line marks. The style number
 * keeps only its low two bits, so 4 acts as 0. The clock runs at 40 frames a second: 2400 frames
 * make a minute and 144000 an hour, and each frame adds 25 ms in the style with milliseconds.
 */
#include "game/PlayText.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaySceneTextTest, PlayClockByStyle) {
    struct Case {
        int32_t viewTime;
        int32_t frames;
        const char* text;
    };
    const Case cases[] = {
        {0, 1234, ""},
        {4, 1234, ""}, // only the low two bits count
        {1, 7, "0007"},
        {1, 123456, "123456"},
        {2, 2399, "0:59"},
        {2, 23999, "9:59"},
        {2, 24000, "10:00"},
        {2, 144000 + 2400 + 40, "1:01:01"},
        {3, 0, "00.000"},
        {3, 2399, "59.975"},
        {3, 2400, "1:00.000"},
        {3, 24040, "10:01.000"},
        {3, 144001, "1:00:00.025"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayTimeText(c.viewTime, c.frames), c.text) << c.viewTime << " " << c.frames;
    }
}

TEST(PlaySceneTextTest, ReplayClockTakesItsLayoutFromTheTotal) {
    struct Case {
        int32_t viewTime;
        int32_t current;
        int32_t total;
        const char* text;
    };
    // The current time is padded to the total's width: 7 of 1234 gives 0007/1234. Padding stops at
    // nine digits.
    const Case cases[] = {
        {0, 1, 2, ""},
        {1, 7, 1234, "0007/1234"},
        {1, 0, 0, "0/0"},
        {1, 5, 2000000000, "000000005/2000000000"}, // at most nine digits of padding
        {2, 40, 2399, "0:01/0:59"},
        {2, 40, 24000, "00:01/10:00"},
        {2, 40, 144000, "0:00:01/1:00:00"},
        {3, 0, 399, "0.000/9.975"},
        {3, 0, 2399, "00.000/59.975"},
        {3, 2400, 2400, "1:00.000/1:00.000"},
        {3, 1, 24000, "00:00.025/10:00.000"},
        {3, 1, 144000, "0:00:00.025/1:00:00.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplayTimeText(c.viewTime, c.current, c.total), c.text) << c.current << "/" << c.total;
    }
}

TEST(PlaySceneTextTest, LineMarksAreReplacedOnlyAsPairs) {
    // Only a backslash followed by n is a mark. A lone trailing backslash stays, and in
    // backslash-backslash-n the first backslash stays while the pair after it is replaced.
    EXPECT_EQ(ReplaceLineMarks("a\\nb\\nc", "<br>"), "a<br>b<br>c");
    EXPECT_EQ(ReplaceLineMarks("tail\\", " "), "tail\\");
    EXPECT_EQ(ReplaceLineMarks("\\\\n", " "), "\\ ");
    EXPECT_EQ(ReplaceLineMarks("no marks", " "), "no marks");
}

} // namespace
