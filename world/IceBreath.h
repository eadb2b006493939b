#pragma once
#include "world/Contacts.h"
#include "world/IceFireObject.h"

// A ball of ice breath: it flies with the wind, falls, bounces off walls and
// shrinks as its life runs out. Others look for it; it looks for nothing.
class CIceBreath : public CIceFireObject, public ISized {
public:
    static constexpr int kLife = 160;

    // Map pixels and velocity.
    CIceBreath(float px, float py, float vx, float vy);

    void Draw(CSurface& target) override;
    void Move() override;

    // 16 at birth down to 0; large balls (above 10) freeze characters.
    int GetSize() const override { return life_ * 16 / kLife; }
    int GetLife() const { return life_; }
    void GetVelocity(float& vx, float& vy) const { vx = vx_; vy = vy_; }

private:
    void BounceSideways(int r);
    void BounceVertically(int r);

    float vx_;
    float vy_;
    int life_ = kLife;
};
