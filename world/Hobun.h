#pragma once
#include <cstdint>

#include "world/Character.h"

// The character the player steers: runs, crouches, charges jumps of four
// heights, breathes ice while it has ice power, freezes near ice, burns
// near fire and misses on spikes, needles or by falling below the map. It
// is also the body that Mr Frame drives.
class CHobun : public CCharacter {
public:
    enum State : int {
        kStanding = 0,
        kRunning = 1,
        kCrouching = 2,
        kChargingJump = 3,
        kInAir = 4,
        kChargingBreath = 5,
        kAfterBreath = 6,
        kExhausted = 7,
        kUnused = 8, // nothing leads here; drawn like a miss if it occurs
        kFrozen = 9,
        kMissed = 10,
        kCleared = 11,
        kSleeping = 12,
        kBlinking = 13,
    };
    enum Facing : int { kFront = 0, kLeft = 1, kRight = 2 };

    static constexpr float kHalfSize = 14.0f;
    static constexpr float kSpeedLimit = 13.0f;
    static constexpr int kSleepAfter = 400;
    static constexpr float kFarFromBananas = 160000.0f;

    // Stands on the floor of cell (cx, cy + 1).
    CHobun(int cx, int cy);

    void Interact() override;
    void Animate() override;
    void Draw(CSurface& target) override;
    void Move() override;
    bool IsFrozen() const override { return state_ == kFrozen; }
    void Miss() override;
    bool IsMissed() const override { return state_ == kMissed; }
    void GetCameraTarget(int& tx, int& ty) override;

    // Mr Frame's body: only its owner drives it and it sends no music
    // events.
    void BecomeBody();
    // The sprite frame and row for the current state; smiling is what the
    // smile key would show.
    void GetFrame(bool smiling, int& frame, int& row) const;
    void Cleared();
    // Into the air, or with the upward kick of a bounce; the tutorial uses
    // both to move the character between its lessons.
    void Fall();
    void Bounce();

    int GetState() const { return state_; }
    int GetFacing() const { return facing_; }
    float GetVx() const { return vx_; }
    float GetVy() const { return vy_; }
    float GetCharge() const { return charge_; }
    int GetIcePower() const { return icePower_; }
    float GetTemperature() const { return temperature_; }
    void GetForce(float& forceX, float& forceY) const { forceX = forceX_; forceY = forceY_; }
    int GetTimer() const { return timer_; }
    int GetHeatCounter() const { return heatCounter_; }
    int GetIdleFrames() const { return idleFrames_; }
    float GetNearestBanana() const { return nearestBanana_; }
    bool IsOnGround() const { return onGround_ != 0; }
    bool HitLeftWall() const { return leftWallHit_ != 0; }
    bool HitRightWall() const { return rightWallHit_ != 0; }
    bool HitCeiling() const { return ceilingHit_ != 0; }
    void GetLook(int& lookX, int& lookY) const { lookX = lookX_; lookY = lookY_; }

private:
    // The frame's surroundings, read at the start of Move.
    struct Surroundings {
        float wind;
        float friction;
        float gravity;
    };
    // Left and right as the push of heat allows them.
    struct Steering {
        bool left;
        bool right;
        float Direction() const { return static_cast<float>(static_cast<int>(right) - static_cast<int>(left)); }
    };

    // State setters; those that may wake the character send the wake event.
    void WakeIfSleeping();
    void JumpStart();
    void Release();
    void Land();
    void Run(int direction);
    void Stop();
    void Crouch();
    void BreathStart();
    void BreathFire();
    void Blink();
    void Sleep();
    void Exhausted();
    void Freeze(int size);

    void MoveStanding(const Surroundings& s, const Steering& keys);
    void MoveRunning(const Surroundings& s, const Steering& keys);
    void MoveCrouching(const Steering& keys);
    void MoveChargingJump();
    void MoveInAir(const Surroundings& s, const Steering& keys);
    void MoveChargingBreath(const Surroundings& s);
    void MoveAfterBreath(const Surroundings& s);
    void MoveExhausted(const Surroundings& s);
    void MoveFrozen(const Surroundings& s);
    // The drift of states 5 and 6 (breathing) in the air and on the ground.
    void BreathingDrift(const Surroundings& s);
    void FaceBySteering(const Steering& keys);
    void Collide();

    void TouchGearSprings(int cx, int cy);
    void TouchEelPitchers(int cx, int cy);
    void TouchIceBreath(int cx, int cy);
    void FeelTemperature();
    void LookForBananas(int cx);

    bool IsHeated() const;
    void SendEvent(int event, float value) const;

    CSurface* iceSheet_ = nullptr;
    float vx_ = 0.0f;
    float vy_ = 0.0f;
    float nearestBanana_ = 0.0f;
    float charge_ = 0.0f;
    float chargeStep_ = 0.001f;
    float temperature_ = 0.0f;
    float forceX_ = 0.0f;
    float forceY_ = 0.0f;
    int icePower_ = 0;
    int state_ = kStanding;
    int facing_ = kFront;
    uint8_t leftWallHit_ = 0;
    uint8_t rightWallHit_ = 0;
    uint8_t ceilingHit_ = 0;
    uint8_t onGround_ = 1;
    uint8_t onObject_ = 0;
    uint8_t userCharacter_ = 1;
    uint8_t firstFrame_ = 1;
    int timer_ = 0;
    int heatCounter_ = 0;
    int idleFrames_ = 0;
    int lookX_ = 0;
    int lookY_ = 0;
    int lookTargetX_ = 0;
    int lookTargetY_ = 0;
};
