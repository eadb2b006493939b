/*
 * Answers each key poll from SDL's keyboard while the window is active, and otherwise from a
 * snapshot of the session's keyboard taken at most once per millisecond tick.
 */
#include "platform/sdl/WindowKeyboard.h"

#include <SDL.h>

#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/DesktopSession.h"

CWindowKeyboard::CWindowKeyboard(CWindow& window) : window_(window) {}

bool CWindowKeyboard::IsKeyDown(int32_t code)
{
    if (window_.IsActive())
        return SdlKeyboard().IsKeyDown(code);
    if (code <= 0 || code >= static_cast<int32_t>(sessionKeys_.size()))
        return false;
    // One read of the session's keyboard serves all the keys of a poll.
    const uint32_t now = SDL_GetTicks() | 1;
    if (now != readAt_) {
        readAt_ = now;
        if (!ReadSessionKeys(window_.GetHWnd(), sessionKeys_))
            sessionKeys_.fill(false);
    }
    return sessionKeys_[static_cast<size_t>(code)];
}

bool CWindowKeyboard::ReadsWhileInactive()
{
    std::array<bool, 256> probe{};
    return ReadSessionKeys(window_.GetHWnd(), probe);
}
