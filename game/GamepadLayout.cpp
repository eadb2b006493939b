/*
 * Maps five game actions to gamepad buttons and carries that mapping to and from the settings
 * file. Each action has a slot in kAssignable, which gives its key id, its settings key and its
 * default button, and buttons_ holds the current button per slot in the same order. Read starts
 * from the defaults and takes each setting whose first word names a button or NONE, and Write
 * stores every slot back by name. Both Read and SetButton end by taking exit's button away when it
 * equals pause's, and one shared layout is reached through GetGamepadLayout.
 */
#include "game/GamepadLayout.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "game/KeyInput.h"
#include "game/Settings.h"

namespace {

constexpr const char* kButtonNames[PAD_BUTTON_COUNT] = {"A", "B", "X", "Y", "BACK",
                                                        "START", "LB", "RB", "LSTICK", "RSTICK"};
constexpr const char* kNoneName = "NONE";

// Goes through unsigned char so bytes above 127 reach toupper as valid values; button names then
// match whatever their case in the file.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The first word of a settings value.
std::string FirstWord(const std::string& value) {
    // With no separator, npos makes substr return the whole value; "b, old" gives "b".
    const size_t end = value.find_first_of(" \t,");
    return value.substr(0, end);
}

// Index into kAssignable, or -1.
int SlotOf(int keyId) {
    for (size_t slot = 0; slot < std::size(CGamepadLayout::kAssignable); ++slot) {
        if (CGamepadLayout::kAssignable[slot].keyId == keyId) return static_cast<int>(slot);
    }
    return -1;
}

} // namespace

const CGamepadLayout::Assignable CGamepadLayout::kAssignable[5] = {
    {KEY_JUMP, "PADJUMP", PAD_A},     {KEY_ATTACK, "PADATTACK", PAD_B}, {KEY_SMILE, "PADSMILE", PAD_X},
    {KEY_PAUSE, "PADPAUSE", PAD_START}, {KEY_EXIT, "PADEXIT", PAD_BACK},
};

CGamepadLayout::CGamepadLayout() {
    for (size_t slot = 0; slot < std::size(kAssignable); ++slot) buttons_[slot] = kAssignable[slot].defaultButton;
}

void CGamepadLayout::Read(const CSettings& settings) {
    *this = CGamepadLayout();
    for (size_t slot = 0; slot < std::size(kAssignable); ++slot) {
        const std::string value = settings.GetOtherLine(kAssignable[slot].settingKey);
        if (value.empty()) continue;
        const std::string name = FirstWord(value);
        const PadButton button = ParseButton(name);
        // An unknown word and NONE both parse to PAD_NONE, so the name is checked again: only NONE
        // clears the slot, and an unknown word keeps the default.
        if (button != PAD_NONE || Upper(name) == kNoneName) buttons_[slot] = button;
    }
    KeepExitApartFromPause();
}

void CGamepadLayout::Write(CSettings& settings) const {
    for (size_t slot = 0; slot < std::size(kAssignable); ++slot) {
        settings.SetOtherLine(kAssignable[slot].settingKey, ButtonName(buttons_[slot]));
    }
}

PadButton CGamepadLayout::GetButton(int keyId) const {
    const int slot = SlotOf(keyId);
    return slot < 0 ? PAD_NONE : buttons_[slot];
}

void CGamepadLayout::SetButton(int keyId, PadButton button) {
    const int slot = SlotOf(keyId);
    if (slot >= 0) buttons_[slot] = button;
    KeepExitApartFromPause();
}

// Exit needs its button held together with pause's: on one button, every
// pause would end the game, so exit then has no button.
void CGamepadLayout::KeepExitApartFromPause() {
    // Both KEY_EXIT and KEY_PAUSE have slots in kAssignable, so neither SlotOf call here returns
    // -1.
    PadButton& exit = buttons_[SlotOf(KEY_EXIT)];
    if (exit == buttons_[SlotOf(KEY_PAUSE)]) exit = PAD_NONE;
}

const char* CGamepadLayout::ButtonName(PadButton button) {
    // PAD_NONE and any other value outside the button range are written as NONE, which Read turns
    // back into PAD_NONE.
    return button >= 0 && button < PAD_BUTTON_COUNT ? kButtonNames[button] : kNoneName;
}

PadButton CGamepadLayout::ParseButton(const std::string& name) {
    const std::string upper = Upper(name);
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        if (upper == kButtonNames[button]) return static_cast<PadButton>(button);
    }
    return PAD_NONE;
}

CGamepadLayout& GetGamepadLayout() {
    static CGamepadLayout layout;
    return layout;
}
