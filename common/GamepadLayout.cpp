/*
 * Maps each assignable game action to a pad button, reads and writes that map as settings lines
 * named by kAssignable's keys, and turns it into Japanese lines for the player. A layout starts
 * from each slot's default. Read goes back to the defaults before parsing, so a slot whose line is
 * missing or names no button keeps its default. Read and SetButton both finish with
 * KeepExitApartFromPause, so after either call exit is not on pause's button. GetGamepadLayout
 * holds the single layout the program shares.
 */
#include "common/GamepadLayout.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "common/KeyInput.h"
#include "common/Settings.h"

namespace {

// Indexed by PadButton value, so the order must follow the enum. ButtonName and ParseButton both
// use this table, which is why every name Write stores can be read back.
constexpr const char* kButtonNames[PAD_BUTTON_COUNT] = {"A", "B", "X", "Y", "BACK",
                                                        "START", "LB", "RB", "LSTICK", "RSTICK"};
constexpr const char* kNoneName = "NONE";

std::string Upper(std::string text) {
    // Each byte goes through unsigned char because std::toupper takes only values representable as
    // unsigned char or EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The first word of a settings value.
std::string FirstWord(const std::string& value) {
    // With no separator, find_first_of gives npos and substr keeps the whole value. "A, extra"
    // gives "A".
    const size_t end = value.find_first_of(" \t,");
    return value.substr(0, end);
}

// Index into kAssignable, or -1.
int SlotOf(int keyId) {
    // A linear search over the five slots. Any id not in kAssignable, such as a direction, gives
    // -1.
    for (size_t slot = 0; slot < std::size(CGamepadLayout::kAssignable); ++slot) {
        if (CGamepadLayout::kAssignable[slot].keyId == keyId) return static_cast<int>(slot);
    }
    return -1;
}

// "A:ジャンプ", or empty when the pad does not give the action.
std::string PadAction(const CGamepadLayout& layout, int keyId, const char* action) {
    const PadButton button = layout.GetButton(keyId);
    // Actions with no button, and ids outside the table, are left out of the description.
    if (button == PAD_NONE) return {};
    std::string text = CGamepadLayout::ButtonName(button);
    // Exit is its button held together with pause's.
    if (keyId == KEY_EXIT) text += std::string("+") + CGamepadLayout::ButtonName(layout.GetButton(KEY_PAUSE));
    // Exit comes out as, for example, "BACK+START:強制終了".
    return text + ":" + action;
}

std::string JoinedActions(std::initializer_list<std::string> actions) {
    std::string line;
    for (const std::string& action : actions) {
        if (action.empty()) continue;
        // Entries are joined by a full-width space. Empty entries were skipped just above, so no
        // separator is ever doubled or left at the ends.
        if (!line.empty()) line += "　";
        line += action;
    }
    return line;
}

} // namespace

std::vector<std::string> DescribeGamepadLayout(const CGamepadLayout& layout, bool smile) {
    // The movement line always comes first. The button line and the system line follow only when
    // they hold text, so the result has one to three lines.
    std::vector<std::string> lines{"パッド：十字キー・左スティックで移動"};
    const std::string buttons = JoinedActions({PadAction(layout, KEY_JUMP, "ジャンプ"),
                                               PadAction(layout, KEY_ATTACK, "攻撃"),
                                               smile ? PadAction(layout, KEY_SMILE, "にっこり") : std::string()});
    const std::string system =
        JoinedActions({PadAction(layout, KEY_PAUSE, "ポーズ・スタート"), PadAction(layout, KEY_EXIT, "強制終了")});
    for (const std::string& line : {buttons, system}) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Slot order: jump, attack, smile, pause, exit. The exit slot's default (BACK) differs from
// pause's (START).
const CGamepadLayout::Assignable CGamepadLayout::kAssignable[5] = {
    {KEY_JUMP, "PADJUMP", PAD_A},     {KEY_ATTACK, "PADATTACK", PAD_B}, {KEY_SMILE, "PADSMILE", PAD_X},
    {KEY_PAUSE, "PADPAUSE", PAD_START}, {KEY_EXIT, "PADEXIT", PAD_BACK},
};

CGamepadLayout::CGamepadLayout() {
    for (size_t slot = 0; slot < std::size(kAssignable); ++slot) buttons_[slot] = kAssignable[slot].defaultButton;
}

void CGamepadLayout::Read(const CSettings& settings) {
    // Delegates to the key-based overload, asking the settings for one line per setting key.
    Read([&](const std::string& key) { return settings.GetOtherLine(key); });
}

// Resetting to the defaults first means buttons set earlier through SetButton do not survive a
// Read.
void CGamepadLayout::Read(const std::function<std::string(const std::string& key)>& valueOf) {
    *this = CGamepadLayout();
    for (size_t slot = 0; slot < std::size(kAssignable); ++slot) {
        const std::string value = valueOf(kAssignable[slot].settingKey);
        if (value.empty()) continue;
        const std::string name = FirstWord(value);
        const PadButton button = ParseButton(name);
        // An unknown name keeps the default. "none", in any case, takes the action off the pad.
        // ParseButton gives PAD_NONE for both, hence the separate name check. "PADSMILE none"
        // clears smile, while "PADSMILE Z" leaves it on X.
        if (button != PAD_NONE || Upper(name) == kNoneName) buttons_[slot] = button;
    }
    // Runs after every slot has been read, so exit is compared with the pause button that was
    // finally read.
    KeepExitApartFromPause();
}

void CGamepadLayout::Write(CSettings& settings) const {
    for (size_t slot = 0; slot < std::size(kAssignable); ++slot) {
        // PAD_NONE is written as "NONE", which Read turns back into an empty slot instead of the
        // default.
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
    // Runs even when the id was not found. When pause is moved onto exit's button, it is exit that
    // loses its button, not pause.
    KeepExitApartFromPause();
}

// Exit needs its button held together with pause's: on one button, every
// pause would end the game, so exit then has no button.
void CGamepadLayout::KeepExitApartFromPause() {
    // Both ids are in kAssignable, so neither SlotOf call gives -1 here.
    PadButton& exit = buttons_[SlotOf(KEY_EXIT)];
    if (exit == buttons_[SlotOf(KEY_PAUSE)]) exit = PAD_NONE;
}

const char* CGamepadLayout::ButtonName(PadButton button) {
    // Anything outside the enum's button range, PAD_NONE included, reads as "NONE".
    return button >= 0 && button < PAD_BUTTON_COUNT ? kButtonNames[button] : kNoneName;
}

PadButton CGamepadLayout::ParseButton(const std::string& name) {
    const std::string upper = Upper(name);
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        // The comparison is against the upper-case table, so "lb" and "Lb" both give PAD_LB.
        if (upper == kButtonNames[button]) return static_cast<PadButton>(button);
    }
    return PAD_NONE;
}

CGamepadLayout& GetGamepadLayout() {
    // Built on the first call; every later call returns the same object.
    static CGamepadLayout layout;
    return layout;
}
