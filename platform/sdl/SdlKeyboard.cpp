/*
 * Turns SDL key events into per-virtual-key state that the game polls. OnKey ignores repeats, then
 * raises or lowers a held count for both the specific and the generic code and latches presses.
 * IsKeyDown reads and clears the latch. Because of the counts, two keys sharing a generic code
 * keep it down until both are released.
 */
#include "platform/sdl/SdlKeyboard.h"

#include <SDL_scancode.h>

#include <initializer_list>

#include "platform/PhysicalKeys.h"

// SDL numbers physical keys by their HID usage.
static_assert(SDL_NUM_SCANCODES <= kKeyUsageCount);
// These checks pin SDL's numbering to HID usages, so a scancode can go straight to
// VirtualKeysOfUsage.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_LCTRL == 224);

VirtualKeyCodes VirtualKeysOfScancode(int scancode)
{
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return {};
    return VirtualKeysOfUsage(scancode);
}

bool CSdlKeyboard::IsKeyDown(int32_t virtualKey)
{
    // Codes outside 1..255 read up; 0 stands for no key.
    if (virtualKey < 1 || virtualKey > 255)
        return false;
    const bool down = downCount_[virtualKey] > 0 || pressedSince_[virtualKey];
    // Cleared on every query, so a tap between polls reads down exactly once.
    pressedSince_[virtualKey] = false;
    return down;
}

void CSdlKeyboard::OnKey(int scancode, bool down)
{
    // A matching state means a repeat or a release of a key not down, so counts only ever move
    // once per real press and release.
    if (scancode < 0 || scancode >= kScancodeCount || scancodeDown_[scancode] == down)
        return; // out of range, or an auto-repeat
    scancodeDown_[scancode] = down;
    const VirtualKeyCodes codes = VirtualKeysOfScancode(scancode);
    // For example, with both Shift keys held the generic count is 2, and releasing one leaves the
    // code down at 1.
    for (const uint8_t code : {codes.specific, codes.generic}) {
        if (code == 0)
            continue;
        if (down) {
            ++downCount_[code];
            pressedSince_[code] = true;
        } else {
            --downCount_[code];
        }
    }
}

void CSdlKeyboard::ReleaseAll()
{
    for (int scancode = 0; scancode < kScancodeCount; ++scancode)
        OnKey(scancode, false);
}

CSdlKeyboard& SdlKeyboard()
{
    static CSdlKeyboard keyboard;
    return keyboard;
}
