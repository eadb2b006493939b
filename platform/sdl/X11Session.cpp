/*
 * Reads which keys are held anywhere in the X11 session, and removes a window's transient-owner
 * property, through the X display and window that SDL reports for an SDL window. Each pressed X
 * keycode goes to its unshifted keysym, then to an SDL scancode, then to the virtual key codes
 * that index the 256-entry array. Where SDL was built without the X11 driver, or the window is not
 * on X11, both functions return false.
 */
#include "platform/sdl/X11Session.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#endif

#include "platform/sdl/SdlKeyboard.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

struct X11Window {
    Display* display;
    Window window;
};

bool FindX11Window(SDL_Window* window, X11Window& found)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fills the structure only after its version field is set; false comes
    // back for a null window, a failed query, another subsystem such as Wayland, or a null
    // display.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    found = {info.info.x11.display, info.info.x11.window};
    return found.display != nullptr;
}

struct KeysymScancode {
    KeySym keysym;
    SDL_Scancode scancode;
};

// The keys without a character of their own; the others are found by the
// character they type.
constexpr KeysymScancode kSpecialKeys[] = {
    {XK_Return, SDL_SCANCODE_RETURN},     {XK_KP_Enter, SDL_SCANCODE_KP_ENTER},
    {XK_Escape, SDL_SCANCODE_ESCAPE},     {XK_BackSpace, SDL_SCANCODE_BACKSPACE},
    {XK_Tab, SDL_SCANCODE_TAB},           {XK_Left, SDL_SCANCODE_LEFT},
    {XK_Right, SDL_SCANCODE_RIGHT},       {XK_Up, SDL_SCANCODE_UP},
    {XK_Down, SDL_SCANCODE_DOWN},         {XK_Shift_L, SDL_SCANCODE_LSHIFT},
    {XK_Shift_R, SDL_SCANCODE_RSHIFT},    {XK_Control_L, SDL_SCANCODE_LCTRL},
    {XK_Control_R, SDL_SCANCODE_RCTRL},   {XK_Alt_L, SDL_SCANCODE_LALT},
    {XK_Alt_R, SDL_SCANCODE_RALT},        {XK_Home, SDL_SCANCODE_HOME},
    {XK_End, SDL_SCANCODE_END},           {XK_Prior, SDL_SCANCODE_PAGEUP},
    {XK_Next, SDL_SCANCODE_PAGEDOWN},     {XK_Insert, SDL_SCANCODE_INSERT},
    {XK_Delete, SDL_SCANCODE_DELETE},     {XK_Pause, SDL_SCANCODE_PAUSE},
    {XK_Print, SDL_SCANCODE_PRINTSCREEN}, {XK_Caps_Lock, SDL_SCANCODE_CAPSLOCK},
    {XK_KP_0, SDL_SCANCODE_KP_0},         {XK_KP_Insert, SDL_SCANCODE_KP_0},
    {XK_KP_Add, SDL_SCANCODE_KP_PLUS},    {XK_KP_Subtract, SDL_SCANCODE_KP_MINUS},
    {XK_KP_Multiply, SDL_SCANCODE_KP_MULTIPLY}, {XK_KP_Divide, SDL_SCANCODE_KP_DIVIDE},
};

SDL_Scancode ScancodeOfKeysym(KeySym keysym)
{
    // SDL keycodes for letters are lower case, so an upper-case keysym is shifted down first: 'A'
    // (0x41) becomes 'a' (0x61).
    if (keysym >= 0x20 && keysym <= 0x7E)
        return SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(keysym >= 'A' && keysym <= 'Z' ? keysym + 32 : keysym));
    // F1 to F12 and keypad 1 to 9 run in order in both sets, so the offset carries over: XK_F3
    // gives SDL_SCANCODE_F1 + 2, which is F3.
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (keysym - XK_F1));
    if (keysym >= XK_KP_1 && keysym <= XK_KP_9)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (keysym - XK_KP_1));
    for (const KeysymScancode& key : kSpecialKeys)
        if (key.keysym == keysym)
            return key.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

} // namespace

bool ClearTransientOwner(SDL_Window* window)
{
    X11Window x11;
    if (!FindX11Window(window, x11))
        return false;
    // XFlush sends the request at once, since no reply is awaited that would send it.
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
    // The keymap holds one bit per keycode 0–255: keycode 38 is bit 6 of byte 4.
    XQueryKeymap(x11.display, keymap);
    down.fill(false);
    for (int keycode = 8; keycode < 256; ++keycode) {
        if (!(keymap[keycode / 8] & (1 << (keycode % 8))))
            continue;
        // Group 0, level 0 asks for the key's unshifted symbol, so a held Shift does not change
        // which key is reported.
        const KeySym keysym = XkbKeycodeToKeysym(x11.display, static_cast<KeyCode>(keycode), 0, 0);
        const VirtualKeyCodes codes = VirtualKeysOfScancode(ScancodeOfKeysym(keysym));
        // Several keycodes can share a virtual code, so an earlier true is kept; a code of 0
        // leaves entry 0 false.
        down[codes.specific] = down[codes.specific] || codes.specific != 0;
        down[codes.generic] = down[codes.generic] || codes.generic != 0;
    }
    return true;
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

#endif
