#pragma once
#include <span>

struct PhysicalKey {
    int evdev;     // Linux input-event code; X11 key codes are 8 more
    int scancode;  // SDL scancode
    const char* name;
};

// Every key of a US 104-key keyboard, then the extra keys of ISO and Japanese ones.
std::span<const PhysicalKey> UsKeyboard();
