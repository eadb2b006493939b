/*
 * A fire sits at a cell centre, and its animation frame drifts toward a target set by a random
 * phase and by whether it burns. While burning, Interact looks around its registered cell for
 * frozen characters and ice breath within 16 pixels and then sets the out timer. Move steps that
 * timer one count toward zero each frame.
 */
#include "world/Fire.h"

#include <cstdlib>

#include "common/Random.h"
#include "platform/Surface.h"
#include "world/Character.h"
#include "world/ClassList.h"
#include "world/World.h"

namespace {
// Squared distance below which a frozen character or a ball puts a fire out.
constexpr float kPutOutReach = 256.0f;
} // namespace

CFire::CFire(int cx, int cy) : phase_(Random(32)) {
    JoinClassList(kClassFire);
    SetType(kTypeFire);
    x = static_cast<float>(cx * 32 + 16);
    y = static_cast<float>(cy * 32 + 16);
    frame_ = TargetFrame();
}

// 10-13 while burning, 0-3 while out.
int CFire::TargetFrame() const { return std::abs(16 - phase_) * 6 / 32 + (IsBurning() ? 10 : 0); }

void CFire::Move() {
    if (outTimer_ > 0) --outTimer_;
    else if (outTimer_ < 0) ++outTimer_;
}

bool CFire::IsPutOutBy(int type) const {
    int cx = 0;
    int cy = 0;
    GetRegisteredCell(cx, cy);
    bool putOut = false;
    for (CGameObject* const* o = GetWorld()->QueryCells(cx - 1, cy - 1, cx + 1, cy + 1, type); *o; ++o) {
        if (type == kTypeCharacter) {
            // Only characters can be frozen; other type-1 objects never are.
            const auto* character = dynamic_cast<const CCharacter*>(*o);
            if (character == nullptr || !character->IsFrozen()) continue;
        }
        float ox = 0.0f;
        float oy = 0.0f;
        (*o)->GetPos(ox, oy);
        const float dx = ox - x;
        const float dy = oy - y;
        // kPutOutReach is 16 squared, so the reach is 16 pixels from the fire's centre.
        if (dx * dx + dy * dy < kPutOutReach) putOut = true;
    }
    return putOut;
}

void CFire::Interact() {
    if (!IsBurning() || GetWorld() == nullptr) return;
    if (IsPutOutBy(kTypeCharacter)) outTimer_ = kOutFrames;
    if (IsPutOutBy(kTypeIceBreath)) outTimer_ = kOutFrames;
}

void CFire::Animate() {
    if (Random(40) != 0) phase_ = (phase_ + 1) % 32;
    // The target is |16 - phase| * 6 / 32, plus 10 while burning; phase 0 gives 3 and phase 16
    // gives 0.
    const int target = TargetFrame();
    // The frame moves one step per call, so going from 13 down to 3 takes ten calls.
    if (frame_ < target) ++frame_;
    else if (frame_ > target) --frame_;
}

void CFire::Draw(CSurface& target) {
    ComputeScreenPos(-32, -32);
    // Frames run right to left in 64-pixel columns; frame 13 starts at x 128 and frame 0 at x 960.
    const int left = (15 - frame_) * 64;
    const HzRect picture{left, 64, left + 64, 128};
    target.Draw(sheet, screenX, screenY, &picture);
}
