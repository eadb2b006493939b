#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/Surface.h"
#include "platform/sdl/DesktopSession.h"

namespace {

std::atomic<bool> g_fullScreen = false;
std::atomic<FullScreenSwitch> g_fullScreenSwitch = nullptr;
constexpr const char* kWindowDataName = "CWindow";

int SwitchFullScreen(SDL_Window* window, uint32_t flags)
{
    const FullScreenSwitch change = g_fullScreenSwitch;
    return change ? change(window, flags) : SDL_SetWindowFullscreen(window, flags);
}

} // namespace

void SetGlobalFullScreen(bool fullScreen)
{
    g_fullScreen = fullScreen;
}

bool IsGlobalFullScreen()
{
    return g_fullScreen;
}

void SetFullScreenSwitch(FullScreenSwitch change)
{
    g_fullScreenSwitch = change;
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
        EndAtOnceWhenTheDisplayIsLost();
    }
    // Leaving the game with Alt+Tab must not minimise a full-screen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (settings.style & CWindowSettings::kThickFrame)
        flags |= SDL_WINDOW_RESIZABLE;
    if (fullScreen_)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // OpenGL-ready from the start where OpenGL is there: the accelerated
    // renderer would otherwise recreate the window, and on X11 the new one is
    // mapped again with the owner hint SDL gives it.
    const auto create = [&settings](Uint32 windowFlags) {
        return SDL_CreateWindow(settings.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(settings.width, 1), std::max(settings.height, 1), windowFlags);
    };
    window_ = create(flags | SDL_WINDOW_OPENGL);
    if (!window_)
        window_ = create(flags);
    if (!window_)
        return 1;
    SDL_SetWindowData(window_, kWindowDataName, this);
    // A main window, not a dialog of the desktop.
    ClearTransientOwner(window_);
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
        if (!EnterFullScreen())
            return 1;
    } else {
        if (SwitchFullScreen(window_, 0) != 0)
            return 1;
        SDL_SetWindowSize(window_, std::max(settings_.width, 1), std::max(settings_.height, 1));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // SDL marks a window transient for the root again whenever it sets its
    // border where no window manager answers for borders.
    ClearTransientOwner(window_);
    SDL_ShowWindow(window_);
    fullScreen_ = wanted;
    sizeChanged_ = false;
    return 0;
}

bool CWindow::EnterFullScreen()
{
    SDL_Rect old;
    SDL_GetWindowPosition(window_, &old.x, &old.y);
    SDL_GetWindowSize(window_, &old.w, &old.h);
    CoverDisplay();
    if (SwitchFullScreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        return true;
    // Refused: the window goes back to what it was, so that a windowed
    // fall-back finds it at its own size.
    SDL_SetWindowSize(window_, old.w, old.h);
    SDL_SetWindowPosition(window_, old.x, old.y);
    return false;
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

void CWindow::SetCaption(const std::string& caption)
{
    settings_.caption = caption;
    if (window_)
        SDL_SetWindowTitle(window_, caption.c_str());
}

void CWindow::Raise()
{
    if (!window_)
        return;
    SDL_ShowWindow(window_);
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

int CWindow::SetIcon(const CSurface& picture)
{
    int width = 0, height = 0;
    picture.GetSize(&width, &height);
    if (!window_ || !picture.Pixels() || width < 1 || height < 1)
        return 1;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const uint32_t key = picture.ColorKey() & 0xFFFFFF;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = row[x] & 0xFFFFFF;
            pixels[static_cast<size_t>(y) * width + x] = rgb == key ? 0 : rgb | 0xFF000000;
        }
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return 1;
    SDL_SetWindowIcon(window_, icon); // SDL keeps its own copy
    SDL_FreeSurface(icon);
    return 0;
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

int LargestScreenScale(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    int scale = 0;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0)
            scale = std::max(scale, std::min(bounds.w / width, bounds.h / height));
    }
    return scale;
}
