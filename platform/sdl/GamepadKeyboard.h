#pragma once
#include "common/KeyInput.h"

class CGamepads;

// The keyboard the game polls with the gamepads folded in: a key code reads
// as down when its key is down or when a pad holds a key id bound to that
// code, so a key id is held by its key or by its pad input alike, and what
// turns the keyboard off (an inactive window) turns the pads off too.
class CGamepadKeyboard : public IKeyboardState {
public:
    CGamepadKeyboard(IKeyboardState& keyboard, const CGamepads& pads, const CKeyInput& keys)
        : keyboard_(keyboard), pads_(pads), keys_(keys) {}

    bool IsKeyDown(int32_t code) override;

private:
    IKeyboardState& keyboard_;
    const CGamepads& pads_;
    const CKeyInput& keys_;
};
