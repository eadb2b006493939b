#pragma once
#include <memory>

#include "world/GameObject.h"

class CHobun;

// An impostor of the player: an outline figure whose body, a complete
// CHobun, reads the same keys as the player and so moves exactly as the
// player is steered. The body stands in the registry, takes bananas for the
// player's count and meets everything the player meets. A missed Mr Frame
// vanishes with a star burst after a while.
class CMrFrame : public CGameObject {
public:
    static constexpr int kLifetimeAfterMiss = 100;

    CMrFrame(int cx, int cy);
    ~CMrFrame() override;

    void UpdateCell() override;
    void Interact() override;
    void Animate() override;
    void Draw(CSurface& target) override;
    void Move() override;

    CHobun& Body() { return *body_; }
    const CHobun& Body() const { return *body_; }
    int GetLifetime() const { return lifetime_; }

private:
    std::unique_ptr<CHobun> body_;
    int lifetime_ = kLifetimeAfterMiss;
};
