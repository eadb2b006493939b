#pragma once
#include "world/Contacts.h"
#include "world/GameObject.h"

// A carnivorous plant. A seed drifts down with the wind and roots where it
// lands; the head then stands one cell above the root per level of size and
// sways in the wind. It eats gear springs and needles under its head (a
// level each), merges with seeds falling on it and opens its mouth for a
// character on its head. Ice breath on the stem freezes it; thawed, it
// falls again as a seed and regrows after a wait. x, y is the head, or the
// seed.
class CEelPitcher : public CGameObject, public IPlatform {
public:
    enum State : int { kSeed = 0, kRooted = 1, kGrown = 2, kFrozen = 3, kGone = 4 };
    enum Facing : int { kLeft = 1, kRight = 2 };

    CEelPitcher(int cx, int cy);

    void Interact() override;
    void Draw(CSurface& target) override;
    void Move() override;

    // Characters stand on the head only while it is grown or frozen.
    bool IsSolid() const override { return state_ == kGrown || state_ == kFrozen; }
    bool IsFrozen() const { return state_ == kFrozen; }
    // Frozen for 80 frames, then it breaks back into a seed.
    void Freeze();

    int GetState() const { return state_; }
    int GetSize() const { return size_; }
    int GetTimer() const { return timer_; }
    int GetFacing() const { return facing_; }
    float GetVx() const { return vx_; }
    float GetVy() const { return vy_; }
    float GetRootX() const { return rootX_; }
    float GetRootY() const { return rootY_; }
    bool IsMouthOpen() const { return mouthOpen_ != 0; }

private:
    void TakeRoot();
    void WallCheck();
    void MoveSeed(float wind);
    void Sway(float wind);
    void Thaw();
    void MeetPlant(const CEelPitcher& other);
    void Contact(const CGameObject& other);
    bool WhollyOffTarget(const CSurface& target) const;
    void DrawPlant(CSurface& target);
    void DrawStem(CSurface& target, int u, int c, int h);

    int facing_ = kLeft;
    int size_ = 1;
    int timer_ = 0;
    int state_ = kSeed;
    float vx_ = 0.0f;
    float vy_ = 0.0f;
    float rootX_ = 0.0f;
    float rootY_ = 0.0f;
    uint8_t mouthOpen_ = 0;
};
