#include "game/KeyInput.h"

#include "game/KeyNames.h"

const int32_t CKeyInput::kDefaultCodes[KEY_COUNT] = {27, 13, 38, 37, 39, 40, 90, 88, 0, 70, 49, 50, 51, 67, 0};

void CKeyInput::SetKeys(const int32_t (&codes)[KEY_COUNT]) {
    for (int id = 0; id < KEY_COUNT; ++id) {
        keys_[id].code = codes[id] != 0 ? codes[id] : kDefaultCodes[id];
    }
}

// Code 0 is no key, and the settings file may hold any number: only real
// virtual-key codes reach the keyboard.
bool CKeyInput::IsDown(int32_t code) const {
    return keyboard_ != nullptr && code > 0 && code < 256 && keyboard_->IsKeyDown(code);
}

void CKeyInput::Poll() {
    for (Key& key : keys_) {
        const bool down = IsDown(key.code);
        key.pressed = !key.held && down;
        key.released = key.held && !down;
        key.held = down;
    }
}

const char* CKeyInput::GetKeyName(int id) const { return GetVirtualKeyName(GetCode(id)); }

CKeyInput& GetKeyInput() {
    static CKeyInput keyInput;
    return keyInput;
}
