#include "common/KeyInput.h"

#include "common/KeyNames.h"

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
    // A query clears the keyboard's "pressed since the last query" memory,
    // so a code bound to several ids is asked once and the answer shared:
    // a quick tap then fires every id bound to it.
    bool down[KEY_COUNT];
    for (int id = 0; id < KEY_COUNT; ++id) {
        int first = 0;
        while (keys_[first].code != keys_[id].code) {
            ++first;
        }
        down[id] = first < id ? down[first] : IsDown(keys_[id].code);
    }
    for (int id = 0; id < KEY_COUNT; ++id) {
        Key& key = keys_[id];
        key.pressed = !key.held && down[id];
        key.released = key.held && !down[id];
        key.held = down[id];
    }
}

const char* CKeyInput::GetKeyName(int id) const { return GetVirtualKeyName(GetCode(id)); }

CKeyInput& GetKeyInput() {
    static CKeyInput keyInput;
    return keyInput;
}
