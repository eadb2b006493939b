#pragma once
#include <cstdint>

// What a window tells its hooks: small records of our own in place of the
// system's window messages.
enum class WindowEventType : uint8_t {
    Close,       // the user (or the system) asks to close the window
    Destroy,     // the application lets the window go
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
    KeyDown,     // code: Windows virtual-key code, 0 when the key has none
    KeyUp,
    Expose,      // the window's content was lost and must be drawn again
    Resized,     // code, extra: the new client width and height
};

struct WindowEvent {
    WindowEventType type;
    int32_t code = 0;
    int32_t extra = 0;
};

class CWindow;

// One link of a window's hook chain.
class CWindowHook {
public:
    virtual ~CWindowHook() = default;
    // Nonzero: the event is handled, that value is the result and the hooks
    // after this one do not see the event.
    virtual int32_t WndProc(CWindow& window, const WindowEvent& event) = 0;
};
