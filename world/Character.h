#pragma once
#include "world/GameObject.h"

// The base of the player kinds: what the world and the play scene ask of
// the player.
class CCharacter : public CGameObject {
public:
    virtual bool IsFrozen() const { return false; }
    virtual void Miss() {}
    virtual bool IsMissed() const = 0;
    // Where the camera should look, in integer map pixels. Not const: a
    // character may ease its look-ahead here.
    virtual void GetCameraTarget(int& tx, int& ty);

protected:
    // Passes a player event to the current background music player, if the
    // game has one.
    static void SendBgmEvent(int event, float value);
};
