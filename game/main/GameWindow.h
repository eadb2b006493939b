#pragma once
#include "game/GameMain.h"
#include "platform/sdl/DibDraw.h"
#include "platform/sdl/GamepadKeyboard.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/WindowKeyboard.h"

class CApplication;

// The game's window on SDL: the application's event pump and focus, the SDL
// keyboard and gamepads, and a presenter whose overlay stage runs the game's own hooks.
class CGameWindow : public IGameWindow {
public:
    // Made inside the application's main thread, once its window exists.
    explicit CGameWindow(CApplication& application);

    IKeyboardState& GetKeyboard() override;
    bool PumpMessages() override;
    bool IsActive() override;
    int SetDisplay(bool fullScreen, int width, int height, int depth) override;
    CSurface& GetBackBuffer() override;
    void Present(bool runHooks) override;
    int GetShownScale() override;
    int GetLargestScreenScale() override;
    bool ReadsKeysWhileInactive() override;
    void SetCaption(const std::string& caption) override;

private:
    // The presenter's one hook: it has the game's menus and overlays draw.
    class CGameHooks : public COverlayHook {
    public:
        void OnDraw(CSurface& frame) override;
    };

    CApplication& application_;
    CWindowKeyboard keyboard_;
    CGamepads gamepads_;
    CGamepadKeyboard padKeyboard_;
    CDIBDraw presenter_;
    CGameHooks hooks_;
};
