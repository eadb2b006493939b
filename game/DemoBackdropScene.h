#pragma once
#include "game/Scene.h"

// A black screen with the demo play and the navigation bar. It reads no
// keys: only the global exit key leaves it.
class CDemoBackdropScene : public CScene {
public:
    void OnInit() override;
    void OnFrame(CSurface& target) override;
};
