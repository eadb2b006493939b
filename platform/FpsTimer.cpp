/*
 * Advances a whole-millisecond schedule by a 16.16 frame interval and records each frame's time in
 * a 32-slot ring for measuring.
 */
#include "platform/FpsTimer.h"

CFpsTimer::CFpsTimer(IClock& clock) : clock_(clock) { SetFPS(60); }

void CFpsTimer::SetFPS(uint32_t rate) {
    scheduled_ = clock_.Milliseconds();
    ringCounter_ = 0;
    rate_ = rate;
    if (rate != 0) {
        // One second in 16.16 is 65536000; at 60 fps the interval is 1092266, about 16.667 ms.
        interval_ = 65536000u / rate;
        accumulator_ = 0;
    }
}

void CFpsTimer::WaitFrame() {
    const uint32_t now = clock_.Milliseconds();
    stamps_[ringCounter_ % kStampCount] = now;
    // Wrapping 64 to 32 keeps the counter at 32 or more once full, and the slot index continues
    // unbroken.
    if (++ringCounter_ == 2 * kStampCount) {
        ringCounter_ = kStampCount;
    }
    if (rate_ == 0) {
        return;
    }
    // Carrying only the fraction gives 16, 17, 16 ms at 60 fps, averaging the exact interval
    // without drift.
    accumulator_ = (accumulator_ & 0xFFFFu) + interval_;
    const uint32_t frameLength = accumulator_ >> 16;
    const uint32_t elapsed = now - scheduled_;
    if (elapsed < frameLength) {
        clock_.Sleep(frameLength - elapsed);
        scheduled_ += frameLength;
        return;
    }
    uint32_t over = elapsed - frameLength;
    if (over >= kResetLag) {
        over = 0;
    }
    scheduled_ = now - over;
}

uint32_t CFpsTimer::GetRealFPS() const {
    const uint32_t c = ringCounter_;
    if (c < 16) {
        return 0;
    }
    uint32_t span;
    uint32_t intervals;
    if (c < kStampCount) {
        span = stamps_[c - 1] - stamps_[c - 16];
        intervals = 15;
    } else {
        // Slot c % 32 is the oldest stamp. Example: 517 ms over 31 intervals gives (258 + 31000) /
        // 517 = 60.
        span = stamps_[(c - 1) % kStampCount] - stamps_[c % kStampCount];
        intervals = 31;
    }
    if (span == 0) {
        return 0;
    }
    // Rounded to the nearest whole frame rate.
    return static_cast<uint32_t>((span / 2 + intervals * 1000ull) / span);
}
