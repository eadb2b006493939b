#include "platform/sdl/GamepadKeyboard.h"

#include "platform/sdl/Gamepads.h"

bool CGamepadKeyboard::IsKeyDown(int32_t code) {
    // The keyboard is always asked: the query also ends its memory of a tap.
    const bool keyDown = keyboard_.IsKeyDown(code);
    for (int id = 0; id < KEY_COUNT; ++id) {
        if (keys_.GetCode(id) == code && pads_.IsHeld(id)) return true;
    }
    return keyDown;
}
