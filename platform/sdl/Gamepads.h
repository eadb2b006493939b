#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CGamepadLayout;
struct _SDL_GameController;

// SDL game controllers (SDL's own mapping database, plus whatever
// SDL_GAMECONTROLLERCONFIG adds), followed as they are plugged in and out,
// read as the game's key ids: d-pad and left stick the four directions, the
// buttons as the layout puts them (by default south KEY_JUMP, east
// KEY_ATTACK, west KEY_SMILE, Start KEY_PAUSE, and Back KEY_EXIT only
// together with Start).
class CGamepads {
public:
    // Stick travel (of 32767) that still counts as centred.
    static constexpr int kDeadZone = 8000;

    // The layout is read at every update, so a changed one applies at once.
    explicit CGamepads(const CGamepadLayout& layout);
    ~CGamepads();
    CGamepads(const CGamepads&) = delete;
    CGamepads& operator=(const CGamepads&) = delete;

    // Opens the pads plugged in since the last call, closes the ones pulled
    // out, and reads what every pad holds. Once a frame.
    void Update();
    bool IsHeld(int keyId) const;
    size_t GetCount() const { return pads_.size(); }

private:
    void FollowPlugging();

    const CGamepadLayout& layout_;
    bool ready_ = false;
    std::vector<_SDL_GameController*> pads_;
    uint32_t held_ = 0; // bit per key id
};
