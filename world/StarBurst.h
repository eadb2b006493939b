#pragma once
#include <array>

#include "world/GameObject.h"

// A short shower of small stars left where something was destroyed: a burst
// flying out in a ring (mode 0) or a splash thrown upward (mode 1).
class CStarBurst : public CGameObject {
public:
    enum Mode : int { kBurst = 0, kSplash = 1 };
    static constexpr int kParticleCount = 12;

    struct Particle {
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float damping = 0.9f;
        int life = 0;
        int star = 0;
    };

    // (px, py) in map pixels. Any other mode makes a dead burst.
    CStarBurst(float px, float py, int mode);

    void Animate() override;
    void Draw(CSurface& target) override;

    int GetMode() const { return mode_; }
    int GetParticleCount() const { return count_; }
    const Particle& GetParticle(int i) const { return particles_[i]; }

private:
    int mode_;
    int count_ = 0;
    std::array<Particle, kParticleCount> particles_{};
};
