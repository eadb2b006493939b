#pragma once
#include "world/Contacts.h"
#include "world/GameObject.h"

// A clockwork creature with springs on three sides. It patrols a floor in
// 8-pixel steps, bounces off walls and other gear springs, recoils when
// touched, falls off edges, freezes solid under ice breath or against a
// frozen gear spring, and is eaten by eel pitchers. Its position lives in
// whole steps: x = column * 8, y = y8 / 8.
class CGearSpring : public CGameObject, public IFreezable {
public:
    enum State : int {
        kStanding = 0,
        kWalking = 1,
        kFalling = 2,
        kRecoiling = 3,
        kBounced = 4,
        kPushed = 5,
        kFrozen = 6,
        kEaten = 7,
    };
    enum Facing : int { kLeft = 1, kRight = 2 };
    static constexpr int kSpringLength = 32;

    CGearSpring(int cx, int cy, int facing);

    void Interact() override;
    void Animate() override;
    void Draw(CSurface& target) override;
    void Move() override;

    // A frozen gear spring is a solid block for characters.
    bool IsFrozen() const override { return state_ == kFrozen; }
    // Ice breath and frozen neighbours: solid for 200 frames.
    void Freeze();

    int GetState() const { return state_; }
    int GetFacing() const { return facing_; }
    int GetTimer() const { return timer_; }
    int GetColumn() const { return column_; }
    int GetY8() const { return y8_; }
    int GetVy8() const { return vy8_; }
    int GetSpringTop() const { return springTop_; }
    int GetSpringLeft() const { return springLeft_; }
    int GetSpringRight() const { return springRight_; }

private:
    void Settle();
    void WalkStart();
    void Squash();
    void Bump(int facing);
    void Jump();
    void Pushed(int facing);

    void SyncPosition();
    bool FloorUnder() const;
    bool WallAt(float dx, int side) const;
    bool FloorAt(float dx) const;
    void Fall();
    void StepAway(int facing);
    int BodyFrame() const;

    void TouchCharacter(const CGameObject& character);
    void TouchGearSpring(const CGearSpring& other);

    int state_ = kStanding;
    int column_ = 0;
    int y8_ = 0;
    int vy8_ = 0;
    int facing_ = kLeft;
    int timer_ = 0;
    int springTop_ = 0;
    int springLeft_ = 0;
    int springRight_ = 0;
    int drawnTop_ = 0;
    int drawnLeft_ = 0;
    int drawnRight_ = 0;
};
