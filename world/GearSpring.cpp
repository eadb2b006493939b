/*
 * Drives the gear spring as a timed state machine. Interact searches the registry near its
 * registered cell and picks a new state from eel pitchers, characters, other gear springs and ice
 * breath. Move counts timer_ down and acts on the state, and most states end when it reaches 0.
 * Animate shortens the three springs and Draw shows them with a body frame chosen by state.
 * Position is held as column_ and y8_, and SyncPosition copies it into x and y before hit tests
 * read them.
 */
#include "world/GearSpring.h"

#include <cmath>

#include "common/Random.h"
#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"
#include "world/StarBurst.h"
#include "world/World.h"
#include "world/WorldMath.h"

namespace {
constexpr int kStandFrames = 40;
constexpr int kStepFrames = 10;
constexpr int kRecoilFrames = 80;
constexpr int kBounceFrames = 20;
constexpr int kSpringFrozenFrames = 200;
// Vertical speed and gravity are in eighths of a pixel per frame: -60 is 7.5 pixels up, and
// gravity adds a quarter pixel of speed on each fall step.
constexpr int kJumpSpeed8 = -60;
constexpr int kMaxSpeed8 = 60;
constexpr int kGravity8 = 2;
constexpr int kQueryReach = 2;

bool Touches(const CGameObject& object, float left, float right, float top, float bottom) {
    float ox = 0.0f;
    float oy = 0.0f;
    object.GetPos(ox, oy);
    return InRange(left, ox, right) && InRange(top, oy, bottom);
}
} // namespace

CGearSpring::CGearSpring(int cx, int cy, int facing) : facing_(facing) {
    JoinClassList(kClassGearSpring);
    const float centreX = static_cast<float>(cx * 32 + 16);
    const float centreY = static_cast<float>(cy * 32 + 16);
    column_ = static_cast<int>(std::floor(centreX / 8.0f));
    y8_ = static_cast<int>(std::floor(centreY * 8.0f));
    SyncPosition();
    SetType(kTypeGearSpring);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kGearSpring);
    Settle();
}

void CGearSpring::SyncPosition() {
    x = static_cast<float>(column_ * 8);
    y = static_cast<float>(y8_ / 8);
}

bool CGearSpring::FloorUnder() const { return FloorAt(0.0f); }

bool CGearSpring::FloorAt(float dx) const {
    const CWorld* world = GetWorld();
    // Looks at the cell 17 pixels below the centre, one pixel under the 32-pixel body; at y = 80
    // that is cell row 3.
    return world != nullptr && world->HitTest(ToCell(x + dx), ToCell(y + 17), CWorld::kHitGround);
}

bool CGearSpring::WallAt(float dx, int side) const {
    const CWorld* world = GetWorld();
    return world != nullptr && world->HitTest(ToCell(x + dx), ToCell(y), side);
}

void CGearSpring::Settle() {
    if (FloorUnder()) {
        state_ = kStanding;
    } else {
        state_ = kFalling;
        vy8_ = 0;
    }
    // The timer restarts in both cases, so a gear spring that finds no floor waits 40 frames
    // before Fall moves it.
    timer_ = kStandFrames;
}

void CGearSpring::WalkStart() {
    state_ = kWalking;
    timer_ = kStepFrames;
    // Each walk begins by turning round, so after stopping at an edge it heads back the way it
    // came.
    facing_ = facing_ == kLeft ? kRight : kLeft;
}

void CGearSpring::Squash() {
    state_ = kRecoiling;
    timer_ = kRecoilFrames;
}

void CGearSpring::Bump(int facing) {
    if (facing != 0) facing_ = facing;
    (facing_ == kLeft ? springLeft_ : springRight_) = kSpringLength;
    state_ = kBounced;
    timer_ = kBounceFrames;
}

void CGearSpring::Jump() {
    vy8_ = kJumpSpeed8;
    state_ = kFalling;
}

void CGearSpring::Pushed(int facing) {
    facing_ = facing;
    state_ = kPushed;
    timer_ = 1;
}

void CGearSpring::Freeze() {
    state_ = kFrozen;
    timer_ = kSpringFrozenFrames;
}

// Falls only once its timer has run out, so a gear spring left in the air
// hangs there for a moment first.
void CGearSpring::Fall() {
    if (timer_ != 0) return;
    vy8_ += kGravity8;
    Clamp(-kMaxSpeed8, vy8_, kMaxSpeed8);
    y8_ += vy8_;
    SyncPosition();
    const CWorld& world = *GetWorld();
    if (vy8_ > 0 && FloorUnder()) {
        // Landing puts the centre in the middle of the cell above the floor cell: y = 90 reads
        // floor row 3 and snaps to y8_ 640, y = 80.
        y8_ = ((ToCell(y + 17) - 1) * 32 + 16) * 8;
        Squash();
    } else if (vy8_ < 0 && world.HitTest(ToCell(x), ToCell(y - 15), CWorld::kHitCeiling)) {
        // Down to the next 16-pixel line below the ceiling.
        y8_ = ((y8_ + 127) >> 7) << 7;
        // For example, y8_ 645 rounds up to 768 (y = 96), and with zero speed gravity starts it
        // down from there.
        vy8_ = 0;
    }
}

// One step a frame away from whatever it bumped or was pushed by; facing
// names the side the spring points to, so it moves the other way.
void CGearSpring::StepAway(int facing) {
    if (facing == kLeft && !WallAt(17.0f, CWorld::kHitLeftWall)) column_ += 1;
    if (facing == kRight && !WallAt(-17.0f, CWorld::kHitRightWall)) column_ -= 1;
}

void CGearSpring::Move() {
    CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    SyncPosition();
    // The timer drops before the state acts, so a state set with timer 1, as Pushed does, ends on
    // the very next Move.
    if (timer_ != 0) --timer_;
    const float ahead = facing_ == kLeft ? -17.0f : 17.0f;
    switch (state_) {
    case kStanding:
        if (!FloorUnder()) Settle();
        else if (timer_ == 0) WalkStart();
        break;
    case kWalking:
        if (facing_ == kLeft ? WallAt(ahead, CWorld::kHitRightWall) : WallAt(ahead, CWorld::kHitLeftWall)) {
            Bump(0);
        } else if (!FloorAt(ahead)) {
            Settle();
        } else if (timer_ == 0) {
            timer_ = kStepFrames;
            column_ += facing_ == kLeft ? -1 : 1;
        }
        break;
    case kFalling:
        Fall();
        break;
    case kRecoiling:
    case kFrozen:
        if (timer_ == 0) Settle();
        break;
    case kBounced:
        StepAway(facing_);
        if (timer_ == 0) Settle();
        break;
    case kPushed:
        // -ahead is the side behind it, which is the side StepAway moves it toward, so a push
        // moves it only if there is floor there.
        if (FloorAt(-ahead)) StepAway(facing_);
        if (timer_ == 0) Squash();
        break;
    case kEaten:
        Kill();
        break;
    default:
        break;
    }
    // Each drawn length is a fresh Random value taken from the current spring length, which
    // Animate shortens by one per call.
    if (springTop_ != 0) drawnTop_ = Random(springTop_);
    if (springLeft_ != 0) drawnLeft_ = Random(springLeft_);
    if (springRight_ != 0) drawnRight_ = Random(springRight_);
    SyncPosition();
    // Below the bottom row plus half a cell it dies and leaves a splash; a 15-row map kills it
    // past y = 496.
    if (y > static_cast<float>(world->GetHeight() * 32 + 16)) {
        Kill();
        new CStarBurst(x, y, CStarBurst::kSplash);
    }
}

void CGearSpring::TouchCharacter(const CGameObject& character) {
    // A character centre in the 32 pixels above squashes it from the top; one 16 to 29 pixels to
    // either side pushes it away when it stands on floor, and squashes it when it does not.
    if (Touches(character, x - 16, x + 16, y - 32, y)) {
        Squash();
        springTop_ = kSpringLength;
        if (!FloorUnder()) y8_ += 1;
    } else if (Touches(character, x + 16, x + 29, y - 16, y + 16)) {
        if (FloorUnder()) Pushed(kRight);
        else Squash();
        springRight_ = kSpringLength;
    } else if (Touches(character, x - 29, x - 16, y - 16, y + 16)) {
        if (FloorUnder()) Pushed(kLeft);
        else Squash();
        springLeft_ = kSpringLength;
    }
}

// A frozen neighbour freezes this one too, set 40 pixels beside it or just
// on top of it.
void CGearSpring::TouchGearSpring(const CGearSpring& other) {
    float ox = 0.0f;
    float oy = 0.0f;
    other.GetPos(ox, oy);
    if (InRange(x - 8, ox, x + 8)) {
        if (InRange(y - 32, oy, y)) {
            Squash();
            springTop_ = kSpringLength;
        } else if (InRange(y, oy, y + 32)) {
            if (other.IsFrozen()) {
                // Stands it on the frozen one: with the other at y 112 it is put at 79.875 and y8_
                // 639, which SyncPosition later reads as y = 79.
                y = oy - 32.125f;
                y8_ = TruncToInt(y * 8.0f);
                Freeze();
            } else {
                Jump();
            }
        }
    } else if (InRange(x + 16, ox, x + 29) && InRange(y - 16, oy, y + 16)) {
        if (other.IsFrozen()) {
            x = ox - 40.0f;
            column_ = TruncToInt(x / 8.0f);
            Freeze();
        } else {
            Bump(kRight);
            springRight_ = kSpringLength;
        }
    } else if (InRange(x - 29, ox, x - 16) && InRange(y - 16, oy, y + 16)) {
        if (other.IsFrozen()) {
            x = ox + 40.0f;
            column_ = TruncToInt(x / 8.0f);
            Freeze();
        } else {
            Bump(kLeft);
            springLeft_ = kSpringLength;
        }
    }
}

void CGearSpring::Interact() {
    CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    int cx = 0;
    int cy = 0;
    GetRegisteredCell(cx, cy);
    const int x0 = cx - kQueryReach;
    const int y0 = cy - kQueryReach;
    const int x1 = cx + kQueryReach;
    const int y1 = cy + kQueryReach;
    for (CGameObject* const* o = world->QueryCells(x0, y0, x1, y1, kTypeEelPitcher); *o; ++o) {
        float ex = 0.0f;
        float ey = 0.0f;
        (*o)->GetPos(ex, ey);
        // It is eaten when its centre is within 16 pixels across of the pitcher's and 0 to 40
        // pixels further down; all other contacts are then skipped.
        if (InRange(ex - 16, x, ex + 16) && InRange(ey, y, ey + 40)) {
            state_ = kEaten;
            new CStarBurst(x, y, CStarBurst::kBurst);
            return;
        }
    }
    // Checked once: freezing against one neighbour leaves the later contacts
    // of this frame in force.
    if (IsFrozen()) return;
    // Contacts run in this order and each may overwrite the state, so ice breath found after a
    // character's push still freezes it.
    for (CGameObject* const* o = world->QueryCells(x0, y0, x1, y1, kTypeCharacter); *o; ++o) TouchCharacter(**o);
    for (CGameObject* const* o = world->QueryCells(x0, y0, x1, y1, kTypeGearSpring); *o; ++o) {
        const auto* other = dynamic_cast<const CGearSpring*>(*o);
        if (other != nullptr && other != this) TouchGearSpring(*other);
    }
    for (CGameObject* const* o = world->QueryCells(x0, y0, x1, y1, kTypeIceBreath); *o; ++o) {
        float bx = 0.0f;
        float by = 0.0f;
        (*o)->GetPos(bx, by);
        const float dx = bx - x;
        const float dy = by - y;
        if (dx * dx + dy * dy < 256.0f) Freeze();
    }
}

void CGearSpring::Animate() {
    for (int* spring : {&springTop_, &springLeft_, &springRight_}) {
        if (*spring == 0) continue;
        if (*spring > kSpringLength) *spring = kSpringLength;
        --*spring;
    }
}

int CGearSpring::BodyFrame() const {
    switch (state_) {
    case kWalking:
        return 1 + (column_ & 1);
    case kFalling:
        return 5;
    case kRecoiling:
        // Recoil starts at 80. It shows frame 0 while the timer is above 40, then swaps 3 and 4
        // every four frames (timer 24 gives 3, 28 gives 4), then shows 4 from 19 down.
        if (InRangeInt(20, timer_, 40)) return 3 + ((timer_ / 4) & 1);
        if (InRangeInt(0, timer_, 19)) return 4;
        return 0;
    case kBounced:
        return 6;
    case kFrozen:
        // It blinks before it thaws.
        return timer_ < 40 && (timer_ & 2) != 0 ? 6 : 7;
    default:
        return 0;
    }
}

void CGearSpring::Draw(CSurface& target) {
    if (!alive) return;
    ComputeScreenPos(-16, -16);
    const int sx = screenX;
    const int sy = screenY;
    if (drawnTop_ != 0) {
        // Springs come from the sheet's third 32-pixel row and are drawn before the body, which
        // covers their 8 innermost pixels; the top one grows upward from sy + 8.
        const HzRect piece{32, 64, 64, 64 + drawnTop_};
        target.Blit(sheet, sx, sy + 8 - drawnTop_, &piece);
    }
    if (drawnLeft_ != 0) {
        const HzRect piece{0, 64, drawnLeft_, 96};
        target.Blit(sheet, sx + 8 - drawnLeft_, sy, &piece);
    }
    if (drawnRight_ != 0) {
        const HzRect piece{32 - drawnRight_, 64, 32, 96};
        target.Blit(sheet, sx + 24, sy, &piece);
    }
    const int frame = BodyFrame();
    const int row = facing_ == kLeft ? 0 : 1;
    const HzRect body{frame * 32, row * 32, frame * 32 + 32, row * 32 + 32};
    target.Blit(sheet, sx, sy, &body);
}
