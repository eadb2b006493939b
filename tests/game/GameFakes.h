#pragma once
#include <set>

#include "game/GameMain.h"
#include "common/KeyInput.h"
#include "game/PresentHook.h"
#include "common/Clock.h"
#include "platform/Surface.h"

// Keys are down exactly while the test holds them.
class FakeKeyboard : public IKeyboardState {
public:
    bool IsKeyDown(int32_t code) override { return down.count(code) != 0; }
    std::set<int32_t> down;
};

class FakeClock : public IClock {
public:
    uint32_t Milliseconds() override { return now; }
    void Sleep(uint32_t ms) override { now += ms; }
    uint32_t now = 1000;
};

// A window whose focus the test sets; presents are counted, and the hooks
// draw onto the back buffer as the real presenter's do.
class FakeWindow : public IGameWindow {
public:
    IKeyboardState& GetKeyboard() override { return keyboard; }
    bool PumpMessages() override { return open; }
    bool IsActive() override { return active; }
    int SetDisplay(bool fullScreen, int width, int height, int) override {
        this->fullScreen = fullScreen;
        return backBuffer.CreateSurface(width, height);
    }
    CSurface& GetBackBuffer() override { return backBuffer; }
    int GetShownScale() override { return shownScale; }
    int GetLargestScreenScale() override { return screenScale; }
    bool ReadsKeysWhileInactive() override { return readsKeysWhileInactive; }
    void SetCaption(const std::string& text) override { caption = text; }
    void Present(bool runHooks) override {
        if (runHooks) {
            CPresentHook::RunAll(backBuffer);
        }
        ++presents;
    }

    FakeKeyboard keyboard;
    CSurface backBuffer;
    bool open = true;
    bool active = true;
    bool fullScreen = false;
    int shownScale = 0;
    int screenScale = 4;
    bool readsKeysWhileInactive = true;
    int presents = 0;
    std::string caption;
};

// Virtual-key codes of the default bindings the tests press.
enum DefaultCode : int32_t {
    kCodeEscape = 27,
    kCodeUp = 38,
    kCodeDown = 40,
    kCode2 = 50,
    kCodeC = 67,
    kCodeF = 70,
};
