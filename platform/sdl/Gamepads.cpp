/*
 * Keeps a list of open SDL game controllers in step with what is plugged in. On each Update it
 * folds every pad's input into one bitmask of held key ids, which IsHeld reads. A key id is held
 * when any pad holds it. Directions come from the d-pad or from a left stick pushed past
 * kDeadZone, and the other ids come from the layout's button assignment. If the controller
 * subsystem failed to start, the mask stays empty.
 */
#include "platform/sdl/Gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "common/GamepadLayout.h"
#include "common/KeyInput.h"

namespace {

// Shifting by 32 or more is undefined, so key ids must stay below 32.
uint32_t Bit(int keyId) { return 1u << keyId; }

// Indexed by PadButton, so the order must match that enum's order.
constexpr SDL_GameControllerButton kSdlButtons[PAD_BUTTON_COUNT] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

uint32_t HeldIds(SDL_GameController* pad, const CGamepadLayout& layout) {
    const auto assigned = [pad, &layout](int keyId) {
        const PadButton b = layout.GetButton(keyId);
        // PAD_NONE means unassigned and is checked before it could index kSdlButtons.
        return b != PAD_NONE && SDL_GameControllerGetButton(pad, kSdlButtons[b]) != 0;
    };
    const auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    // Axes run from -32768 to 32767 and negative y is up. For example, y = -9000 passes -8000 and
    // holds KEY_UP, while y = -5000 still counts as centred.
    const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // Computed once because KEY_EXIT depends on it: the exit button alone reads nothing, and with
    // the pause button also held both ids are set.
    const bool pause = assigned(KEY_PAUSE);
    const struct {
        int id;
        bool held;
    } inputs[] = {
        {KEY_UP, button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -CGamepads::kDeadZone},
        {KEY_DOWN, button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > CGamepads::kDeadZone},
        {KEY_LEFT, button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -CGamepads::kDeadZone},
        {KEY_RIGHT, button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > CGamepads::kDeadZone},
        {KEY_JUMP, assigned(KEY_JUMP)},
        {KEY_ATTACK, assigned(KEY_ATTACK)},
        {KEY_SMILE, assigned(KEY_SMILE)},
        {KEY_PAUSE, pause},
        {KEY_EXIT, pause && assigned(KEY_EXIT)},
    };
    uint32_t held = 0;
    for (const auto& input : inputs) {
        if (input.held) held |= Bit(input.id);
    }
    return held;
}

SDL_JoystickID InstanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

} // namespace

CGamepads::CGamepads(const CGamepadLayout& layout)
    : layout_(layout), ready_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

CGamepads::~CGamepads() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    // The subsystem is quit only when its start succeeded, which keeps SDL's start and quit calls
    // paired.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void CGamepads::Update() {
    // Cleared before the ready check, so a failed subsystem reports nothing held.
    held_ = 0;
    if (!ready_) return;
    // Reads the devices even where no event pump ran since the last frame.
    SDL_GameControllerUpdate();
    FollowPlugging();
    for (SDL_GameController* pad : pads_) held_ |= HeldIds(pad, layout_);
}

void CGamepads::FollowPlugging() {
    // Detached pads are closed and dropped first, so a replugged device, which gets a new instance
    // id, is opened again below.
    std::erase_if(pads_, [](SDL_GameController* pad) {
        if (SDL_GameControllerGetAttached(pad)) return false;
        SDL_GameControllerClose(pad);
        return true;
    });
    const int devices = SDL_NumJoysticks();
    for (int device = 0; device < devices; ++device) {
        if (!SDL_IsGameController(device)) continue;
        // Matched by instance id, because device indexes shift as devices come and go.
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
        const bool open = std::any_of(pads_.begin(), pads_.end(),
                                      [instance](SDL_GameController* pad) { return InstanceOf(pad) == instance; });
        if (open) continue;
        // A failed open is skipped here and tried again on the next Update.
        if (SDL_GameController* pad = SDL_GameControllerOpen(device)) pads_.push_back(pad);
    }
}

// Ids outside 0..KEY_COUNT-1 read false instead of being shifted.
bool CGamepads::IsHeld(int keyId) const { return keyId >= 0 && keyId < KEY_COUNT && (held_ & Bit(keyId)) != 0; }
