#pragma once
#include <atomic>
#include <cstdint>

#include "platform/sdl/Window.h"
#include "platform/WorkerThread.h"

// The application object: owns the window and runs in the calling thread.
// Run creates the window through the start-up hooks, calls MainThread and
// unwinds; the game's loop calls PumpMessages once per frame and stops when
// it returns false (the window was closed).
class CApplication : public CWindowHook, public CWorkerThread {
public:
    CApplication();
    ~CApplication() override;

    int32_t WndProc(CWindow& window, const WindowEvent& event) override;
    // Runs the whole application in the calling thread; 0 when it ends.
    virtual int Run();
    // Closes the window as if the user had, but without asking OnCloseQuery.
    virtual int Close();
    // The application's own loop; the base pumps events until closed.
    virtual void MainThread();
    virtual int OnInit();
    virtual int OnPreCreate(CWindowSettings& settings);
    virtual int OnCreate();
    virtual void OnDestroy();
    // Nonzero refuses a close the user asks for.
    virtual int OnCloseQuery();

    // Handles every pending event; true while the application should go on.
    bool PumpMessages();
    CWindow& GetWindow() { return window_; }
    bool IsMainThreadRunning() const { return mainThreadRunning_; }

protected:
    void ThreadProc() override;

private:
    CWindow window_;
    std::atomic<bool> mainThreadRunning_ = false;
    std::atomic<bool> closeForced_ = false;
};
