#include "platform/sdl/SdlKeyboard.h"

#include <SDL_scancode.h>

#include <array>

namespace {

static_assert(SDL_NUM_SCANCODES <= 512);

constexpr uint8_t kShift = 16, kControl = 17, kAlt = 18;

constexpr std::array<VirtualKeyCodes, SDL_NUM_SCANCODES> BuildTable()
{
    std::array<VirtualKeyCodes, SDL_NUM_SCANCODES> table{};
    auto set = [&table](SDL_Scancode scancode, int code, uint8_t generic = 0) {
        table[scancode] = {static_cast<uint8_t>(code), generic};
    };
    for (int i = 0; i < 26; ++i)
        set(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), 'A' + i);
    for (int i = 0; i < 9; ++i)
        set(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), '1' + i);
    set(SDL_SCANCODE_0, '0');
    for (int i = 0; i < 12; ++i) {
        set(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), 112 + i);
        set(static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + i), 124 + i);
    }
    for (int i = 0; i < 9; ++i)
        set(static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i), 97 + i);
    set(SDL_SCANCODE_KP_0, 96);

    set(SDL_SCANCODE_BACKSPACE, 8);
    set(SDL_SCANCODE_TAB, 9);
    set(SDL_SCANCODE_CLEAR, 12);
    set(SDL_SCANCODE_KP_CLEAR, 12);
    set(SDL_SCANCODE_RETURN, 13);
    set(SDL_SCANCODE_RETURN2, 13);
    set(SDL_SCANCODE_KP_ENTER, 13);
    set(SDL_SCANCODE_PAUSE, 19);
    set(SDL_SCANCODE_CAPSLOCK, 20);
    set(SDL_SCANCODE_ESCAPE, 27);
    set(SDL_SCANCODE_SPACE, 32);
    set(SDL_SCANCODE_PAGEUP, 33);
    set(SDL_SCANCODE_PAGEDOWN, 34);
    set(SDL_SCANCODE_END, 35);
    set(SDL_SCANCODE_HOME, 36);
    set(SDL_SCANCODE_LEFT, 37);
    set(SDL_SCANCODE_UP, 38);
    set(SDL_SCANCODE_RIGHT, 39);
    set(SDL_SCANCODE_DOWN, 40);
    set(SDL_SCANCODE_SELECT, 41);
    set(SDL_SCANCODE_EXECUTE, 43);
    set(SDL_SCANCODE_PRINTSCREEN, 44);
    set(SDL_SCANCODE_INSERT, 45);
    set(SDL_SCANCODE_DELETE, 46);
    set(SDL_SCANCODE_HELP, 47);
    set(SDL_SCANCODE_LGUI, 91);
    set(SDL_SCANCODE_RGUI, 92);
    set(SDL_SCANCODE_APPLICATION, 93);
    set(SDL_SCANCODE_MENU, 93);
    set(SDL_SCANCODE_KP_MULTIPLY, 106);
    set(SDL_SCANCODE_KP_PLUS, 107);
    set(SDL_SCANCODE_KP_COMMA, 108);
    set(SDL_SCANCODE_KP_MINUS, 109);
    set(SDL_SCANCODE_KP_PERIOD, 110);
    set(SDL_SCANCODE_KP_DECIMAL, 110);
    set(SDL_SCANCODE_KP_DIVIDE, 111);
    set(SDL_SCANCODE_NUMLOCKCLEAR, 144);
    set(SDL_SCANCODE_SCROLLLOCK, 145);

    set(SDL_SCANCODE_LSHIFT, 160, kShift);
    set(SDL_SCANCODE_RSHIFT, 161, kShift);
    set(SDL_SCANCODE_LCTRL, 162, kControl);
    set(SDL_SCANCODE_RCTRL, 163, kControl);
    set(SDL_SCANCODE_LALT, 164, kAlt);
    set(SDL_SCANCODE_RALT, 165, kAlt);

    // Punctuation: the codes Windows gives these positions on a US layout;
    // the extra keys of a Japanese keyboard as Windows names them there.
    set(SDL_SCANCODE_SEMICOLON, 0xBA);
    set(SDL_SCANCODE_EQUALS, 0xBB);
    set(SDL_SCANCODE_COMMA, 0xBC);
    set(SDL_SCANCODE_MINUS, 0xBD);
    set(SDL_SCANCODE_PERIOD, 0xBE);
    set(SDL_SCANCODE_SLASH, 0xBF);
    set(SDL_SCANCODE_GRAVE, 0xC0);
    set(SDL_SCANCODE_LEFTBRACKET, 0xDB);
    set(SDL_SCANCODE_BACKSLASH, 0xDC);
    set(SDL_SCANCODE_NONUSHASH, 0xDC);
    set(SDL_SCANCODE_RIGHTBRACKET, 0xDD);
    set(SDL_SCANCODE_APOSTROPHE, 0xDE);
    set(SDL_SCANCODE_NONUSBACKSLASH, 0xE2);
    set(SDL_SCANCODE_INTERNATIONAL1, 0xE2); // ろ
    set(SDL_SCANCODE_INTERNATIONAL3, 0xDC); // ￥
    set(SDL_SCANCODE_INTERNATIONAL4, 0x1C); // 変換
    set(SDL_SCANCODE_INTERNATIONAL5, 0x1D); // 無変換
    return table;
}

constexpr std::array<VirtualKeyCodes, SDL_NUM_SCANCODES> kTable = BuildTable();

} // namespace

VirtualKeyCodes VirtualKeysOfScancode(int scancode)
{
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return {};
    return kTable[scancode];
}

bool CSdlKeyboard::IsKeyDown(int32_t virtualKey)
{
    if (virtualKey < 1 || virtualKey > 255)
        return false;
    const bool down = downCount_[virtualKey] > 0 || pressedSince_[virtualKey];
    pressedSince_[virtualKey] = false;
    return down;
}

void CSdlKeyboard::OnKey(int scancode, bool down)
{
    if (scancode < 0 || scancode >= kScancodeCount || scancodeDown_[scancode] == down)
        return; // out of range, or an auto-repeat
    scancodeDown_[scancode] = down;
    const VirtualKeyCodes codes = VirtualKeysOfScancode(scancode);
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
