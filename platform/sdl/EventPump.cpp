/*
 * Drains SDL's event queue without waiting and hands each event the program uses to a CWindow as a
 * WindowEvent. Key events first update the shared SdlKeyboard state, then reach the window SDL
 * names as KeyDown or KeyUp with a virtual-key code. Window events are translated, and a focus
 * loss releases every key before it is dispatched. Events for an id that no CWindow owns are
 * dropped, and the quit request goes to quitTarget as Close.
 */
#include "platform/sdl/EventPump.h"

#include <SDL.h>

#include <optional>

#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/Window.h"

namespace {

// Only the listed subevents become WindowEvents; any other subevent gives nullopt and is not
// dispatched.
std::optional<WindowEvent> TranslateWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return WindowEvent{WindowEventType::Close};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return WindowEvent{WindowEventType::FocusGained};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return WindowEvent{WindowEventType::FocusLost};
    case SDL_WINDOWEVENT_MINIMIZED:
        return WindowEvent{WindowEventType::Minimized};
    case SDL_WINDOWEVENT_RESTORED:
        return WindowEvent{WindowEventType::Restored};
    case SDL_WINDOWEVENT_EXPOSED:
        return WindowEvent{WindowEventType::Expose};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL puts the new width in data1 and the height in data2; they land in code and extra.
        return WindowEvent{WindowEventType::Resized, event.data1, event.data2};
    default:
        return std::nullopt;
    }
}

void DispatchTo(uint32_t windowId, const WindowEvent& event)
{
    // FromId gives null for an unknown id or for a window whose data Destroy has cleared, so such
    // events are dropped.
    if (CWindow* window = CWindow::FromId(windowId))
        window->Dispatch(event);
}

void DispatchKey(const SDL_KeyboardEvent& key)
{
    const bool down = key.type == SDL_KEYDOWN;
    // The keyboard is updated before dispatch, so a hook that polls SdlKeyboard while handling
    // this event already sees the new state.
    SdlKeyboard().OnKey(key.keysym.scancode, down);
    // For a scancode outside SDL's range this is 0.
    const int32_t code = VirtualKeysOfScancode(key.keysym.scancode).specific;
    DispatchTo(key.windowID, {down ? WindowEventType::KeyDown : WindowEventType::KeyUp, code});
}

} // namespace

void DispatchPendingEvents(CWindow& quitTarget)
{
    SDL_Event event;
    // SDL_PollEvent returns 0 once the queue is empty, so the loop never blocks.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quitTarget.Dispatch({WindowEventType::Close});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            DispatchKey(event.key);
            break;
        case SDL_WINDOWEVENT:
            // Releases happen before FocusLost is dispatched, so hooks handling it already see no
            // keys held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                SdlKeyboard().ReleaseAll();
            if (const auto translated = TranslateWindowEvent(event.window))
                DispatchTo(event.window.windowID, *translated);
            break;
        default:
            break;
        }
    }
}
