/*
 * Connects the game's window interface to the SDL application. Events and focus come from the
 * application, key state from the window keyboard merged with the gamepads, and drawing goes
 * through the presenter. PumpMessages updates the gamepads after each event pump, so the merged
 * keyboard reads their state for the same frame.
 */
#include "game/main/GameWindow.h"

#include "common/GamepadLayout.h"
#include "game/PresentHook.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/Window.h"

namespace {

constexpr const char* kIconFile = "resource/icon.gif";

} // namespace

// padKeyboard_ takes keyboard_ and gamepads_, which are declared before it and so are built first.
CGameWindow::CGameWindow(CApplication& application)
    : application_(application), keyboard_(application.GetWindow()),
      gamepads_(GetGamepadLayout()), padKeyboard_(keyboard_, gamepads_, GetKeyInput()) {
    // A zoomed back buffer is the game's picture enlarged: a window the
    // player resizes shows whole multiples of the game's own size.
    presenter_.SetPictureUnit(CGameMain::kWidth, CGameMain::kHeight);
    CSurface icon;
    // The icon is set only when it loads with result 0; otherwise the window keeps its default
    // icon and no error is raised.
    if (icon.Load(kIconFile) == 0) {
        application_.GetWindow().SetIcon(icon);
    }
}

IKeyboardState& CGameWindow::GetKeyboard() { return padKeyboard_; }

bool CGameWindow::PumpMessages() {
    const bool alive = application_.PumpMessages();
    gamepads_.Update();
    return alive;
}

bool CGameWindow::IsActive() { return application_.GetWindow().IsActive(); }

int CGameWindow::SetDisplay(bool fullScreen, int width, int height, int depth) {
    return presenter_.SetDisplay(fullScreen, width, height, depth);
}

CSurface& CGameWindow::GetBackBuffer() { return presenter_.GetBackBuffer(); }

void CGameWindow::Present(bool runHooks) { presenter_.Present(nullptr, runHooks); }

bool CGameWindow::ReadsKeysWhileInactive() { return keyboard_.ReadsWhileInactive(); }

void CGameWindow::SetCaption(const std::string& caption) { application_.GetWindow().SetCaption(caption); }

// Returns 0 in full screen, otherwise the scale at which the presenter currently shows the
// picture.
int CGameWindow::GetShownScale() { return presenter_.IsFullScreen() ? 0 : presenter_.GetPictureRect().scale; }

int CGameWindow::GetLargestScreenScale() { return LargestScreenScale(CGameMain::kWidth, CGameMain::kHeight); }

void CGameWindow::CGameHooks::OnDraw(CSurface& frame) { CPresentHook::RunAll(frame); }
