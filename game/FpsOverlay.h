#pragma once
#include "game/PresentHook.h"
#include "platform/TextFormat.h"

class CFpsTimer;

// "FPS:real/target" in the top left corner, drawn into the presented frame.
class CFpsOverlay : public CPresentHook {
public:
    explicit CFpsOverlay(const CFpsTimer& timer);
    void OnDraw(CSurface& backBuffer) override;

private:
    const CFpsTimer& timer_;
    CTextFormat format_;
};
