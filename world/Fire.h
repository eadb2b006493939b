#pragma once
#include "world/IceFireObject.h"

// A fire: it heats its surroundings while it burns. A frozen character or
// an ice breath ball coming close puts it out for a while.
class CFire : public CIceFireObject {
public:
    static constexpr int kOutFrames = 200;

    CFire(int cx, int cy);

    void Interact() override;
    void Animate() override;
    void Draw(CSurface& target) override;
    void Move() override;
    bool IsBurning() const override { return outTimer_ == 0; }

    int GetPhase() const { return phase_; }
    int GetFrame() const { return frame_; }
    int GetOutTimer() const { return outTimer_; }

private:
    int TargetFrame() const;
    bool IsPutOutBy(int type) const;

    int phase_;
    int frame_;
    int outTimer_ = 0;
};
