#pragma once
#include <cstdint>

// Display name of a Windows virtual-key code, as the settings file stores
// keys: "なし" for 0, "?" for every code without a name or outside 0-255.
const char* GetVirtualKeyName(int32_t code);
