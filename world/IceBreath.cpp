/*
 * A ball of ice breath has its velocity eased toward the cell's wind, pulled by gravity and
 * capped, then moves one axis at a time so each axis bounces off walls on its own. Life drops by
 * one a frame and by one more per bounce; size, and so the drawn picture, follows from life, and
 * Draw shows nothing once life is spent.
 */
#include "world/IceBreath.h"

#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/World.h"
#include "world/WorldMath.h"

namespace {
constexpr float kGravity = 0.2f;
constexpr float kBreathDrag = 0.026f;
constexpr float kSpeedLimit = 13.0f;
constexpr float kBounce = -0.9f;
} // namespace

CIceBreath::CIceBreath(float px, float py, float vx, float vy) : vx_(vx), vy_(vy) {
    JoinClassList(kClassIceBreath);
    SetType(kTypeIceBreath);
    x = px;
    y = py;
}

void CIceBreath::Move() {
    const CWorld* world = GetWorld();
    if (world == nullptr) return;
    if (--life_ < 1) Kill(); // the ball still finishes this frame's flight
    const float wind = world->GetWind(ToCell(x), ToCell(y));
    // Drag moves vx 2.6% of the way to the local wind each frame: vx 10 in still air becomes 9.74.
    vx_ -= (vx_ - wind) * kBreathDrag;
    vy_ += kGravity;
    // Gravity goes in before the drag, so the fall speed levels off where 0.974 * (v + 0.2) = v,
    // near 7.5 pixels a frame.
    vy_ -= vy_ * kBreathDrag;
    ClampF(-kSpeedLimit, vx_, kSpeedLimit);
    ClampF(-kSpeedLimit, vy_, kSpeedLimit);
    // x moves and bounces before y moves, so the sideways wall test uses the old row.
    x += vx_;
    const int r = GetSize();
    BounceSideways(r);
    y += vy_;
    BounceVertically(r);
}

// A bounce happens only when the ball's edge has just crossed into the
// wall's cell, so a ball already inside a wall flies on through it.
void CIceBreath::BounceSideways(int r) {
    const CWorld& world = *GetWorld();
    const float right = x + static_cast<float>(r);
    const float left = x - static_cast<float>(r);
    if (vx_ > 0 && world.HitTest(ToCell(right), ToCell(y), 4) && ToCell(right - vx_) != ToCell(right)) {
        // A bounce reverses the speed at 90%: vx 5 becomes -4.5, and the ball is placed so its
        // right edge lies at ToCell(right) * 32.
        vx_ *= kBounce;
        x = static_cast<float>(ToCell(right) * 32) - static_cast<float>(r);
        --life_;
    } else if (vx_ < 0 && world.HitTest(ToCell(left), ToCell(y), 8) && ToCell(left - vx_) != ToCell(left)) {
        vx_ *= kBounce;
        // Unlike the right-hand case, this snap works from the centre's cell, not the edge's.
        x = static_cast<float>(ToCell(x) * 32) + static_cast<float>(r);
        --life_;
    }
}

void CIceBreath::BounceVertically(int r) {
    const CWorld& world = *GetWorld();
    const float bottom = y + static_cast<float>(r);
    const float top = y - static_cast<float>(r);
    if (vy_ > 0 && world.HitTest(ToCell(x), ToCell(bottom), 1) && ToCell(bottom - vy_) != ToCell(bottom)) {
        vy_ *= kBounce;
        // Landing puts the ball's bottom at ToCell(bottom) * 32 with vy reversed at 90%, so
        // repeated bounces lose height.
        y = static_cast<float>(ToCell(bottom) * 32) - static_cast<float>(r);
        --life_;
    } else if (vy_ < 0 && world.HitTest(ToCell(x), ToCell(top), 2) && ToCell(top - vy_) != ToCell(top)) {
        vy_ *= kBounce;
        y = static_cast<float>(ToCell(y) * 32) + static_cast<float>(r);
        --life_;
    }
}

void CIceBreath::Draw(CSurface& target) {
    if (life_ < 1) return;
    ComputeScreenPos(-32, -32);
    // Size 10 draws from column 320; each smaller size is one 64-pixel column further right.
    const int left = (15 - GetSize()) * 64;
    const HzRect picture{left, 0, left + 64, 64};
    target.Draw(sheet, screenX, screenY, &picture);
}
