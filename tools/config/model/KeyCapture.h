#pragma once
#include <cstdint>

// The virtual-key code the tool stores for a physical key, given by its X11
// key code (what the window system reports as the key's native scan code):
// the code the game's keyboard gives for the same key, the side-less one for
// Shift, Control and Alt so that either side works. 0 for keys without one.
int32_t VirtualKeyOfX11Keycode(int x11Keycode);
// The same by HID usage, for keys known only by what they mean.
int32_t VirtualKeyOfUsage(int usage);
