#pragma once
#include "world/GameObject.h"

// A banana: taken when a character's centre is in its cell. It never moves,
// so it enters the registry at construction and never re-registers.
class CBanana : public CGameObject {
public:
    CBanana(int cx, int cy);

    void UpdateCell() override {}
    void Interact() override;
    void Draw(CSurface& target) override;
};
