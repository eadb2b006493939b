#pragma once
#include <mutex>

// Hears the control changes of the tunes themselves (not those sent past the
// tool), on the synthesiser's render thread.
class IControlListener {
public:
    virtual ~IControlListener() = default;
    // Called with the tool's lock held.
    virtual void OnSongControl(int channel, int controller, int value) = 0;
};

// The performance's control tool: hands the tunes' own control changes to its
// listener under one lock, which the listener also takes for its tables.
class CControlTool {
public:
    void SetListener(IControlListener* listener);
    void Report(int channel, int controller, int value);
    std::mutex& Lock() { return lock_; }

private:
    std::mutex lock_;
    IControlListener* listener_ = nullptr;
};
