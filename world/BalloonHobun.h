#pragma once
#include "world/Character.h"

// The player when there is no gravity: it floats, is steered in all four
// directions, spins as it is pushed around and breathes its ice balls the
// way it has spun to.
class CBalloonHobun : public CCharacter {
public:
    enum State : int {
        kFloating = 0,
        kChargingBreath = 1,
        kRecovering = 2,
        kExhausted = 3,
        kFrozen = 4,
        kMissed = 5,
        kCleared = 6,
    };

    static constexpr float kHalfSize = 14.0f;
    static constexpr float kSpeedLimit = 13.0f;
    static constexpr float kFarFromBananas = 1.0e10f;

    // Centred at (cx * 32 + 16, cy * 32 + 18).
    CBalloonHobun(int cx, int cy);

    void Interact() override;
    void Draw(CSurface& target) override;
    void Move() override;
    bool IsFrozen() const override { return state_ == kFrozen; }
    void Miss() override;
    bool IsMissed() const override { return state_ == kMissed; }

    int GetState() const { return state_; }
    float GetVx() const { return vx_; }
    float GetVy() const { return vy_; }
    float GetAngle() const { return angle_; }
    float GetSpin() const { return spin_; }
    float GetCharge() const { return charge_; }
    int GetIcePower() const { return icePower_; }
    float GetTemperature() const { return temperature_; }
    void GetForce(float& forceX, float& forceY) const { forceX = forceX_; forceY = forceY_; }
    int GetTimer() const { return timer_; }
    // The sprite frame for the current state.
    int GetFrame() const;

private:
    struct Thrust {
        float ax;
        float ay;
    };

    void UpdateSpin();
    Thrust Steering() const;
    void Accelerate(const Thrust& thrust, float wind);
    void Drag(float wind, float divisor);
    void FireBreath();
    void Collide();
    void Freeze(int timer);

    void TouchGearSprings(int cx, int cy);
    void TouchEelPitchers(int cx, int cy);
    void TouchIceBreath(int cx, int cy);
    void FeelTemperature();
    void LookForBananas(int cx);

    CSurface* iceSheet_;
    float previousX_;
    float previousY_;
    float vx_ = 0.0f;
    float vy_ = 0.0f;
    float previousVx_ = 0.0f;
    float previousVy_ = 0.0f;
    float angle_ = 0.0f; // 512 units per turn
    float spin_ = 0.0f;
    float charge_ = 0.0f;
    float temperature_ = 0.0f;
    float forceX_ = 0.0f;
    float forceY_ = 0.0f;
    int icePower_ = 0;
    int state_ = kFloating;
    int timer_ = 0;
    int heatCounter_ = 0; // never advances: the heat mark keeps its first picture
};
