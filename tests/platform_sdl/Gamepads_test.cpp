/*
 * Tests CGamepads against SDL virtual joysticks, so no hardware is needed. VirtualPad attaches a
 * virtual game controller and sets its buttons and axes. Each CGamepads::Update picks up newly
 * plugged pads, drops unplugged ones, and maps their current inputs through a CGamepadLayout to
 * game key ids. A pad's state reaches IsHeld only after the next Update. The tests cover
 * hot-plugging, the default mapping of buttons, d-pad and left stick with its dead zone, merging
 * pad and keyboard through CGamepadKeyboard and CKeyInput, and layout changes.
 */
#include "platform/sdl/Gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/GamepadLayout.h"
#include "common/KeyInput.h"
#include "platform/sdl/GamepadKeyboard.h"

namespace {

// A pad made by SDL itself: a virtual game controller with every standard
// button and axis, so no hardware is needed.
class VirtualPad {
public:
    VirtualPad() {
        // Asks for as many axes and buttons as SDL's controller enums have, so every
        // SDL_GameControllerAxis and SDL_GameControllerButton value is a valid index. SDL returns
        // the device index, or a negative number on failure.
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        // On failure joystick_ stays null and IsPlugged reports false; the tests then stop with
        // SDL_GetError.
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualPad() { Unplug(); }

    bool IsPlugged() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }
    // The joystick is closed before the device is detached, and the early return makes a second
    // call, such as the destructor after an explicit Unplug, do nothing.
    void Unplug() {
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(device_);
    }

private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// Collects every id in [0, KEY_COUNT) that the pads report held, so tests compare the whole set
// and catch extra keys as well as missing ones.
std::set<int> HeldIds(const CGamepads& pads) {
    std::set<int> held;
    for (int id = 0; id < KEY_COUNT; ++id) {
        if (pads.IsHeld(id)) held.insert(id);
    }
    return held;
}

// A keyboard whose down keys the test sets directly by code; it starts with none down.
class NoKeys : public IKeyboardState {
public:
    bool IsKeyDown(int32_t code) override { return down.count(code) != 0; }
    std::set<int32_t> down;
};

TEST(Gamepads, PadsArePickedUpAndDroppedAsTheyArePluggedInAndOut) {
    CGamepadLayout layout;
    CGamepads pads(layout);
    // An Update with no pad attached gives a count of zero.
    pads.Update();
    EXPECT_EQ(pads.GetCount(), 0u);
    {
        VirtualPad pad;
        ASSERT_TRUE(pad.IsPlugged()) << SDL_GetError();
        pads.Update();
        EXPECT_EQ(pads.GetCount(), 1u);
        pad.Button(SDL_CONTROLLER_BUTTON_A, true);
        pads.Update();
        EXPECT_TRUE(pads.IsHeld(KEY_JUMP));
        // A second Update while the pad stays plugged must not open it again.
        pads.Update();
        EXPECT_EQ(pads.GetCount(), 1u) << "a pad is opened once";
        pad.Unplug();
        pads.Update();
        EXPECT_EQ(pads.GetCount(), 0u);
        EXPECT_FALSE(pads.IsHeld(KEY_JUMP)) << "a pulled-out pad holds nothing";
    }
}

TEST(Gamepads, ButtonsDpadAndStickGiveTheGameKeys) {
    CGamepadLayout layout;
    CGamepads pads(layout);
    VirtualPad pad;
    ASSERT_TRUE(pad.IsPlugged()) << SDL_GetError();
    struct Input {
        std::vector<SDL_GameControllerButton> buttons;
        SDL_GameControllerAxis axis;
        int value;
        std::set<int> expected;
    };
    // Marks rows that move no axis; the loop then leaves the axes alone.
    const auto none = SDL_CONTROLLER_AXIS_INVALID;
    // Y and Back alone give nothing, and Back gives KEY_EXIT only together with Start. An axis at
    // exactly kDeadZone gives nothing, while kDeadZone + 1 gives KEY_RIGHT, so the stick must go
    // strictly past the dead zone. Negative Y is up, and the right stick maps to nothing.
    const Input inputs[] = {
        {{}, none, 0, {}},
        {{SDL_CONTROLLER_BUTTON_A}, none, 0, {KEY_JUMP}},
        {{SDL_CONTROLLER_BUTTON_B}, none, 0, {KEY_ATTACK}},
        {{SDL_CONTROLLER_BUTTON_X}, none, 0, {KEY_SMILE}},
        {{SDL_CONTROLLER_BUTTON_Y}, none, 0, {}},
        {{SDL_CONTROLLER_BUTTON_START}, none, 0, {KEY_PAUSE}},
        {{SDL_CONTROLLER_BUTTON_BACK}, none, 0, {}},
        {{SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}, none, 0, {KEY_EXIT, KEY_PAUSE}},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP}, none, 0, {KEY_UP}},
        {{SDL_CONTROLLER_BUTTON_DPAD_DOWN}, none, 0, {KEY_DOWN}},
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, none, 0, {KEY_LEFT}},
        {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A}, none, 0, {KEY_RIGHT, KEY_JUMP}},
        {{}, SDL_CONTROLLER_AXIS_LEFTX, CGamepads::kDeadZone, {}},
        {{}, SDL_CONTROLLER_AXIS_LEFTX, CGamepads::kDeadZone + 1, {KEY_RIGHT}},
        {{}, SDL_CONTROLLER_AXIS_LEFTX, -32768, {KEY_LEFT}},
        {{}, SDL_CONTROLLER_AXIS_LEFTY, -CGamepads::kDeadZone, {}},
        {{}, SDL_CONTROLLER_AXIS_LEFTY, -20000, {KEY_UP}},
        {{}, SDL_CONTROLLER_AXIS_LEFTY, 32767, {KEY_DOWN}},
        {{}, SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}},
    };
    for (const Input& input : inputs) {
        for (SDL_GameControllerButton button : input.buttons) pad.Button(button, true);
        if (input.axis != none) pad.Axis(input.axis, input.value);
        pads.Update();
        EXPECT_EQ(HeldIds(pads), input.expected) << "buttons " << input.buttons.size() << " axis " << input.axis
                                                 << " value " << input.value;
        // Releases the row's buttons and recentres its axis, so no input carries over into the
        // next row.
        for (SDL_GameControllerButton button : input.buttons) pad.Button(button, false);
        if (input.axis != none) pad.Axis(input.axis, 0);
    }
}

TEST(Gamepads, AKeyIdIsHeldByItsKeyOrItsPadInput) {
    CGamepadLayout layout;
    CGamepads pads(layout);
    VirtualPad pad;
    ASSERT_TRUE(pad.IsPlugged()) << SDL_GetError();
    NoKeys keyboard;
    CKeyInput keys;
    // All ids start at code 0; further down, KEY_ATTACK is moved to its own code.
    int32_t codes[KEY_COUNT] = {};
    keys.SetKeys(codes);
    // keys reads through combined, which reports a code down when the keyboard or the pads hold
    // it. This is how one id can be held by either source.
    CGamepadKeyboard combined(keyboard, pads, keys);
    keys.SetKeyboard(&combined);
    // The pads are updated before keys polls them, so each frame sees the current pad state.
    const auto frame = [&] {
        pads.Update();
        keys.Poll();
    };

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(keys.IsPressed(KEY_JUMP));
    keyboard.down.insert(keys.GetCode(KEY_JUMP));
    frame();
    EXPECT_TRUE(keys.IsHeld(KEY_JUMP));
    // While one source already holds the id, the second source only keeps it held and adds no new
    // press.
    EXPECT_FALSE(keys.IsPressed(KEY_JUMP)) << "the second source adds no new press";
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_TRUE(keys.IsHeld(KEY_JUMP)) << "the key still holds it";
    keyboard.down.clear();
    frame();
    EXPECT_TRUE(keys.IsReleased(KEY_JUMP));

    // A pad input follows the id's key when the settings move it.
    codes[KEY_ATTACK] = 'Q';
    keys.SetKeys(codes);
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_TRUE(keys.IsHeld(KEY_ATTACK));
    EXPECT_FALSE(keys.IsHeld(KEY_JUMP));
}

TEST(Gamepads, AChangedLayoutAppliesAtTheNextUpdate) {
    CGamepadLayout layout;
    CGamepads pads(layout);
    VirtualPad pad;
    ASSERT_TRUE(pad.IsPlugged()) << SDL_GetError();
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    pads.Update();
    EXPECT_EQ(HeldIds(pads), std::set<int>{KEY_JUMP});

    // Jump moves to RB and attack to A; the change shows only at the next Update.
    layout.SetButton(KEY_JUMP, PAD_RB);
    layout.SetButton(KEY_ATTACK, PAD_A);
    pads.Update();
    EXPECT_EQ(HeldIds(pads), (std::set<int>{KEY_JUMP, KEY_ATTACK}));
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    pads.Update();
    EXPECT_EQ(HeldIds(pads), std::set<int>{KEY_ATTACK});
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);

    // Exit still needs the pause button, wherever both are.
    layout.SetButton(KEY_PAUSE, PAD_Y);
    layout.SetButton(KEY_EXIT, PAD_LB);
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pads.Update();
    EXPECT_EQ(HeldIds(pads), std::set<int>{});
    pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
    pads.Update();
    EXPECT_EQ(HeldIds(pads), (std::set<int>{KEY_PAUSE, KEY_EXIT}));
}

} // namespace
