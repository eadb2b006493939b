#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/WindowEvent.h"

struct SDL_Window;

// What CWindow::Create is given; the application's OnPreCreate fills it in.
struct CWindowSettings {
    static constexpr uint32_t kThickFrame = 0x00040000; // style bit: resizable frame

    std::string caption;
    std::string className;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t style = 0x10CA0000;
};

// Written by the display-mode code before it calls ChangeScreen.
void SetGlobalFullScreen(bool fullScreen);
bool IsGlobalFullScreen();

// What asks the system for full screen (SDL_SetWindowFullscreen unless
// replaced, as a test does to have it refused); null restores it.
using FullScreenSwitch = int (*)(SDL_Window* window, uint32_t flags);
void SetFullScreenSwitch(FullScreenSwitch change);

// How many whole times a picture of the size fits the largest attached
// screen; 0 when no screen is known.
int LargestScreenScale(int width, int height);

class CSurface;

// The top-level window. It is the first hook of its own hook chain; the
// chain is the window procedure: every event goes through it in order.
class CWindow : public CWindowHook {
public:
    CWindow();
    ~CWindow() override;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // 0 on success, 1 when the window cannot be created. A width or height
    // of 0 leaves the window hidden.
    int Create(const CWindowSettings& settings);
    // Takes effect at the next ChangeScreen.
    void SetClientSize(int width, int height);
    // Applies the global full-screen flag and the client size; does nothing
    // when neither changed. 1 when the system refuses the switch.
    int ChangeScreen();
    // Shows the window normally and brings it to the front.
    void Raise();
    // The text of the window's title bar (UTF-8).
    void SetCaption(const std::string& caption);
    // The picture the desktop shows for the window; its colour key becomes
    // transparent. 1 when there is no window or picture.
    int SetIcon(const CSurface& picture);

    SDL_Window* GetHWnd() const { return window_; }
    bool IsMinimized() const { return minimized_; }
    // Has the keyboard focus (the foreground window).
    bool IsActive() const { return active_; }
    bool IsFullScreen() const { return fullScreen_; }
    const CWindowSettings& Settings() const { return settings_; }
    // The window that SDL knows by this id, when it is one of ours.
    static CWindow* FromId(uint32_t windowId);

    void AddHook(CWindowHook* hook);
    void RemoveHook(CWindowHook* hook);
    // Runs the hook chain; without a handling hook the default applies
    // (a close request destroys the window).
    int32_t Dispatch(const WindowEvent& event);

    int32_t WndProc(CWindow& window, const WindowEvent& event) override;

private:
    bool EnterFullScreen();
    void CoverDisplay();
    void Destroy();

    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    bool fullScreen_ = false;
    CWindowSettings settings_;
    bool sizeChanged_ = false;
    bool minimized_ = false;
    bool active_ = false;
    std::recursive_mutex hookLock_; // hooks may dispatch to their own window
    std::vector<CWindowHook*> hooks_;
};
