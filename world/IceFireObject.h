#pragma once
#include "world/GameObject.h"

// The base of ice, fires and ice breath: they draw from the ice-and-fire
// sheet. Ice always cools; a fire heats only while it burns.
class CIceFireObject : public CGameObject {
public:
    CIceFireObject();
    virtual bool IsBurning() const { return false; }
};
