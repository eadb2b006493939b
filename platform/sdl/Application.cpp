/*
 * Runs an application on the calling thread: Run enters the worker-thread body, whose ThreadProc
 * calls the start-up hooks and window creation in order, gives up at the first nonzero result,
 * then registers with CAppManager and hooks the window for MainThread's loop and unwinds in
 * reverse. The first application to Run is the main one, and its end stops every other.
 */
#include "platform/sdl/Application.h"

#include <atomic>

#include "platform/sdl/AppManager.h"
#include "platform/sdl/EventPump.h"
#include "platform/InstanceGuard.h"

namespace {

std::atomic<CApplication*> g_mainApplication = nullptr;

} // namespace

CApplication::CApplication()
{
    CAppManager::CountApplication(+1);
}

CApplication::~CApplication()
{
    StopThread();
    CApplication* self = this;
    g_mainApplication.compare_exchange_strong(self, nullptr);
    CAppManager::CountApplication(-1);
}

int CApplication::Run()
{
    CApplication* none = nullptr;
    // Takes the slot only when it is empty, so a later Run leaves the first main application in
    // place.
    g_mainApplication.compare_exchange_strong(none, this);
    RunProc();
    return 0;
}

int CApplication::Close()
{
    closeForced_ = true;
    return window_.Dispatch({WindowEventType::Close});
}

void CApplication::MainThread()
{
    // WaitStopEvent paces the loop at up to 20 ms a pass and returns early once the stop event is
    // signalled.
    while (PumpMessages())
        WaitStopEvent(20);
}

int CApplication::OnInit()
{
    return 0;
}

int CApplication::OnPreCreate(CWindowSettings& settings)
{
    settings.caption = "あぷりちゃん";
    settings.className = "VUROAPPLICATION";
    settings.width = 640;
    settings.height = 480;
    settings.style = 0x00CA0000;
    return 0;
}

int CApplication::OnCreate()
{
    return 0;
}

void CApplication::OnDestroy()
{
}

int CApplication::OnCloseQuery()
{
    return 0;
}

bool CApplication::PumpMessages()
{
    DispatchPendingEvents(window_);
    if (CInstanceGuard::TakeRaiseRequest())
        window_.Raise();
    return IsThreadValid();
}

void CApplication::ThreadProc()
{
    if (OnInit() != 0)
        return;
    CWindowSettings settings;
    if (OnPreCreate(settings) != 0)
        return;
    if (window_.Create(settings) != 0)
        return;
    if (OnCreate() != 0)
        return;
    CAppManager::Add(this);
    window_.AddHook(this);

    mainThreadRunning_ = true;
    MainThread();
    mainThreadRunning_ = false;

    OnDestroy();
    window_.Dispatch({WindowEventType::Destroy});
    window_.RemoveHook(this);
    CAppManager::Del(this);
    // Del has already removed this application, so StopAll invalidates only the others; it is
    // still counted, so the wait ends when it alone lives.
    if (g_mainApplication == this)
        CAppManager::StopAll();
    InvalidateThread();
}

int32_t CApplication::WndProc(CWindow&, const WindowEvent& event)
{
    if (event.type != WindowEventType::Close)
        return 0;
    // closeForced_, set by Close, skips OnCloseQuery; otherwise a nonzero OnCloseQuery keeps the
    // application running.
    if (closeForced_ || OnCloseQuery() == 0)
        InvalidateThread();
    // Handled either way: closing never destroys the window by default.
    return 1;
}
