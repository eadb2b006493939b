#pragma once
#include <cstdint>

#include "common/KeyInput.h"
#include "platform/PhysicalKeys.h"

// By SDL scancode (the key's position on a US layout).
VirtualKeyCodes VirtualKeysOfScancode(int scancode);

// The keyboard as the key input polls it, fed from the window's key events.
// A key reads down while it is held, and also once after a press that was
// released again before the query, so a quick tap between polls is seen.
class CSdlKeyboard : public IKeyboardState {
public:
    bool IsKeyDown(int32_t virtualKey) override;

    void OnKey(int scancode, bool down);
    // Lets go of every key: key releases are not reported while the window
    // has no focus, so held keys would otherwise stick.
    void ReleaseAll();

private:
    static constexpr int kScancodeCount = 512;

    bool scancodeDown_[kScancodeCount] = {};
    uint8_t downCount_[256] = {};   // physical keys held per code
    bool pressedSince_[256] = {};   // went down since the code's last query
};

// The one keyboard the event pump feeds.
CSdlKeyboard& SdlKeyboard();
