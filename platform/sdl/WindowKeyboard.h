#pragma once
#include <array>
#include <cstdint>

#include "common/KeyInput.h"

class CWindow;

// The keyboard the game polls: the window's own key events while it has the
// focus; while another window has it, the keyboard of the whole session
// where the system lets a program read it (X11), else no key held.
class CWindowKeyboard : public IKeyboardState {
public:
    explicit CWindowKeyboard(CWindow& window);

    bool IsKeyDown(int32_t code) override;
    // False where keys cannot be read while another window has the focus
    // (Wayland): there "keys are read while inactive" acts as "keys are not
    // read while inactive".
    bool ReadsWhileInactive();

private:
    CWindow& window_;
    std::array<bool, 256> sessionKeys_{};
    uint32_t readAt_ = 0; // the tick of the last session read, 0 before any
};
