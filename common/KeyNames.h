#pragma once
#include <cstdint>

// Display name of a Windows virtual-key code, as the settings file stores
// keys: "なし" for 0, a name for every code a key of the game's keyboard
// gives, "?" for the codes no key gives and outside 0-255.
const char* GetVirtualKeyName(int32_t code);
