/*
 * Turns frame counts into the clock and counter texts of the play and replay scenes. Split breaks
 * a count into time fields at kNormalTempoFps frames per second, Format prints them into a fixed
 * buffer, and each style case picks its layout from the count's size, adding an hour field to
 * large counts or dropping leading fields from small ones.
 */
#include "game/PlayText.h"

#include <cstdio>

#include "common/GameTempos.h"

namespace {

constexpr int32_t kFramesPerMinute = 60 * kNormalTempoFps;
constexpr int32_t kFramesPerHour = 60 * kFramesPerMinute;
constexpr int32_t kTenMinutes = 10 * kFramesPerMinute;

struct Clock {
    int32_t hours, minutes, seconds, milliseconds;
};

// Worked example: n = 2 * kFramesPerMinute + 3 * kNormalTempoFps + 5 gives 0 hours, 2 minutes, 3
// seconds and 5 * (1000 / kNormalTempoFps) milliseconds. Milliseconds move in whole steps of 1000
// / kNormalTempoFps, rounded down by integer division.
Clock Split(int32_t n) {
    return Clock{n / kFramesPerHour, n / kFramesPerMinute % 60, n / kNormalTempoFps % 60,
                 n % kNormalTempoFps * (1000 / kNormalTempoFps)};
}

template <class... Args>
std::string Format(const char* format, Args... args) {
    // snprintf cuts output longer than 95 characters and always terminates the text.
    char text[96];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::string Seconds(int32_t n) {
    const Clock c = Split(n);
    // Minutes get two digits only once the count reaches ten minutes or an hour field leads them,
    // so 9:59 is followed by 10:00.
    if (n >= kFramesPerHour) return Format("%d:%02d:%02d", c.hours, c.minutes, c.seconds);
    if (n >= kTenMinutes) return Format("%02d:%02d", c.minutes, c.seconds);
    return Format("%d:%02d", c.minutes, c.seconds);
}

// Gives the zero-padding width: 1 for anything below 10, zero and negatives included, up to a cap
// of 9. For example, 1234 gives 4.
int DecimalDigits(int32_t n) {
    int digits = 1;
    for (int64_t limit = 10; digits < 9 && n >= limit; limit *= 10) ++digits;
    return digits;
}

} // namespace

std::string PlayTimeText(int32_t viewTime, int32_t n) {
    // Only the low two bits of viewTime pick the style. Style 1 pads the raw frame count to four
    // digits and simply widens past 9999.
    switch (viewTime & 3) {
    case 1:
        return Format("%04d", n);
    case 2:
        return Seconds(n);
    case 3: {
        const Clock c = Split(n);
        if (n < kFramesPerMinute) return Format("%02d.%03d", c.seconds, c.milliseconds);
        if (n >= kFramesPerHour)
            return Format("%d:%02d:%02d.%03d", c.hours, c.minutes, c.seconds, c.milliseconds);
        if (n >= kTenMinutes) return Format("%02d:%02d.%03d", c.minutes, c.seconds, c.milliseconds);
        return Format("%d:%02d.%03d", c.minutes, c.seconds, c.milliseconds);
    }
    default:
        return {};
    }
}

// The total decides the layout of both halves, so the label keeps its
// width while the replay runs.
std::string ReplayTimeText(int32_t viewTime, int32_t current, int32_t total) {
    const Clock c = Split(current);
    const Clock t = Split(total);
    switch (viewTime & 3) {
    case 1: {
        // With a total of 1234, both halves pad to four digits, so frame 56 reads 0056/1234.
        const int d = DecimalDigits(total);
        return Format("%0*d/%0*d", d, current, d, total);
    }
    case 2:
        if (total >= kFramesPerHour)
            return Format("%d:%02d:%02d/%d:%02d:%02d", c.hours, c.minutes, c.seconds, t.hours, t.minutes, t.seconds);
        if (total >= kTenMinutes) return Format("%02d:%02d/%02d:%02d", c.minutes, c.seconds, t.minutes, t.seconds);
        return Format("%d:%02d/%d:%02d", c.minutes, c.seconds, t.minutes, t.seconds);
    case 3:
        if (total < 10 * kNormalTempoFps)
            return Format("%d.%03d/%d.%03d", c.seconds, c.milliseconds, t.seconds, t.milliseconds);
        if (total < kFramesPerMinute)
            return Format("%02d.%03d/%02d.%03d", c.seconds, c.milliseconds, t.seconds, t.milliseconds);
        if (total >= kFramesPerHour)
            return Format("%d:%02d:%02d.%03d/%d:%02d:%02d.%03d", c.hours, c.minutes, c.seconds, c.milliseconds,
                          t.hours, t.minutes, t.seconds, t.milliseconds);
        if (total >= kTenMinutes)
            return Format("%02d:%02d.%03d/%02d:%02d.%03d", c.minutes, c.seconds, c.milliseconds, t.minutes,
                          t.seconds, t.milliseconds);
        return Format("%d:%02d.%03d/%d:%02d.%03d", c.minutes, c.seconds, c.milliseconds, t.minutes, t.seconds,
                      t.milliseconds);
    default:
        return {};
    }
}

std::string BananaText(int collected, int total) { return Format("%03d/%03d", collected, total); }

std::string ReplaceLineMarks(std::string_view title, std::string_view replacement) {
    std::string out;
    for (size_t i = 0; i < title.size(); ++i) {
        // A backslash not followed by n, including one at the very end, is copied unchanged. For
        // example, A\nB with the replacement " " becomes A B.
        if (title[i] == '\\' && i + 1 < title.size() && title[i + 1] == 'n') {
            out += replacement;
            ++i;
        } else {
            out += title[i];
        }
    }
    return out;
}
