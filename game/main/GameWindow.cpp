#include "game/main/GameWindow.h"

#include "game/PresentHook.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/SdlKeyboard.h"

CGameWindow::CGameWindow(CApplication& application) : application_(application) {}

IKeyboardState& CGameWindow::GetKeyboard() { return SdlKeyboard(); }

bool CGameWindow::PumpMessages() { return application_.PumpMessages(); }

bool CGameWindow::IsActive() { return application_.GetWindow().IsActive(); }

int CGameWindow::SetDisplay(bool fullScreen, int width, int height, int depth) {
    return presenter_.SetDisplay(fullScreen, width, height, depth);
}

CSurface& CGameWindow::GetBackBuffer() { return presenter_.GetBackBuffer(); }

void CGameWindow::Present(bool runHooks) { presenter_.Present(nullptr, runHooks); }

void CGameWindow::CGameHooks::OnDraw(CSurface& frame) { CPresentHook::RunAll(frame); }
