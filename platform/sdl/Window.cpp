#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> g_fullScreen = false;
constexpr const char* kWindowDataName = "CWindow";

} // namespace

void SetGlobalFullScreen(bool fullScreen)
{
    g_fullScreen = fullScreen;
}

bool IsGlobalFullScreen()
{
    return g_fullScreen;
}

CWindow::CWindow() = default;

CWindow::~CWindow()
{
    RemoveHook(this);
    Destroy();
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int CWindow::Create(const CWindowSettings& settings)
{
    fullScreen_ = IsGlobalFullScreen();
    settings_ = settings;
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return 1;
        videoStarted_ = true;
    }
    // Leaving the game with Alt+Tab must not minimise a full-screen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (settings.style & CWindowSettings::kThickFrame)
        flags |= SDL_WINDOW_RESIZABLE;
    if (fullScreen_)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!window_)
        return 1;
    SDL_SetWindowData(window_, kWindowDataName, this);
    // No text entry in the game window: keys must reach the game, not an input method.
    SDL_StopTextInput();

    if (settings.width != 0 && settings.height != 0) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        active_ = true;
    }
    AddHook(this);
    return 0;
}

void CWindow::SetClientSize(int width, int height)
{
    if (width == settings_.width && height == settings_.height)
        return;
    settings_.width = width;
    settings_.height = height;
    sizeChanged_ = true;
}

int CWindow::ChangeScreen()
{
    const bool wanted = IsGlobalFullScreen();
    if (wanted == fullScreen_ && !sizeChanged_)
        return 0;
    if (!window_)
        return 1;
    if (wanted) {
        CoverDisplay();
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            return 1;
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) != 0)
            return 1;
        SDL_SetWindowSize(window_, std::max(settings_.width, 1), std::max(settings_.height, 1));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowWindow(window_);
    fullScreen_ = wanted;
    sizeChanged_ = false;
    return 0;
}

void CWindow::CoverDisplay()
{
    // Full screen is the window manager's job; without one the window must
    // already cover the display, or only its old area would be shown.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0)
        return;
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void CWindow::Raise()
{
    if (!window_)
        return;
    SDL_ShowWindow(window_);
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

CWindow* CWindow::FromId(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window ? static_cast<CWindow*>(SDL_GetWindowData(window, kWindowDataName)) : nullptr;
}

void CWindow::AddHook(CWindowHook* hook)
{
    std::lock_guard guard(hookLock_);
    hooks_.push_back(hook);
}

void CWindow::RemoveHook(CWindowHook* hook)
{
    std::lock_guard guard(hookLock_);
    std::erase(hooks_, hook);
}

int32_t CWindow::Dispatch(const WindowEvent& event)
{
    {
        std::lock_guard guard(hookLock_);
        // By index: a hook may remove itself while the chain runs.
        for (size_t i = 0; i < hooks_.size(); ++i) {
            if (const int32_t result = hooks_[i]->WndProc(*this, event))
                return result;
        }
    }
    if (event.type == WindowEventType::Close)
        Destroy();
    return 0;
}

int32_t CWindow::WndProc(CWindow&, const WindowEvent& event)
{
    switch (event.type) {
    case WindowEventType::Destroy:
        if (window_)
            SDL_HideWindow(window_);
        break;
    case WindowEventType::Minimized:
        minimized_ = true;
        break;
    case WindowEventType::Restored:
        minimized_ = false;
        break;
    case WindowEventType::FocusGained:
        active_ = true;
        minimized_ = false;
        break;
    case WindowEventType::FocusLost:
        active_ = false;
        break;
    default:
        break;
    }
    return 0;
}

void CWindow::Destroy()
{
    if (!window_)
        return;
    SDL_SetWindowData(window_, kWindowDataName, nullptr);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    active_ = false;
}
