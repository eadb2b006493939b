#include "platform/sdl/Gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "game/KeyInput.h"

namespace {

uint32_t Bit(int keyId) { return 1u << keyId; }

uint32_t HeldIds(SDL_GameController* pad) {
    const auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    const bool start = button(SDL_CONTROLLER_BUTTON_START);
    const struct {
        int id;
        bool held;
    } inputs[] = {
        {KEY_UP, button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -CGamepads::kDeadZone},
        {KEY_DOWN, button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > CGamepads::kDeadZone},
        {KEY_LEFT, button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -CGamepads::kDeadZone},
        {KEY_RIGHT, button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > CGamepads::kDeadZone},
        {KEY_JUMP, button(SDL_CONTROLLER_BUTTON_A)},
        {KEY_ATTACK, button(SDL_CONTROLLER_BUTTON_B)},
        {KEY_SMILE, button(SDL_CONTROLLER_BUTTON_X)},
        {KEY_PAUSE, start},
        {KEY_EXIT, start && button(SDL_CONTROLLER_BUTTON_BACK)},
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

CGamepads::CGamepads() : ready_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

CGamepads::~CGamepads() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void CGamepads::Update() {
    held_ = 0;
    if (!ready_) return;
    // Reads the devices even where no event pump ran since the last frame.
    SDL_GameControllerUpdate();
    FollowPlugging();
    for (SDL_GameController* pad : pads_) held_ |= HeldIds(pad);
}

void CGamepads::FollowPlugging() {
    std::erase_if(pads_, [](SDL_GameController* pad) {
        if (SDL_GameControllerGetAttached(pad)) return false;
        SDL_GameControllerClose(pad);
        return true;
    });
    const int devices = SDL_NumJoysticks();
    for (int device = 0; device < devices; ++device) {
        if (!SDL_IsGameController(device)) continue;
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
        const bool open = std::any_of(pads_.begin(), pads_.end(),
                                      [instance](SDL_GameController* pad) { return InstanceOf(pad) == instance; });
        if (open) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(device)) pads_.push_back(pad);
    }
}

bool CGamepads::IsHeld(int keyId) const { return keyId >= 0 && keyId < KEY_COUNT && (held_ & Bit(keyId)) != 0; }
