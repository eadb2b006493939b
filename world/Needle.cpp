/*
 * A needle takes a mode from its kind, or on its first Move from whether ground lies below, then
 * each Move runs the crawler or dropper steps on step_, with wait_ as a countdown or fall speed.
 * Interact sets a waiting dropper falling when a character or gear spring is in the band below,
 * and marks the needle gone when it sits under an eel pitcher; Move kills a gone needle the next
 * frame. A fall ends on ground, followed by a rest and a climb home, or below the map with a
 * splash.
 */
#include "world/Needle.h"

#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"
#include "world/StarBurst.h"
#include "world/World.h"
#include "world/WorldMath.h"

namespace {
constexpr float kRestFrames = 20.0f;
constexpr float kFallAcceleration = 0.2f;
constexpr float kMaxFallSpeed = 10.0f;
} // namespace

CNeedle::CNeedle(int cx, int cy, int kind) {
    JoinClassList(kClassNeedle);
    x = static_cast<float>(cx * 32 + 16);
    // y sits 17 below the cell top so that y + 16 lands in the cell below: cy 3 gives y 113, and
    // 113 + 16 = 129.
    y = static_cast<float>(cy * 32 + 17);
    SetType(kTypeNeedle);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kNeedle);
    switch (kind) {
    case 1:
        mode_ = kCrawler;
        step_ = kWalkingLeft;
        break;
    case 2:
        BecomeDropper();
        break;
    case 3:
        mode_ = kCrawler;
        step_ = kWalkingRight;
        break;
    default:
        break;
    }
}

void CNeedle::BecomeDropper() {
    mode_ = kDropper;
    // homeY_ is taken when the needle becomes a dropper, so kind 2 and undecided needles both
    // climb back to the height they started at.
    homeY_ = y;
    step_ = kWaiting;
}

void CNeedle::Move() {
    if (!alive) return;
    const CWorld* world = GetWorld();
    if (world == nullptr) return;
    // Kind 0 decides here rather than in the constructor, as the floor test needs the world:
    // ground below makes a crawler, otherwise a dropper.
    if (mode_ == kUndecided) {
        if (world->HitTest(ToCell(x), ToCell(y + 16), CWorld::kHitGround)) {
            mode_ = kCrawler;
            step_ = kWaiting;
        } else {
            BecomeDropper();
        }
    }
    switch (mode_) {
    case kCrawler:
        Crawl();
        break;
    case kDropper:
        Drop();
        break;
    case kGone:
        Kill();
        break;
    default:
        break;
    }
}

// One pixel a frame while there is floor ahead and no wall; a pause of 20
// frames at each end, then it tries right first.
void CNeedle::Crawl() {
    const CWorld& world = *GetWorld();
    // The probes sit at the needle's edges: the cell below must be ground and the same row must
    // not hold a wall facing the step.
    auto canGoRight = [&] {
        return world.HitTest(ToCell(x + 15), ToCell(y + 16), CWorld::kHitGround) &&
               !world.HitTest(ToCell(x + 15), ToCell(y), CWorld::kHitLeftWall);
    };
    auto canGoLeft = [&] {
        return world.HitTest(ToCell(x - 16), ToCell(y + 16), CWorld::kHitGround) &&
               !world.HitTest(ToCell(x - 16), ToCell(y), CWorld::kHitRightWall);
    };
    switch (step_) {
    case kWaiting:
        Approach(wait_, 0.0f, 1.0f);
        // wait_ starts at 0, so a new crawler picks its direction on its first frame; right wins
        // whenever both ways are open.
        if (wait_ == 0.0f) step_ = canGoRight() ? kWalkingRight : kWalkingLeft;
        break;
    case kWalkingLeft:
        // The pixel is taken before the check, so the needle stops at its first blocked probe and
        // then rests 20 frames.
        x -= 1.0f;
        if (!canGoLeft()) {
            step_ = kWaiting;
            wait_ = kRestFrames;
        }
        break;
    case kWalkingRight:
        x += 1.0f;
        if (!canGoRight()) {
            step_ = kWaiting;
            wait_ = kRestFrames;
        }
        break;
    default:
        break;
    }
}

void CNeedle::Drop() {
    const CWorld& world = *GetWorld();
    switch (step_) {
    case kWaiting:
        // wait_ 0 here is a dropper at home, still until TriggerBy sets kFalling; a nonzero wait_
        // is the rest after a landing, which ends in the climb.
        if (wait_ != 0.0f) {
            Approach(wait_, 0.0f, 1.0f);
            if (wait_ == 0.0f) step_ = kClimbing;
        }
        break;
    case kClimbing:
        Approach(y, homeY_, 1.0f);
        if (y == homeY_) step_ = kWaiting;
        break;
    case kFalling:
        // wait_ is the fall speed here, starting from 0 when TriggerBy fires: 0.2, 0.4 and so on,
        // reaching the cap of 10 after 50 frames.
        wait_ += kFallAcceleration;
        ClampF(0.0f, wait_, kMaxFallSpeed);
        y += wait_;
        if (world.HitTest(ToCell(x), ToCell(y + 16), CWorld::kHitGround)) {
            // The needle is set one pixel into the ground cell: ground cell 6 gives y = 192 - 15 =
            // 177, and 177 + 16 = 193.
            y = static_cast<float>(ToCell(y + 16) * 32 - 15);
            wait_ = kRestFrames;
            step_ = kWaiting;
        } else if (y > static_cast<float>(world.GetHeight() * 32 + 16)) {
            mode_ = kGone;
            new CStarBurst(x, y, CStarBurst::kSplash);
        }
        break;
    default:
        break;
    }
}

// A dropper at home falls on a character or gear spring anywhere in the
// band below it, walls or not.
void CNeedle::TriggerBy(int type, int cx, int cy) {
    // Only a waiting dropper can be set off, so no other needle looks.
    if (mode_ != kDropper || step_ != kWaiting || wait_ != 0.0f) return;
    CWorld& world = *GetWorld();
    // The query spans one column either side and ten rows down; the pixel test then wants the
    // object within 16 px sideways and 15 to 271 px below the centre.
    for (CGameObject* const* o = world.QueryCells(cx - 1, cy, cx + 1, cy + 10, type); *o; ++o) {
        float ox = 0.0f;
        float oy = 0.0f;
        (*o)->GetPos(ox, oy);
        // wait_ is still 0 here, so the fall starts from rest.
        if (InRange(x - 16, ox, x + 16) && InRange(y + 15, oy, y + 271)) step_ = kFalling;
    }
}

void CNeedle::Interact() {
    CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    int cx = 0;
    int cy = 0;
    GetRegisteredCell(cx, cy);
    TriggerBy(kTypeCharacter, cx, cy);
    TriggerBy(kTypeGearSpring, cx, cy);
    // A pitcher in the 3 x 3 cells around eats the needle when the needle is within 16 px of it
    // sideways and 0 to 40 px below it.
    for (CGameObject* const* o = world->QueryCells(cx - 1, cy - 1, cx + 1, cy + 1, kTypeEelPitcher); *o; ++o) {
        float ex = 0.0f;
        float ey = 0.0f;
        (*o)->GetPos(ex, ey);
        if (InRange(ex - 16, x, ex + 16) && InRange(ey, y, ey + 40)) {
            mode_ = kGone;
            // Each matching pitcher in the loop adds its own burst.
            new CStarBurst(x, y, CStarBurst::kBurst);
        }
    }
}

void CNeedle::Draw(CSurface& target) {
    if (!alive) return;
    ComputeScreenPos(-15, -15);
    target.Blit(sheet, screenX, screenY);
}
