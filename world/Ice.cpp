/*
 * Ice sits at its cell's centre and cycles a 32-step phase that most frames advance, deriving from
 * it the column of the ice-and-fire sheet that Draw shows.
 */
#include "world/Ice.h"

#include <cstdlib>

#include "common/Random.h"
#include "platform/Surface.h"
#include "world/ClassList.h"

CIce::CIce(int cx, int cy) : phase_(Random(32)) {
    JoinClassList(kClassIce);
    SetType(kTypeIce);
    x = static_cast<float>(cx * 32 + 16);
    y = static_cast<float>(cy * 32 + 16);
    frame_ = TargetFrame();
}

// 4-7, following the phase back and forth.
int CIce::TargetFrame() const { return std::abs(16 - phase_) * 6 / 32 + 4; }

void CIce::Animate() {
    // The phase wraps from 31 to 0; with TargetFrame, phase 0 gives 16 * 6 / 32 + 4 = 7 and phase
    // 16 gives 4, so the frame sweeps down and back up.
    if (Random(40) != 0) phase_ = (phase_ + 1) % 32;
    frame_ = TargetFrame();
}

void CIce::Draw(CSurface& target) {
    ComputeScreenPos(-32, -32);
    // Frame 7 takes column 0 and frame 4 column 192.
    const int left = (7 - frame_) * 64;
    const HzRect picture{left, 0, left + 64, 64};
    target.Draw(sheet, screenX, screenY, &picture);
}
