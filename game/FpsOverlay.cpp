/*
 * Each presented frame, formats the timer's two rates and draws them at the hook's position in
 * shadowed green text.
 */
#include "game/FpsOverlay.h"

#include <algorithm>

#include "platform/FpsTimer.h"

CFpsOverlay::CFpsOverlay(const CFpsTimer& timer) : CPresentHook(kOverlay), timer_(timer) {
    format_.SetHeight(25);
    format_.SetLineStep(25);
    format_.SetColor(0x80C080);
    format_.SetShadowColor(0x408040);
}

void CFpsOverlay::OnDraw(CSurface& backBuffer) {
    const unsigned target = timer_.GetFPS();
    // Capped at the target, so 62 real frames at a target of 60 show as 60/60.
    const unsigned real = std::min<unsigned>(timer_.GetRealFPS(), target);
    format_.SetTextF("FPS:%u/%u", real, target);
    format_.Draw(backBuffer, x_, y_);
}
