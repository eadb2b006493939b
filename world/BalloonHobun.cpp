/*
 * Runs the player's floating form frame by frame. Move takes the wind at its cell, turns changes
 * of position and velocity into spin, steps the state machine, caps the speed, then moves along x
 * and y apart with a collision pass after each. Interact clears the temperature and push, then
 * lets springs, needles, eel pitchers, ice balls and the world's temperature act; Steering reads
 * the push it leaves. Draw rotates the state's frame by angle_.
 */
#include "world/BalloonHobun.h"

#include <algorithm>
#include <cmath>

#include "common/KeyInput.h"
#include "common/Settings.h"
#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/Contacts.h"
#include "world/SpriteSheets.h"
#include "world/World.h"
#include "world/WorldMath.h"

namespace {

// Drag is a fraction per frame, so with full thrust 0.24 the speed settles near 0.24 / 0.026,
// about 9.2, relative to the wind.
constexpr float kDrag = 0.026f;
constexpr float kThrust = 0.24f;
constexpr float kSpinFriction = 0.01f;
constexpr float kThrow = 10.0f;
constexpr int kHyperIcePower = 16;
constexpr int kRecoveryFrames = 10;
constexpr int kExhaustedFrames = 100;
constexpr int kColdFrozenFrames = 120;
constexpr int kFrozenDragDivisor = 5;

bool HyperOn() {
    const CSettings* settings = GetSettings();
    return settings != nullptr && settings->HYPER != 0;
}

} // namespace

// Cell (2, 3) gives a centre of (80, 114); the previous position starts equal so the first
// UpdateSpin sees no motion.
CBalloonHobun::CBalloonHobun(int cx, int cy) : iceSheet_(&GetSpriteSheets().Get(CSpriteSheets::kIcePower)) {
    JoinClassList(kClassBalloonHobun);
    SetType(kTypeCharacter);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kCharacter);
    x = static_cast<float>(cx * 32 + 16);
    y = static_cast<float>(cy * 32 + 18);
    previousX_ = x;
    previousY_ = y;
}

void CBalloonHobun::Miss() {
    state_ = kMissed;
    vx_ = 0.0f;
    vy_ = 0.0f;
}

void CBalloonHobun::Freeze(int timer) {
    state_ = kFrozen;
    timer_ = timer;
}

// Being pushed across its own motion turns the balloon; the spin dies away
// slowly.
void CBalloonHobun::UpdateSpin() {
    // Cross product of this frame's displacement and change of velocity, halved: moving right by 2
    // while vy grows by 1 adds 1, which friction trims to 0.99 before it turns angle_.
    spin_ += ((x - previousX_) * (vy_ - previousVy_) - (y - previousY_) * (vx_ - previousVx_)) * 0.5f;
    spin_ -= spin_ * kSpinFriction;
    angle_ += spin_;
    previousX_ = x;
    previousY_ = y;
    previousVx_ = vx_;
    previousVy_ = vy_;
}

// A key toward a pushing fire does nothing; a diagonal is no faster than a
// straight line.
CBalloonHobun::Thrust CBalloonHobun::Steering() const {
    Thrust t{0.0f, 0.0f};
    if (forceX_ <= 0 && Held(KEY_LEFT)) t.ax -= 1.0f;
    if (forceX_ >= 0 && Held(KEY_RIGHT)) t.ax += 1.0f;
    if (forceY_ <= 0 && Held(KEY_UP)) t.ay -= 1.0f;
    if (forceY_ >= 0 && Held(KEY_DOWN)) t.ay += 1.0f;
    // Any held key gives a length of at least 1, above 0.24, so steering is always scaled to
    // exactly 0.24: Right with Down gives about 0.17 per axis; no key leaves zero without
    // dividing.
    const float squared = t.ax * t.ax + t.ay * t.ay;
    // "Scaled to length L" is each component times L / sqrt(s), in single
    // precision; replays depend on these very bits (here and for the speed limit).
    if (squared > kThrust * kThrust) {
        const float scale = kThrust / std::sqrt(squared);
        t.ax *= scale;
        t.ay *= scale;
    }
    return t;
}

void CBalloonHobun::Accelerate(const Thrust& thrust, float wind) {
    vx_ -= (vx_ - wind) * kDrag;
    vx_ += thrust.ax;
    vy_ -= vy_ * kDrag;
    vy_ += thrust.ay;
}

void CBalloonHobun::Drag(float wind, float divisor) {
    vx_ -= (vx_ - wind) * kDrag / divisor;
    vy_ -= vy_ * kDrag / divisor;
}

void CBalloonHobun::Move() {
    CWorld* world = GetWorld();
    if (!alive || world == nullptr || !world->IsLive()) return;
    const float wind = world->GetWind(ToCell(x), ToCell(y));
    if (world->IsCleared()) state_ = kCleared;
    // Hyper mode refills ice power to 16 on every frame, before a breath can be fired.
    if (HyperOn()) icePower_ = kHyperIcePower;
    UpdateSpin();
    Thrust thrust{0.0f, 0.0f};
    if (state_ == kFloating || state_ == kChargingBreath) thrust = Steering();

    switch (state_) {
    case kFloating:
        Accelerate(thrust, wind);
        // Holding jump applies thrust and drag twice, reaching the same limit, thrust / drag, in
        // about half the frames.
        if (Held(KEY_JUMP)) Accelerate(thrust, wind);
        if (Pressed(KEY_ATTACK) && icePower_ > 0) {
            state_ = kChargingBreath;
            charge_ = 0.0f;
        }
        break;
    case kChargingBreath:
        // Charge grows by 2 per frame, so each further ball takes 20 frames of holding; releasing
        // the key fires.
        charge_ += 2.0f;
        Accelerate(thrust, wind);
        if (!Held(KEY_ATTACK)) FireBreath();
        break;
    case kRecovering:
        charge_ -= 1.0f;
        Drag(wind, 1.0f);
        if (charge_ <= 0) {
            // Exhaustion follows only when the breath used the last ice power, and then lasts 100
            // frames.
            state_ = icePower_ == 0 ? kExhausted : kFloating;
            if (state_ == kExhausted) timer_ = kExhaustedFrames;
        }
        break;
    case kExhausted:
        --timer_;
        Drag(wind, 1.0f);
        if (timer_ <= 0) state_ = kFloating;
        break;
    case kFrozen:
        --timer_;
        Drag(wind, kFrozenDragDivisor);
        if (timer_ <= 0) state_ = kFloating;
        break;
    default:
        break;
    }

    // speed is squared: velocity (12, 9) gives 225 > 169 and is scaled by 13/15 to (10.4, 7.8).
    const float speed = vx_ * vx_ + vy_ * vy_;
    if (speed > kSpeedLimit * kSpeedLimit) {
        const float scale = kSpeedLimit / std::sqrt(speed);
        vx_ *= scale;
        vy_ *= scale;
    }
    // Moving and colliding per axis means a blocked axis stops while the other keeps moving, so
    // the balloon slides along a wall.
    x += vx_;
    Collide();
    y += vy_;
    Collide();
}

// The fan of balls is centred on where the top of the rotated picture
// points, 32 units (22.5 degrees) between balls.
void CBalloonHobun::FireBreath() {
    // Each full 40 of charge adds a ball: charge 90 gives floor(2.25) + 1 = 3, then bounded by 1
    // and the ice power left.
    int count = static_cast<int>(std::floor(charge_ / 40.0f)) + 1;
    Clamp(1, count, icePower_);
    // With 3 balls and angle_ 0, base is 32, so the balls go at 32, 0 and -32.
    const int base = TruncToInt(static_cast<float>((count - 1) * 16) - angle_);
    for (int i = 0; i < count; ++i) {
        const int a = base - 32 * i;
        // Integer division by 65536 leaves whole offsets truncated toward zero: a start 16 units
        // out and 6 units of speed added to the balloon's own.
        const int s16 = SinUnits(a) * 16 / 65536;
        const int c16 = CosUnits(a) * 16 / 65536;
        const int s6 = SinUnits(a) * 6 / 65536;
        const int c6 = CosUnits(a) * 6 / 65536;
        LaunchIceBreath(x + static_cast<float>(s16), y - static_cast<float>(c16), vx_ + static_cast<float>(s6),
                        vy_ - static_cast<float>(c6));
    }
    icePower_ -= count;
    state_ = kRecovering;
    charge_ = kRecoveryFrames;
}

// Only the centre's row and column are tested, and a side only once its edge has crossed into
// another cell. A snap leaves the edge on the boundary: x = cx * 32 + 18 puts the right edge, 14
// further, at (cx + 1) * 32.
void CBalloonHobun::Collide() {
    const CWorld& world = *GetWorld();
    const int cx = ToCell(x);
    const int cxL = ToCell(x - kHalfSize);
    const int cxR = ToCell(x + kHalfSize);
    const int cy = ToCell(y);
    const int cyT = ToCell(y - kHalfSize);
    const int cyB = ToCell(y + kHalfSize);
    if (vx_ >= 0 && cxR != cx && world.HitTest(cxR, cy, 4)) {
        x = static_cast<float>(cx * 32 + 18);
        vx_ = 0.0f;
    }
    if (vx_ <= 0 && cxL != cx && world.HitTest(cxL, cy, 8)) {
        x = static_cast<float>(cx * 32 + 14);
        vx_ = 0.0f;
    }
    if (vy_ < 0) {
        if (cyT != cy && world.HitTest(cx, cyT, 2)) {
            y = static_cast<float>(cy * 32 + 14);
            vy_ = 0.0f;
        }
    } else if (cyB != cy && world.HitTest(cx, cyB, 1)) {
        y = static_cast<float>(cy * 32 + 18);
        vy_ = 0.0f;
    }
    // Unlike the walking player, flying off the top is a miss too.
    if (world.HitTest(cx, cy, 16) || y + kHalfSize < 0 ||
        y - kHalfSize > static_cast<float>(world.GetHeight() * 32))
        Miss();
}

void CBalloonHobun::Interact() {
    CWorld* world = GetWorld();
    if (state_ == kMissed || state_ == kCleared || world == nullptr) return;
    // Cleared each call, so a push and temperature last only while FeelTemperature keeps reporting
    // them.
    temperature_ = forceX_ = forceY_ = 0.0f;
    int cx = 0;
    int cy = 0;
    GetRegisteredCell(cx, cy);
    TouchGearSprings(cx, cy);
    // Touching needles ends the pass; nothing after it is felt in that call.
    if (TouchNeedles(cx, cy)) return;
    TouchEelPitchers(cx, cy);
    if (state_ != kFrozen) {
        TouchIceBreath(cx, cy);
        FeelTemperature();
    }
    if (world->GetPlayer() == this) LookForBananas(cx);
}

// A live gear spring throws the balloon away from the side it touches; a
// frozen one is a block.
void CBalloonHobun::TouchGearSprings(int cx, int cy) {
    // Looks at the 5 by 5 cells around through a null-terminated list; a live spring throws upward
    // ahead of either side, at 10.
    for (CGameObject* const* o = GetWorld()->QueryCells(cx - 2, cy - 2, cx + 2, cy + 2, kTypeGearSpring); *o; ++o) {
        float gx = 0.0f;
        float gy = 0.0f;
        (*o)->GetPos(gx, gy);
        const bool overTop = InRange(gx - 16, x, gx + 15);
        const bool atRight = InRange(gx + 16, x, gx + 29) && InRange(gy - 16, y, gy + 15);
        const bool atLeft = InRange(gx - 29, x, gx - 16) && InRange(gy - 16, y, gy + 15);
        if (!IsFrozenObject(**o)) {
            if (overTop && InRange(gy - 30, y, gy + 16)) {
                SendBgmEvent(kEventGearSpring, 0.0f);
                vy_ = -kThrow;
            } else if (atRight) {
                SendBgmEvent(kEventGearSpring, 0.0f);
                vx_ = kThrow;
            } else if (atLeft) {
                SendBgmEvent(kEventGearSpring, 0.0f);
                vx_ = -kThrow;
            }
        } else if (overTop) {
            // Landing needs a balloon not moving up: y = gy - 30 leaves its bottom edge, 14 below,
            // at gy - 16.
            if (InRange(gy - 30, y, gy) && vy_ >= 0) {
                y = gy - 30;
                vy_ = 0.0f;
            }
        } else if (atRight || atLeft) {
            x = atRight ? gx + 30 : gx - 30;
            vx_ = 0.0f;
        }
    }
}

void CBalloonHobun::TouchEelPitchers(int cx, int cy) {
    ForEachEelPitcherHead(cx, cy, [this](float top) {
        if (vy_ < 0) return;
        y = top;
        vy_ = 0.0f;
    });
}

void CBalloonHobun::TouchIceBreath(int cx, int cy) {
    // An ice ball of size 3 freezes the balloon for 24 frames.
    ForEachFreezingBall(cx, cy, [this](int size) { Freeze(size * 8); });
}

void CBalloonHobun::FeelTemperature() {
    temperature_ = GetWorld()->Temperature(x, y, &forceX_, &forceY_);
    // Above kCold the balloon freezes for 120 frames, between kCool and kCold ice power becomes 4,
    // below -kCold it misses. The push survives only below -kCool or above kCold.
    if (temperature_ > kCold) {
        Freeze(kColdFrozenFrames);
    } else if (temperature_ > kCool) {
        icePower_ = 4;
        forceX_ = forceY_ = 0.0f;
    } else if (temperature_ < -kCold) {
        Miss();
    } else if (temperature_ >= -kCool) {
        forceX_ = forceY_ = 0.0f;
    }
}

void CBalloonHobun::LookForBananas(int cx) {
    const BananaSurvey survey = SurveyBananas(cx, kFarFromBananas);
    SendBgmEvent(kEventNearestBanana, survey.nearest);
    SendBgmEvent(kEventBananaOffset, survey.meanOffset);
}

int CBalloonHobun::GetFrame() const {
    switch (state_) {
    case kFloating:
        return Held(KEY_SMILE) ? 18 : 10;
    case kChargingBreath:
        // Thresholds follow the ball count: under 40 one ball, up to 119 two or three, from 120
        // four or more.
        return charge_ < 40 ? 27 : charge_ < 120 ? 28 : 29;
    case kRecovering:
        return 26;
    case kExhausted:
        // Blinks every 20 frames: timer_ 100 gives 101 % 40 = 21, frame 22.
        return (timer_ + 1) % 40 < 20 ? 21 : 22;
    case kFrozen:
        return 23;
    case kMissed:
        return 13;
    default:
        return 18;
    }
}

void CBalloonHobun::Draw(CSurface& target) {
    const CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    if (world->IsCleared()) state_ = kCleared;
    const int frame = GetFrame();
    const HzRect picture{frame * 32 + 1, 0, frame * 32 + 31, 30};
    ComputeScreenPos(-15, -15);
    target.RotateBlit(icePower_ > 0 ? iceSheet_ : sheet, &picture, screenX, screenY, TruncToInt(angle_), 65536, 4);
    if (temperature_ < -kCool) {
        const int b = ToCell(x) >= world->GetWidth() - 1 ? 128 : 0;
        const int left = b + (heatCounter_ > 19 ? 64 : 0);
        const HzRect mark{left, 96, left + 64, 128};
        target.Draw(sheet, screenX - 16, screenY, &mark);
    }
}
