/*
 * Does the X11 side of the desktop session: reading the session's held keys through the display
 * SDL reports for a window, dropping the window's transient owner, and ending the process when the
 * display connection is lost. Keycodes map to virtual key codes through their usage rather than
 * through a keysym. Without SDL's X11 driver the two reading functions return false and the
 * handler is not installed.
 */
#include "platform/sdl/DesktopSession.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>
#endif

VirtualKeyCodes VirtualKeysOfSessionKey(int x11Keycode)
{
    return VirtualKeysOfUsage(UsageOfX11Keycode(x11Keycode));
}

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

struct X11Window {
    Display* display;
    Window window;
};

bool FindX11Window(SDL_Window* window, X11Window& found)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    found = {info.info.x11.display, info.info.x11.window};
    return found.display != nullptr;
}

} // namespace

bool ClearTransientOwner(SDL_Window* window)
{
    X11Window x11;
    if (!FindX11Window(window, x11))
        return false;
    XDeleteProperty(x11.display, x11.window, XA_WM_TRANSIENT_FOR);
    XFlush(x11.display);
    return true;
}

bool ReadSessionKeys(SDL_Window* window, std::array<bool, 256>& down)
{
    X11Window x11;
    if (!FindX11Window(window, x11))
        return false;
    char keymap[32] = {};
    XQueryKeymap(x11.display, keymap);
    down.fill(false);
    for (int keycode = 8; keycode < 256; ++keycode) {
        if (!(keymap[keycode / 8] & (1 << (keycode % 8))))
            continue;
        const VirtualKeyCodes codes = VirtualKeysOfSessionKey(keycode);
        down[codes.specific] = down[codes.specific] || codes.specific != 0;
        down[codes.generic] = down[codes.generic] || codes.generic != 0;
    }
    return true;
}


namespace {

int EndOnDisplayLoss(Display*)
{
    static const char message[] = "hobunz: the connection to the display was lost\n";
    // Only write and _exit are used here: _exit ends the process at once, without exit handlers or
    // destructors, and the size leaves out the terminating null.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

} // namespace

void EndAtOnceWhenTheDisplayIsLost()
{
    // Xlib calls this handler when its connection to the display fails.
    XSetIOErrorHandler(EndOnDisplayLoss);
}

#else

bool ClearTransientOwner(SDL_Window*)
{
    return false;
}

bool ReadSessionKeys(SDL_Window*, std::array<bool, 256>&)
{
    return false;
}

void EndAtOnceWhenTheDisplayIsLost() {}

#endif
