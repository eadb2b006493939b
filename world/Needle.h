#pragma once
#include "world/GameObject.h"

// A spiked ball: touching it is a miss. It crawls a floor back and forth, or
// hangs under a ceiling and drops on whatever passes below, then climbs
// back. Eel pitchers eat it.
class CNeedle : public CGameObject {
public:
    enum Mode : int { kUndecided = 0, kCrawler = 1, kDropper = 2, kGone = 3 };
    // Crawlers use kWaiting and the two walks; droppers kWaiting (at home or
    // resting after a fall), kFalling and kClimbing.
    enum Step : int { kWaiting = 1, kWalkingLeft = 2, kWalkingRight = 3, kFalling = 4, kClimbing = 5 };

    // Cell (cx, cy); kind 0 decides by its floor, 1 crawls left first, 2
    // hangs, 3 crawls right first.
    CNeedle(int cx, int cy, int kind);

    void Interact() override;
    void Draw(CSurface& target) override;
    void Move() override;

    int GetMode() const { return mode_; }
    int GetStep() const { return step_; }
    // A countdown while waiting; the fall speed while falling.
    float GetWait() const { return wait_; }
    float GetHomeY() const { return homeY_; }

private:
    void BecomeDropper();
    void Crawl();
    void Drop();
    void TriggerBy(int type, int cx, int cy);

    float homeY_ = 0.0f;
    float wait_ = 0.0f;
    int mode_ = kUndecided;
    int step_ = 0;
};
