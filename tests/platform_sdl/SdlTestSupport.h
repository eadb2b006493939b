/*
 * Lets a test run its body as the main loop of an application and feed that application SDL window
 * and key events. RunInApp builds a TestApp, copies in the size and body, then calls Run. Each
 * start-up hook returns the result field the test set, so a test can choose where start-up stops.
 * The push helpers address events by the SDL ID of the window they are given.
 */
#pragma once
#include <SDL.h>

#include <functional>

#include "platform/sdl/Application.h"

// An application whose loop is the test's body; the start-up hooks answer
// what the test sets.
class TestApp : public CApplication {
public:
    std::function<void(TestApp&)> body;
    int width = 320;
    int height = 240;
    int initResult = 0;
    int preCreateResult = 0;
    int createResult = 0;
    int closeQueryResult = 0;
    bool mainThreadRan = false;

    int OnInit() override { return initResult; }
    int OnPreCreate(CWindowSettings& settings) override
    {
        // Besides the size, each run gets fixed caption, class name and style values.
        settings.caption = "ほぶんさん";
        settings.className = "hobunz";
        settings.width = width;
        settings.height = height;
        settings.style = 0x00CA0000;
        return preCreateResult;
    }
    int OnCreate() override { return createResult; }
    int OnCloseQuery() override { return closeQueryResult; }
    void MainThread() override
    {
        // Set before the body runs, so a test can tell that start-up reached the loop even when no
        // body was given.
        mainThreadRan = true;
        if (body)
            body(*this);
    }
};

// Runs body inside a freshly created application.
inline void RunInApp(const std::function<void(TestApp&)>& body, int width = 320, int height = 240)
{
    TestApp app;
    app.width = width;
    app.height = height;
    app.body = body;
    app.Run();
}

inline void PushWindowEvent(const CWindow& window, SDL_WindowEventID type, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // The event reaches a window only through its SDL ID, so the CWindow must already have a
    // created window behind GetHWnd.
    event.window.windowID = SDL_GetWindowID(window.GetHWnd());
    event.window.event = static_cast<Uint8>(type);
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

inline void PushKeyEvent(const CWindow& window, SDL_Scancode scancode, bool down, bool repeat = false)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window.GetHWnd());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}
