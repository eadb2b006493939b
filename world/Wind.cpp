/*
 * A wind strip keeps dots spread across it, their number set by its length and strength; Animate
 * moves each dot at its own speed and wraps dots leaving one end round to the other, and Draw
 * blits each dot as a one-pixel surface when the strip overlaps the target.
 */
#include "world/Wind.h"

#include <cstdlib>

#include "common/Random.h"
#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/WorldMath.h"

namespace {

// One pixel of each dot colour, shared by every strip.
const CSurface& DotSurface(int colour) {
    // Both surfaces are made on the first call only; made[0] keeps what CreateSurface gives it and
    // made[1] is set white.
    static const CSurface* dots = [] {
        static CSurface made[2];
        made[0].CreateSurface(1, 1);
        made[1].CreateSurface(1, 1);
        made[1].Row(0)[0] = 0xFFFFFF;
        return made;
    }();
    return dots[colour & 1];
}

// The factor is positive, so every dot drifts with the wind's sign, at its own speed.
float DotSpeed(float v) { return (static_cast<float>(Random(4096)) / 4096.0f + 0.5f) * v; }

} // namespace

CWind::CWind(int x0, int y0, int length, float v)
    : left_(static_cast<float>(x0 * 32)), right_(static_cast<float>((x0 + length) * 32)), value_(v) {
    JoinClassList(kClassWind);
    SetType(kTypeWind);
    y = static_cast<float>(y0 * 32);
    // Count is length times the whole part of |v|, halved: 10 cells at v -3 give 15 dots; a strip
    // with |v| under 1, or length 1 at |v| 1, gets none and dies.
    const int count = length > 0 ? length * std::abs(TruncToInt(v)) / 2 : 0;
    if (count == 0) {
        Kill();
        return;
    }
    dots_.resize(static_cast<size_t>(count));
    for (Dot& dot : dots_) {
        dot.x = left_ + static_cast<float>(Random(length * 32));
        dot.rowOffset = Random(32);
        dot.colour = Random(2);
        dot.speed = DotSpeed(v);
    }
}

void CWind::Renew(Dot& dot) const {
    dot.rowOffset = Random(32);
    // Colour here is 0 or 0xFFFFFF; DotSurface reads only bit 0, which is 1 for white.
    dot.colour = Random(2) * 0xFFFFFF;
    dot.speed = DotSpeed(value_);
}

void CWind::Animate() {
    const float width = right_ - left_;
    for (Dot& dot : dots_) {
        dot.x += dot.speed;
        // A dot is moved back by one strip width, keeping its overshoot: left 64, right 320 and x
        // 322 give 66.
        if (dot.x < left_) {
            dot.x += width;
            Renew(dot);
        }
        if (dot.x > right_) {
            dot.x -= width;
            Renew(dot);
        }
    }
}

void CWind::Draw(CSurface& target) {
    ComputeScreenPos(0, 0);
    // A strip wholly off the target draws nothing; most are, on a big stage.
    const float screenLeft = static_cast<float>(screenX) + left_;
    const float screenRight = static_cast<float>(screenX) + right_;
    if (screenY + 31 < 0 || screenY >= target.Height() || screenRight <= -1.0f ||
        screenLeft >= static_cast<float>(target.Width()))
        return;
    for (const Dot& dot : dots_)
        target.BlitOpaque(&DotSurface(dot.colour), TruncToInt(static_cast<float>(screenX) + dot.x),
                          screenY + dot.rowOffset);
}
