/*
 * Drives the character the player steers, one frame at a time. Interact first clears onObject_,
 * temperature_ and the heat push, then reads contacts and heat, which can change state_ and set
 * onObject_ and forceX_/forceY_ for this frame. Move then calls the routine for state_, which
 * changes vx_/vy_ and calls the state setters, and moves x and then y, with a Collide after each
 * step. Animate advances timer_ and heatCounter_, and Draw turns state_ into a sprite through
 * GetFrame. charge_ is shared by three states: the falling jump charge, the rising breath charge
 * and the countdown after a breath.
 */
#include "world/Hobun.h"

#include <algorithm>
#include <cmath>

#include "common/KeyInput.h"
#include "common/Random.h"
#include "common/Settings.h"
#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/Contacts.h"
#include "world/HobunTables.h"
#include "world/SpriteSheets.h"
#include "world/World.h"
#include "world/WorldMath.h"

namespace {

// Cool air and the HYPER setting refill ice power to this value, and BreathFire never launches
// more balls than the power left.
constexpr int kFullIcePower = 4;
// Breath charge frames per extra ball.
constexpr int kChargePerBall = 40;

// GRAVITY 1 gives 0.2 and 2 gives 0.05. Any other value, or no settings at all, gives 0.1.
float Gravity() {
    const CSettings* settings = GetSettings();
    const int gravity = settings != nullptr ? settings->GRAVITY : 0;
    if (gravity == 1) return 0.2f;
    if (gravity == 2) return 0.05f;
    return 0.1f;
}

// The look offset goes 100 pixels ahead sideways and 50 up or down; two
// opposite keys centre it, no key leaves it where it was.
void ChooseLookTarget(bool positive, bool negative, int distance, int& target) {
    if (positive && negative) target = 0;
    else if (positive) target = distance;
    else if (negative) target = -distance;
}

// The step starts at 1 and gains 1 when the speed points away from the target and 1 when look and
// target have opposite signs. Example: look -30, target 100, vx -2 gives a step of 3.
void EaseLook(int& look, int target, float speed) {
    const int step = 1 + (static_cast<float>(target) * speed < 0.0f ? 1 : 0) + (look * target < 0 ? 1 : 0);
    ApproachInt(look, target, step);
}

} // namespace

// The bottom edge y + kHalfSize lands at cy*32 + 32, the top of the next cell down, which is the
// same spot Collide snaps a floor landing to.
CHobun::CHobun(int cx, int cy) {
    JoinClassList(kClassHobun);
    x = static_cast<float>(cx * 32 + 16);
    y = static_cast<float>(cy * 32 + 18);
    SetType(kTypeCharacter);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kCharacter);
    iceSheet_ = &GetSpriteSheets().Get(CSpriteSheets::kIcePower);
}

// Clearing userCharacter_ silences SendEvent.
void CHobun::BecomeBody() {
    userCharacter_ = 0;
    LeaveObjectList();
}

void CHobun::SendEvent(int event, float value) const {
    if (userCharacter_ != 0) SendBgmEvent(event, value);
}

// Heat makes the temperature negative, so this is true only past -kCool on the hot side.
bool CHobun::IsHeated() const { return temperature_ < -kCool; }

// ---- State setters ----

void CHobun::WakeIfSleeping() {
    if (state_ == kSleeping) SendEvent(kEventWokeUp, 0.0f);
}

// charge_ counts down from 1 by chargeStep_ in MoveChargingJump, so a shorter hold gives a higher
// jump.
void CHobun::JumpStart() {
    WakeIfSleeping();
    state_ = kChargingJump;
    charge_ = 1.0f;
    vy_ = 0.0f;
}

// With a step of 0.001 per frame, releasing within about 6 frames gives -4.5, within 20 gives
// -3.6, within 60 gives -2.6 and anything later gives -0.9. Clearing onObject_ stops a spring or
// pitcher head from counting as ground this frame.
void CHobun::Release() {
    WakeIfSleeping();
    state_ = kInAir;
    onObject_ = 0;
    if (charge_ >= 0.994f) vy_ = -4.5f;
    else if (charge_ >= 0.98f) vy_ = -3.6f;
    else if (charge_ >= 0.94f) vy_ = -2.6f;
    else if (charge_ >= 0.0f) vy_ = -0.9f;
    else vy_ = 0.0f;
}

void CHobun::Land() {
    WakeIfSleeping();
    state_ = kStanding;
    vy_ = 0.0f;
    idleFrames_ = 0;
}

void CHobun::Fall() {
    WakeIfSleeping();
    state_ = kInAir;
}

void CHobun::Run(int direction) {
    WakeIfSleeping();
    state_ = kRunning;
    facing_ = direction;
    timer_ = 0;
}

void CHobun::Stop() {
    WakeIfSleeping();
    state_ = kStanding;
    idleFrames_ = 0;
}

void CHobun::Crouch() {
    WakeIfSleeping();
    state_ = kCrouching;
}

// Without ice power the key is ignored. Here charge_ counts up from 0 in MoveChargingBreath.
void CHobun::BreathStart() {
    if (icePower_ <= 0) return;
    WakeIfSleeping();
    state_ = kChargingBreath;
    charge_ = 0.0f;
}

void CHobun::Cleared() {
    WakeIfSleeping();
    state_ = kCleared;
    vx_ = 0.0f;
    vy_ = 0.0f;
}

// A frozen character keeps its state but still gets the kick.
void CHobun::Bounce() {
    WakeIfSleeping();
    if (state_ != kFrozen) state_ = kInAir;
    vy_ = -6.35f;
}

// One ball per 40 frames of charge, plus one, limited to between 1 and icePower_. Example: charge
// 95 gives floor(2.375) + 1 = 3 balls, or 2 balls if only 2 power remain. Setting charge_ to 10
// starts the countdown for MoveAfterBreath.
void CHobun::BreathFire() {
    WakeIfSleeping();
    int count = static_cast<int>(std::floor(charge_ / kChargePerBall)) + 1;
    Clamp(1, count, icePower_);
    for (int ball = 0; ball < count; ++ball) {
        const BreathBall b = GetBreathBall(facing_, count, ball);
        LaunchIceBreath(x + b.ox, y + b.oy, vx_ + b.bx, vy_ + b.by);
    }
    icePower_ -= count;
    state_ = kAfterBreath;
    charge_ = 10.0f;
}

// When far from bananas the blink lasts longer, and GetFrame draws it with frame 30.
void CHobun::Blink() {
    state_ = kBlinking;
    timer_ = nearestBanana_ >= kFarFromBananas ? 12 : 2;
}

void CHobun::Sleep() {
    state_ = kSleeping;
    timer_ = 0;
    SendEvent(kEventFellAsleep, 0.0f);
}

void CHobun::Exhausted() {
    state_ = kExhausted;
    timer_ = 100;
}

// Heat freezes with size 15, which gives 120 frames.
void CHobun::Freeze(int size) {
    state_ = kFrozen;
    timer_ = size * 8;
}

void CHobun::Miss() {
    state_ = kMissed;
    vx_ = 0.0f;
    vy_ = 0.0f;
}

// ---- Move ----

void CHobun::Move() {
    CWorld* world = GetWorld();
    if (!alive || world == nullptr || !world->IsLive()) return;
    // Runs one collision before the first move, so the ground and wall flags match the starting
    // position.
    if (firstFrame_ != 0) {
        Collide();
        firstFrame_ = 0;
    }
    // Friction comes from the cell under the feet and wind from the cell at the centre.
    const Surroundings s{world->GetWind(ToCell(x), ToCell(y)), world->GetFriction(ToCell(x), ToCell(y + kHalfSize)),
                         Gravity()};
    if (world->IsCleared()) Cleared();
    if (const CSettings* settings = GetSettings(); settings != nullptr && settings->HYPER != 0)
        icePower_ = kFullIcePower;
    // Heat pushing one way holds back the key that walks into it.
    const Steering keys{forceX_ <= 0.0f && Held(KEY_LEFT), forceX_ >= 0.0f && Held(KEY_RIGHT)};

    switch (state_) {
    case kStanding:
    case kSleeping:
    case kBlinking: MoveStanding(s, keys); break;
    case kRunning: MoveRunning(s, keys); break;
    case kCrouching: MoveCrouching(keys); break;
    case kChargingJump: MoveChargingJump(); break;
    case kInAir: MoveInAir(s, keys); break;
    case kChargingBreath: MoveChargingBreath(s); break;
    case kAfterBreath: MoveAfterBreath(s); break;
    case kExhausted: MoveExhausted(s); break;
    case kFrozen: MoveFrozen(s); break;
    default: break; // unused, missed and cleared stand still
    }

    // The per-state routines above read the flags from the previous frame's Collide. They are
    // cleared only after those routines and before this frame's moves.
    ClampF(-kSpeedLimit, vx_, kSpeedLimit);
    ClampF(-kSpeedLimit, vy_, kSpeedLimit);
    leftWallHit_ = rightWallHit_ = ceilingHit_ = onGround_ = 0;
    x += vx_;
    Collide();
    // Collide on the horizontal step also tests floor and ceiling. When standing, onGround_ is
    // already set, so y is not moved and does not sink into the floor.
    if (ceilingHit_ == 0 && onGround_ == 0) {
        y += vy_;
        Collide();
    }
}

void CHobun::MoveStanding(const Surroundings& s, const Steering& keys) {
    // The speed eases 4.3% per frame toward the wind, and friction then pulls it toward 0.
    vx_ -= (vx_ - s.wind) * 0.1f * 0.43f;
    Approach(vx_, 0.0f, s.friction);
    if (vx_ == 0.0f) facing_ = kFront;
    // idleFrames_ is reset by Land and Stop, so sleep comes after 400 frames of uninterrupted
    // standing.
    if (state_ == kStanding && ++idleFrames_ >= kSleepAfter) Sleep();
    if (state_ == kBlinking && --timer_ <= 0) state_ = kStanding;
    if (state_ == kStanding && Random(120) == 0) Blink();
    // A later key overrides an earlier one.
    if (forceY_ <= 0.0f && Held(KEY_JUMP)) JumpStart();
    if (keys.left) Run(kLeft);
    if (keys.right) Run(kRight);
    if (Held(KEY_DOWN)) Crouch();
    if (Pressed(KEY_ATTACK)) BreathStart();
    if (onGround_ == 0) Fall();
}

void CHobun::FaceBySteering(const Steering& keys) {
    if (keys.left && !keys.right) facing_ = kLeft;
    else if (keys.right && !keys.left) facing_ = kRight;
}

void CHobun::MoveRunning(const Surroundings& s, const Steering& keys) {
    // The pull toward the wind and the push both scale with friction, so the steady speed is wind
    // ± 2/0.43 ≈ 4.65 on any floor with friction.
    vx_ -= (vx_ - s.wind) * s.friction * 0.43f;
    vx_ += 2.0f * s.friction * keys.Direction();
    FaceBySteering(keys);
    if (!keys.left && !keys.right) Stop();
    if (forceY_ <= 0.0f && Held(KEY_JUMP)) JumpStart();
    if (Held(KEY_DOWN)) Crouch();
    if (Pressed(KEY_ATTACK)) BreathStart();
    if (onGround_ == 0) Fall();
}

void CHobun::MoveCrouching(const Steering& keys) {
    // The steady crouch speed solves v = 0.76(v + 0.4), which gives about ±1.27.
    vx_ += 0.4f * keys.Direction();
    vx_ -= vx_ * 0.24f;
    FaceBySteering(keys);
    if (!keys.left && !keys.right) facing_ = kFront;
    if (!Held(KEY_DOWN)) Stop();
    if (forceY_ <= 0.0f && Pressed(KEY_JUMP)) JumpStart();
    if (Pressed(KEY_ATTACK)) BreathStart();
    if (onGround_ == 0) Fall();
}

void CHobun::MoveChargingJump() {
    if (charge_ > 0.0f) {
        charge_ -= chargeStep_;
        if (charge_ < 0.0f) charge_ = 0.0f;
    }
    // Undone by the move below: on ice the character keeps its speed for
    // the jump without sliding.
    x -= vx_;
    if (Pressed(KEY_DOWN)) Crouch();
    if (Pressed(KEY_ATTACK)) BreathStart();
    // The jump only launches when the key is let go. The charge then picks the height in Release.
    if (!Held(KEY_JUMP)) Release();
    if (onGround_ == 0) Fall();
}

void CHobun::MoveInAir(const Surroundings& s, const Steering& keys) {
    // Steering only on the way down.
    if (vy_ >= 0.0f) {
        vx_ -= (vx_ - s.wind) * 0.026f;
        vx_ += 0.12f * keys.Direction();
        FaceBySteering(keys);
    }
    if (leftWallHit_ != 0 || rightWallHit_ != 0) facing_ = kFront;
    vy_ += s.gravity;
    if (vy_ >= 0.0f) {
        // Holding down adds extra fall only when the heat is not pushing upward.
        if (forceY_ >= 0.0f && Held(KEY_DOWN)) vy_ += 4.0f * s.gravity;
        // The 10% damping caps the fall near 9 × gravity (0.9 at default gravity). Holding down
        // raises the cap to 45 × gravity.
        vy_ -= vy_ * 0.1f;
        if (Held(KEY_UP)) {
            vy_ += s.gravity;
            vy_ -= vy_ * 0.1f;
        }
    }
    if (Pressed(KEY_ATTACK)) BreathStart();
    if (onGround_ != 0) Land();
}

void CHobun::BreathingDrift(const Surroundings& s) {
    if (onGround_ == 0) {
        if (vy_ >= 0.0f) vx_ -= (vx_ - s.wind) * 0.026f;
        vy_ += s.gravity;
        if (vy_ >= 0.0f) vy_ -= vy_ * 0.1f;
    } else {
        vx_ -= (vx_ - s.wind) * 0.043f;
        Approach(vx_, 0.0f, s.friction);
    }
}

void CHobun::MoveChargingBreath(const Surroundings& s) {
    charge_ += 1.0f;
    if (Pressed(KEY_LEFT)) facing_ = kLeft;
    if (Pressed(KEY_RIGHT)) facing_ = kRight;
    if (Pressed(KEY_UP)) facing_ = kFront;
    // Charging in the air counts double.
    if (onGround_ == 0) charge_ += 1.0f;
    BreathingDrift(s);
    if (onGround_ != 0 && Pressed(KEY_DOWN)) Crouch();
    if (!Held(KEY_ATTACK)) BreathFire();
}

void CHobun::MoveAfterBreath(const Surroundings& s) {
    // Counts down the 10 frames set by BreathFire. When they run out with no ice power left, the
    // character becomes exhausted.
    charge_ -= 1.0f;
    BreathingDrift(s);
    if (charge_ > 0.0f) return;
    if (icePower_ == 0) Exhausted();
    else if (onGround_ == 0) Fall();
    else Land();
}

void CHobun::MoveExhausted(const Surroundings& s) {
    // Animate copies this 100-frame timer into heatCounter_ for the exhausted frames.
    --timer_;
    if (onGround_ == 0) {
        vx_ -= (vx_ - s.wind) * 0.026f;
        if (leftWallHit_ != 0 || rightWallHit_ != 0) facing_ = kFront;
        vy_ += s.gravity;
        vy_ -= vy_ * 0.1f;
    } else {
        vx_ -= (vx_ - s.wind) * 0.043f;
        Approach(vx_, 0.0f, s.friction);
    }
    if (timer_ <= 0) Land();
}

void CHobun::MoveFrozen(const Surroundings& s) {
    --timer_;
    if (onGround_ == 0) {
        // Frozen, every pull is a fifth as strong and gravity five times stronger. Terminal fall
        // would reach 245 × gravity, so the speed limit of 13 caps it.
        vx_ -= (vx_ - s.wind) * 0.026f / 5.0f;
        vy_ += 5.0f * s.gravity;
        vy_ -= vy_ * 0.1f / 5.0f;
    } else {
        vx_ -= (vx_ - s.wind) * 0.043f / 5.0f;
        Approach(vx_, 0.0f, s.friction / 5.0f);
    }
    if (timer_ <= 0) Land();
}

// Walls are tested in the body's centre row only, floors and ceilings in
// its centre column: the character stands on the chip under its centre.
void CHobun::Collide() {
    const CWorld* world = GetWorld();
    if (world == nullptr) return;
    const int cx = ToCell(x);
    const int cxLeft = ToCell(x - kHalfSize);
    const int cxRight = ToCell(x + kHalfSize);
    const int cy = ToCell(y);
    const int cyTop = ToCell(y - kHalfSize);
    const int cyBottom = ToCell(y + kHalfSize);

    // The right wall only counts when the right edge reaches the next cell. The snap puts that
    // edge exactly at cx*32 + 32.
    if (vx_ >= 0.0f && cxRight != cx && world->HitTest(cxRight, cy, 4)) {
        x = static_cast<float>(cx * 32 + 18);
        vx_ = 0.0f;
        rightWallHit_ = 1;
    }
    if (vx_ <= 0.0f) {
        // If the left edge sits exactly on a cell boundary, it lies in the same cell as the
        // centre, so the cell to its left is tested instead.
        const float leftEdge = (x - kHalfSize) / 32.0f;
        const bool touching = cxLeft == cx ? leftEdge == std::floor(leftEdge) && world->HitTest(cxLeft - 1, cy, 8)
                                           : world->HitTest(cxLeft, cy, 8);
        if (touching) {
            x = static_cast<float>(cx * 32 + 14);
            vx_ = 0.0f;
            leftWallHit_ = 1;
        }
    }
    // Standing on a spring or pitcher head, as set in Interact, counts as ground before the floor
    // test.
    onGround_ = onObject_;
    if (vy_ < 0.0f) {
        if (cyTop != cy && world->HitTest(cx, cyTop, 2)) {
            y = static_cast<float>(cy * 32 + 14);
            vy_ = 0.0f;
            ceilingHit_ = 1;
        }
    } else if (cyBottom != cy && world->HitTest(cx, cyBottom, 1)) {
        // The bottom edge snaps to cy*32 + 32, the top of the cell below.
        y = static_cast<float>(cy * 32 + 18);
        vy_ = 0.0f;
        onGround_ = 1;
    }
    if (world->HitTest(cx, cy, 16)) Miss();
    // Falling out is judged by the top edge, so the whole body must be below the map.
    if (y - kHalfSize > static_cast<float>(world->GetHeight() * 32)) Miss();
}

// ---- Interact ----

void CHobun::Interact() {
    CWorld* world = GetWorld();
    if (world == nullptr || state_ == kMissed || state_ == kCleared) return;
    onObject_ = 0;
    // Contacts rebuild these every frame, so a push or a platform lasts only while it is touched.
    temperature_ = forceX_ = forceY_ = 0.0f;
    int cx = 0;
    int cy = 0;
    GetRegisteredCell(cx, cy);
    TouchGearSprings(cx, cy);
    // Touching needles skips the other contacts, the banana survey and the final collision.
    if (TouchNeedles(cx, cy)) return;
    TouchEelPitchers(cx, cy);
    // A frozen character is neither refrozen nor warmed, so its thaw timer runs out undisturbed.
    if (state_ != kFrozen) {
        TouchIceBreath(cx, cy);
        FeelTemperature();
    }
    if (world->GetPlayer() == this) LookForBananas(cx);
    // Snaps the position after standing on an object, so the body rests on the object's top.
    if (onObject_ != 0) Collide();
}

void CHobun::TouchGearSprings(int cx, int cy) {
    // QueryCells returns a null-terminated list of objects within two cells each way.
    for (CGameObject* const* it = GetWorld()->QueryCells(cx - 2, cy - 2, cx + 2, cy + 2, kTypeGearSpring); *it; ++it) {
        float gx = 0.0f;
        float gy = 0.0f;
        (*it)->GetPos(gx, gy);
        const bool besideY = InRange(gy - 16, y, gy + 15);
        // A working spring bounces a character on top of it and throws one at its sides 10 pixels
        // per frame sideways. A frozen spring is handled as a solid block.
        if (!IsFrozenObject(**it)) {
            if (InRange(gx - 16, x, gx + 15)) {
                if (InRange(gy - 30, y, gy + 16)) {
                    SendEvent(kEventGearSpring, 0.0f);
                    y -= 1.0f;
                    Bounce();
                }
            } else if (InRange(gx + 16, x, gx + 29) && besideY) {
                SendEvent(kEventGearSpring, 0.0f);
                vx_ = 10.0f;
            } else if (InRange(gx - 29, x, gx - 16) && besideY) {
                SendEvent(kEventGearSpring, 0.0f);
                vx_ = -10.0f;
            }
        } else if (InRange(gx - 16, x, gx + 15)) {
            // A frozen spring is a block: stood on from above.
            if (InRange(gy - 30, y, gy) && vy_ >= 0.0f) {
                onObject_ = 1;
                y = gy - 30.0f;
                if (state_ == kInAir) Land();
            }
        } else if (InRange(gx + 16, x, gx + 29) && besideY) {
            x = gx + 30.0f;
            vx_ = 0.0f;
        } else if (InRange(gx - 29, x, gx - 16) && besideY) {
            x = gx - 30.0f;
            vx_ = 0.0f;
        }
    }
}

void CHobun::TouchEelPitchers(int cx, int cy) {
    ForEachEelPitcherHead(cx, cy, [this](float top) {
        if (vy_ < 0.0f) return;
        onObject_ = 1;
        y = top;
        if (state_ == kInAir) Land();
    });
}

void CHobun::TouchIceBreath(int cx, int cy) {
    ForEachFreezingBall(cx, cy, [this](int size) { Freeze(size); });
}

// Positive is cold. Past kCold the character freezes, past kCool its ice power refills, past
// -kCold it misses, and within ±kCool there is no push. The heat push survives only while the
// character is heated but still within -kCold.
void CHobun::FeelTemperature() {
    temperature_ = GetWorld()->Temperature(x, y, &forceX_, &forceY_);
    if (temperature_ > kCold) {
        Freeze(15);
    } else if (temperature_ > kCool) {
        icePower_ = kFullIcePower;
        forceX_ = forceY_ = 0.0f;
    } else if (temperature_ < -kCold) {
        Miss();
    } else if (temperature_ >= -kCool) {
        forceX_ = forceY_ = 0.0f;
    }
}

void CHobun::LookForBananas(int cx) {
    const BananaSurvey survey = SurveyBananas(cx, kFarFromBananas);
    nearestBanana_ = survey.nearest;
    SendEvent(kEventNearestBanana, nearestBanana_);
    SendEvent(kEventBananaOffset, survey.meanOffset);
}

// ---- Animate, camera, drawing ----

void CHobun::Animate() {
    if (!alive) return;
    if (state_ == kRunning) {
        // Running cycles through 0..11. GetFrame turns this into frames 2..7 and then back through
        // 8..3.
        timer_ = (timer_ + 1) % 12;
    } else if (state_ == kExhausted) {
        heatCounter_ = timer_ - 1;
    } else if (state_ == kSleeping) {
        timer_ = (timer_ + 1) % 40;
        heatCounter_ = timer_ - 1;
        if (CSettings* settings = GetSettings()) ++settings->SLEEPTIME;
    }
    // The heated cycle runs through 0..39. Draw switches the heat mark picture at 20.
    if (IsHeated()) heatCounter_ = (heatCounter_ + 1) % 40;
}

void CHobun::GetCameraTarget(int& tx, int& ty) {
    const CWorld* world = GetWorld();
    if (world == nullptr || !world->IsLive()) return CCharacter::GetCameraTarget(tx, ty);
    ChooseLookTarget(Held(KEY_RIGHT), Held(KEY_LEFT), 100, lookTargetX_);
    ChooseLookTarget(Held(KEY_DOWN), Held(KEY_UP), 50, lookTargetY_);
    EaseLook(lookX_, lookTargetX_, vx_);
    EaseLook(lookY_, lookTargetY_, vy_);
    // The camera aims at the character plus the eased look offset, truncated to whole pixels.
    tx = TruncToInt(static_cast<float>(lookX_) + x);
    ty = TruncToInt(static_cast<float>(lookY_) + y);
}

void CHobun::GetFrame(bool smiling, int& frame, int& row) const {
    row = facing_;
    switch (state_) {
    case kStanding: frame = smiling ? 18 : 0; break;
    case kRunning: frame = timer_ < 6 ? timer_ + 2 : 14 - timer_; break;
    case kCrouching: frame = 11; break;
    case kChargingJump:
        frame = charge_ >= 0.994f ? 24 : charge_ >= 0.98f ? 11 : charge_ >= 0.94f ? 25 : 12;
        break;
    case kInAir: frame = vy_ < 0.0f ? 9 : 10; break;
    case kChargingBreath:
        // The breath picture steps at 40 and 120 frames of charge. In the air the picture sits 12
        // frames further along.
        frame = (charge_ < 40.0f ? 15 : charge_ < 120.0f ? 16 : 17) + (onGround_ == 0 ? 12 : 0);
        break;
    case kAfterBreath: frame = onGround_ == 0 ? 26 : 14; break;
    case kExhausted: frame = (timer_ + 1) % 40 < 20 ? 21 : 22; break;
    case kFrozen: frame = 23; break;
    case kMissed:
        frame = 13;
        row = 0;
        break;
    case kCleared:
        frame = 18;
        row = 0;
        break;
    case kSleeping:
        frame = (IsHeated() ? 21 : 19) + (timer_ < 20 ? 0 : 1);
        row = 0;
        break;
    case kBlinking: frame = smiling ? 18 : nearestBanana_ >= kFarFromBananas ? 30 : 1; break;
    default: frame = 13; break; // the unused state 8
    }
}

void CHobun::Draw(CSurface& target) {
    const CWorld* world = GetWorld();
    if (!alive) return;
    // The cleared state is also applied here, so the first frame after clearing already draws it.
    if (world != nullptr && world->IsCleared()) Cleared();
    int frame = 0;
    int row = 0;
    GetFrame(Held(KEY_SMILE), frame, row);
    ComputeScreenPos(-16, -15);
    const HzRect picture{frame * 32, row * 32, frame * 32 + 32, row * 32 + 32};
    // The ice-power sheet is used while any ice power remains, with the same frame layout.
    target.Draw(icePower_ > 0 ? iceSheet_ : sheet, screenX, screenY, &picture);
    if (!IsHeated()) return;
    // Facing right, or at the map's last column, the mark uses the second pair of pictures.
    const bool flipped = facing_ == kRight || (world != nullptr && ToCell(x) >= world->GetWidth() - 1);
    // 128 picks the second pair of pictures, and 64 picks the second picture of a pair for the
    // later half of the heat cycle.
    const int left = (flipped ? 128 : 0) + (heatCounter_ > 19 ? 64 : 0);
    const HzRect mark{left, 96, left + 64, 128};
    target.Draw(sheet, screenX - 16, screenY, &mark);
}
