#pragma once
#include <array>

#include "platform/PhysicalKeys.h"

struct SDL_Window;

// What the desktop offers beyond SDL: the X window system, or Windows. On
// other video drivers each call does nothing and reports false.

// Drops the "transient for" owner SDL gives a new window, which window
// managers take for a dialog's: the game window is a main window.
bool ClearTransientOwner(SDL_Window* window);

// The keyboard as the whole session sees it, whichever window has the
// focus: down[code] for each Windows virtual-key code.
bool ReadSessionKeys(SDL_Window* window, std::array<bool, 256>& down);

// The codes an X key code stands for (X11 only). Keys are told apart by their position,
// as the window's key events tell them, not by the key symbols NumLock or the
// layout give them, so every key reads the same with or without the focus.
VirtualKeyCodes VirtualKeysOfSessionKey(int x11Keycode);

// When the connection to the display breaks (the X server ends, a forwarded
// display drops), ends the program at once with a message and exit code 1.
// Xlib's own answer is exit(), which runs the destructors of objects that
// threads still playing sound and drawing are using.
void EndAtOnceWhenTheDisplayIsLost();
