#pragma once

class CSurface;

// A drawing step that runs at each present with hooks, onto the presenter's
// back buffer just before it goes to the window: first every visible
// before-present hook, then every visible overlay, each list in the order the
// hooks were made. A hook is in its list from construction to destruction.
class CPresentHook {
public:
    enum Kind { kBeforePresent, kOverlay, kKindCount };

    explicit CPresentHook(Kind kind);
    virtual ~CPresentHook();
    CPresentHook(const CPresentHook&) = delete;
    CPresentHook& operator=(const CPresentHook&) = delete;

    virtual void OnDraw(CSurface& backBuffer) = 0;

    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    void SetPosition(int x, int y) {
        x_ = x;
        y_ = y;
    }

    // The presenter's call: both lists in order.
    static void RunAll(CSurface& backBuffer);

protected:
    int x_ = 0;
    int y_ = 0;

private:
    Kind kind_;
    bool visible_ = true;
};
