/*
 * Turns a physical key into the stored code through its HID usage, preferring the generic code
 * over the side-specific one.
 */
#include "tools/config/model/KeyCapture.h"

#include "platform/PhysicalKeys.h"

int32_t VirtualKeyOfUsage(int usage)
{
    const VirtualKeyCodes codes = VirtualKeysOfUsage(usage);
    return codes.generic != 0 ? codes.generic : codes.specific;
}

int32_t VirtualKeyOfX11Keycode(int x11Keycode) { return VirtualKeyOfUsage(UsageOfX11Keycode(x11Keycode)); }
