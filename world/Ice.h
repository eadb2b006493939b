#pragma once
#include "world/IceFireObject.h"

// An ice zone: it never moves and only shimmers; characters near it take
// its cold themselves.
class CIce : public CIceFireObject {
public:
    CIce(int cx, int cy);

    void Animate() override;
    void Draw(CSurface& target) override;

    int GetPhase() const { return phase_; }
    int GetFrame() const { return frame_; }

private:
    int TargetFrame() const;

    int phase_;
    int frame_;
};
