#pragma once
#include <cstdint>

// Physical keys are numbered by their USB HID usage on the keyboard page
// (the numbering SDL's scancodes use); the settings file stores the Windows
// virtual-key code a key stands for on a US layout. The game and the
// configuration tool both translate through these tables, so a key chosen in
// the tool is the key the game reacts to.

constexpr int kKeyUsageCount = 512;

// The codes a physical key stands for: its own code and the side-less code of
// a left/right pair (Shift, Control, Alt), 0 for none.
struct VirtualKeyCodes {
    uint8_t specific = 0;
    uint8_t generic = 0;
};

// By HID usage; 0/0 outside 0-511 and for keys without a code.
VirtualKeyCodes VirtualKeysOfUsage(int usage);

// Whether some key of the table gives the code (its own or its side-less
// one). Only these are read from the system's key state, so a code no key
// gives (a mouse button's, say) never reads down on one system and not on
// another.
bool IsAssignableVirtualKey(int code);

// The HID usage of a Linux input-event key code (an X11 key code is that code
// plus 8), 0 for keys without one.
int UsageOfEvdevCode(int evdevCode);
int UsageOfX11Keycode(int x11Keycode);
