#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "common/KeyNames.h"
#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowKeyboard.h"
#include "platform/sdl/DesktopSession.h"
#include "tests/platform_sdl/SdlTestSupport.h"

namespace {

TEST(ScancodeMapping, GivesTheWindowsCodeOfEachKey)
{
    struct Case {
        SDL_Scancode scancode;
        int specific;
        int generic;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 'A', 0},        {SDL_SCANCODE_Z, 'Z', 0},         {SDL_SCANCODE_X, 'X', 0},
        {SDL_SCANCODE_0, '0', 0},        {SDL_SCANCODE_1, '1', 0},         {SDL_SCANCODE_9, '9', 0},
        {SDL_SCANCODE_F1, 112, 0},       {SDL_SCANCODE_F12, 123, 0},       {SDL_SCANCODE_F13, 124, 0},
        {SDL_SCANCODE_F24, 135, 0},      {SDL_SCANCODE_RETURN, 13, 0},     {SDL_SCANCODE_KP_ENTER, 13, 0},
        {SDL_SCANCODE_ESCAPE, 27, 0},    {SDL_SCANCODE_SPACE, 32, 0},      {SDL_SCANCODE_TAB, 9, 0},
        {SDL_SCANCODE_BACKSPACE, 8, 0},  {SDL_SCANCODE_LEFT, 37, 0},       {SDL_SCANCODE_UP, 38, 0},
        {SDL_SCANCODE_RIGHT, 39, 0},     {SDL_SCANCODE_DOWN, 40, 0},       {SDL_SCANCODE_INSERT, 45, 0},
        {SDL_SCANCODE_DELETE, 46, 0},    {SDL_SCANCODE_HOME, 36, 0},       {SDL_SCANCODE_END, 35, 0},
        {SDL_SCANCODE_PAGEUP, 33, 0},    {SDL_SCANCODE_PAGEDOWN, 34, 0},   {SDL_SCANCODE_KP_0, 96, 0},
        {SDL_SCANCODE_KP_5, 101, 0},     {SDL_SCANCODE_KP_9, 105, 0},      {SDL_SCANCODE_KP_MULTIPLY, 106, 0},
        {SDL_SCANCODE_KP_PLUS, 107, 0},  {SDL_SCANCODE_KP_MINUS, 109, 0},  {SDL_SCANCODE_KP_PERIOD, 110, 0},
        {SDL_SCANCODE_KP_DIVIDE, 111, 0}, {SDL_SCANCODE_NUMLOCKCLEAR, 144, 0}, {SDL_SCANCODE_SCROLLLOCK, 145, 0},
        {SDL_SCANCODE_PAUSE, 19, 0},     {SDL_SCANCODE_CAPSLOCK, 20, 0},   {SDL_SCANCODE_LGUI, 91, 0},
        {SDL_SCANCODE_RGUI, 92, 0},      {SDL_SCANCODE_APPLICATION, 93, 0}, {SDL_SCANCODE_LSHIFT, 160, 16},
        {SDL_SCANCODE_RSHIFT, 161, 16},  {SDL_SCANCODE_LCTRL, 162, 17},    {SDL_SCANCODE_RCTRL, 163, 17},
        {SDL_SCANCODE_LALT, 164, 18},    {SDL_SCANCODE_RALT, 165, 18},     {SDL_SCANCODE_MINUS, 0xBD, 0},
        {SDL_SCANCODE_SEMICOLON, 0xBA, 0}, {SDL_SCANCODE_INTERNATIONAL3, 0xDC, 0}, {SDL_SCANCODE_MUTE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        const VirtualKeyCodes codes = VirtualKeysOfScancode(c.scancode);
        EXPECT_EQ(codes.specific, c.specific);
        EXPECT_EQ(codes.generic, c.generic);
    }
    for (const int outside : {-1, static_cast<int>(SDL_NUM_SCANCODES), 100000}) {
        EXPECT_EQ(VirtualKeysOfScancode(outside).specific, 0);
        EXPECT_EQ(VirtualKeysOfScancode(outside).generic, 0);
    }
}

TEST(ScancodeMapping, EveryNamedKeyCanBePressed)
{
    std::set<int> reachable;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        reachable.insert(VirtualKeysOfScancode(scancode).specific);
        reachable.insert(VirtualKeysOfScancode(scancode).generic);
    }
    for (int code = 1; code < 256; ++code) {
        if (std::strcmp(GetVirtualKeyName(code), "?") == 0)
            continue;
        EXPECT_TRUE(reachable.count(code)) << "no key gives code " << code << " (" << GetVirtualKeyName(code) << ")";
    }
}

// While another window has the focus the session's keys are read by X key
// code, whatever key symbols NumLock or the layout give them: every code the
// key table names and some key gives while active, some key gives while
// inactive, with the same pair of codes.
TEST(SessionKeys, EveryNamedKeyReadsWhileInactiveAsWhileActive)
{
    std::set<int> inactive;
    for (int keycode = 8; keycode < 256; ++keycode) {
        const VirtualKeyCodes codes = VirtualKeysOfSessionKey(keycode);
        const VirtualKeyCodes active = VirtualKeysOfScancode(UsageOfX11Keycode(keycode));
        EXPECT_EQ(codes.specific, active.specific) << keycode;
        EXPECT_EQ(codes.generic, active.generic) << keycode;
        inactive.insert(codes.specific);
        inactive.insert(codes.generic);
    }
    // Clear (12), Select (41) and Execute (43) have no key of their own on a
    // PC keyboard, and no X key code stands for them, with or without the
    // focus.
    const std::set<int> beyondX = {12, 41, 43};
    for (int code = 1; code < 256; ++code) {
        if (std::strcmp(GetVirtualKeyName(code), "?") == 0 || beyondX.count(code))
            continue;
        EXPECT_TRUE(inactive.count(code)) << "no session key gives code " << code << " (" << GetVirtualKeyName(code) << ")";
    }
    for (const int outside : {-1, 0, 7, 256, 100000})
        EXPECT_EQ(VirtualKeysOfSessionKey(outside).specific, 0) << outside;
}

// Where the system's key state is read code by code (Windows), the codes
// asked for must be exactly those some key gives: a named key left out would
// never act while another window has the focus, a code no key gives (the
// mouse buttons' 1, 2, 4-6) would act on one system and not the other.
TEST(SessionKeys, CodesReadFromTheSystemAreTheCodesKeysGive)
{
    std::set<int> given;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        given.insert(VirtualKeysOfScancode(scancode).specific);
        given.insert(VirtualKeysOfScancode(scancode).generic);
    }
    given.erase(0);
    for (int code = -1; code <= 256; ++code) {
        EXPECT_EQ(IsAssignableVirtualKey(code), given.count(code) == 1) << code;
        if (IsAssignableVirtualKey(code)) {
            EXPECT_STRNE(GetVirtualKeyName(code), "?") << code;
        }
    }
    for (const int mouseButton : {1, 2, 4, 5, 6})
        EXPECT_FALSE(IsAssignableVirtualKey(mouseButton)) << mouseButton;
}

TEST(ScancodeMapping, EveryCodeAKeyGivesHasAName)
{
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        for (const int code : {VirtualKeysOfScancode(scancode).specific, VirtualKeysOfScancode(scancode).generic}) {
            if (code != 0) {
                EXPECT_STRNE(GetVirtualKeyName(code), "?") << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
            }
        }
    }
}

TEST(SdlKeyboard, HeldKeyReadsDownAtEveryQuery)
{
    CSdlKeyboard keyboard;
    keyboard.OnKey(SDL_SCANCODE_Z, true);
    EXPECT_TRUE(keyboard.IsKeyDown('Z'));
    EXPECT_TRUE(keyboard.IsKeyDown('Z'));
    keyboard.OnKey(SDL_SCANCODE_Z, false);
    EXPECT_FALSE(keyboard.IsKeyDown('Z'));
}

TEST(SdlKeyboard, TapBetweenQueriesReadsDownOnceForEachCode)
{
    CSdlKeyboard keyboard;
    keyboard.OnKey(SDL_SCANCODE_X, true);
    keyboard.OnKey(SDL_SCANCODE_X, false);
    keyboard.OnKey(SDL_SCANCODE_C, true);
    keyboard.OnKey(SDL_SCANCODE_C, false);
    EXPECT_TRUE(keyboard.IsKeyDown('X'));
    EXPECT_FALSE(keyboard.IsKeyDown('X'));
    // Asking for X used up X's press only.
    EXPECT_TRUE(keyboard.IsKeyDown('C'));
    EXPECT_FALSE(keyboard.IsKeyDown('C'));
}

TEST(SdlKeyboard, SideLessCodeIsDownWhileEitherSideIs)
{
    CSdlKeyboard keyboard;
    keyboard.OnKey(SDL_SCANCODE_LSHIFT, true);
    keyboard.OnKey(SDL_SCANCODE_RSHIFT, true);
    keyboard.OnKey(SDL_SCANCODE_LSHIFT, false);
    EXPECT_TRUE(keyboard.IsKeyDown(16));
    EXPECT_TRUE(keyboard.IsKeyDown(161));
    EXPECT_TRUE(keyboard.IsKeyDown(160)); // its press is still unread
    EXPECT_FALSE(keyboard.IsKeyDown(160));
    keyboard.OnKey(SDL_SCANCODE_RSHIFT, false);
    EXPECT_FALSE(keyboard.IsKeyDown(16));
}

TEST(SdlKeyboard, AutoRepeatAndDuplicateReleasesDoNotUnbalanceTheCount)
{
    CSdlKeyboard keyboard;
    keyboard.OnKey(SDL_SCANCODE_RETURN, true);
    keyboard.OnKey(SDL_SCANCODE_RETURN, true);
    keyboard.OnKey(SDL_SCANCODE_KP_ENTER, true);
    keyboard.OnKey(SDL_SCANCODE_RETURN, false);
    keyboard.IsKeyDown(13);
    EXPECT_TRUE(keyboard.IsKeyDown(13)); // the keypad Enter still holds it
    keyboard.OnKey(SDL_SCANCODE_KP_ENTER, false);
    keyboard.OnKey(SDL_SCANCODE_KP_ENTER, false);
    EXPECT_FALSE(keyboard.IsKeyDown(13));
    keyboard.OnKey(SDL_SCANCODE_RETURN, true);
    EXPECT_TRUE(keyboard.IsKeyDown(13));
}

TEST(SdlKeyboard, CodesOutsideTheTableAndUnmappedKeysAreNeverDown)
{
    CSdlKeyboard keyboard;
    keyboard.OnKey(SDL_SCANCODE_MUTE, true);
    keyboard.OnKey(-3, true);
    keyboard.OnKey(100000, true);
    for (const int code : {0, -1, 256, 1000})
        EXPECT_FALSE(keyboard.IsKeyDown(code));
}

TEST(SdlKeyboard, ReleaseAllLetsGoOfHeldKeysButKeepsTheirPress)
{
    CSdlKeyboard keyboard;
    keyboard.OnKey(SDL_SCANCODE_LEFT, true);
    keyboard.ReleaseAll();
    EXPECT_TRUE(keyboard.IsKeyDown(37));
    EXPECT_FALSE(keyboard.IsKeyDown(37));
}

TEST(SdlKeyboard, EventPumpFeedsTheKeyboardAndTheWindowHooks)
{
    class KeyHook : public CWindowHook {
    public:
        int32_t WndProc(CWindow&, const WindowEvent& event) override
        {
            if (event.type == WindowEventType::KeyDown)
                downCodes.insert(event.code);
            return 0;
        }
        std::set<int> downCodes;
    };
    RunInApp([](TestApp& app) {
        CSdlKeyboard& keyboard = SdlKeyboard();
        KeyHook hook;
        app.GetWindow().AddHook(&hook);
        PushKeyEvent(app.GetWindow(), SDL_SCANCODE_Z, true);
        PushKeyEvent(app.GetWindow(), SDL_SCANCODE_ESCAPE, true);
        PushKeyEvent(app.GetWindow(), SDL_SCANCODE_ESCAPE, false);
        app.PumpMessages();
        EXPECT_TRUE(keyboard.IsKeyDown('Z'));
        EXPECT_TRUE(keyboard.IsKeyDown(27));
        EXPECT_FALSE(keyboard.IsKeyDown(27));
        EXPECT_EQ(hook.downCodes, (std::set<int>{'Z', 27}));

        // Releases are not reported to an unfocused window: losing the
        // focus lets go of what is held.
        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_FOCUS_LOST);
        app.PumpMessages();
        keyboard.IsKeyDown('Z');
        EXPECT_FALSE(keyboard.IsKeyDown('Z'));
        app.GetWindow().RemoveHook(&hook);
    });
}

TEST(SdlKeyboard, DrivesTheGameKeysThroughTheKeyInput)
{
    CSdlKeyboard keyboard;
    CKeyInput keys;
    keys.SetKeyboard(&keyboard);
    keys.SetKeys({});
    keyboard.OnKey(SDL_SCANCODE_Z, true);
    keyboard.OnKey(SDL_SCANCODE_Z, false);
    keys.Poll();
    EXPECT_TRUE(keys.IsPressed(KEY_JUMP));
    keys.Poll();
    EXPECT_FALSE(keys.IsHeld(KEY_JUMP));
}

// The game's keyboard follows the window's key events while it has the
// focus; without the focus it can only read the session's keyboard, which
// SDL's dummy driver (like Wayland) does not offer: every key reads up.
TEST(WindowKeyboard, WithoutTheFocusOnlyTheSessionKeyboardCounts)
{
    RunInApp([](TestApp& app) {
        CWindow& window = app.GetWindow();
        CWindowKeyboard keyboard(window);
        PushKeyEvent(window, SDL_SCANCODE_RETURN, true);
        app.PumpMessages();
        ASSERT_TRUE(window.IsActive());
        EXPECT_TRUE(keyboard.IsKeyDown(13));
        EXPECT_FALSE(keyboard.ReadsWhileInactive());
        PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
        PushKeyEvent(window, SDL_SCANCODE_ESCAPE, true);
        app.PumpMessages();
        ASSERT_FALSE(window.IsActive());
        EXPECT_FALSE(keyboard.IsKeyDown(13));
        EXPECT_FALSE(keyboard.IsKeyDown(27));
        EXPECT_FALSE(keyboard.IsKeyDown(0));
        EXPECT_FALSE(keyboard.IsKeyDown(100000));
    });
}

} // namespace
