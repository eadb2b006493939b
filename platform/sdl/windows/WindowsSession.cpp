#include "platform/sdl/DesktopSession.h"

#include <windows.h>

// Windows lets any program ask for the keyboard's state whatever window has
// the focus; there is no transient owner to drop.

bool ClearTransientOwner(SDL_Window*)
{
    return false;
}

// A nonzero answer counts: down now, or pressed since the last query, so a
// tap between two polls is seen.
bool ReadSessionKeys(SDL_Window*, std::array<bool, 256>& down)
{
    for (int code = 0; code < static_cast<int>(down.size()); ++code)
        down[static_cast<size_t>(code)] = IsAssignableVirtualKey(code) && GetAsyncKeyState(code) != 0;
    return true;
}

// Windows has no display connection to lose.
void EndAtOnceWhenTheDisplayIsLost() {}
