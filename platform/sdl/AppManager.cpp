/*
 * Keeps one process-wide table that ties each application to the thread that added it, along with
 * that thread's presenter and main object. One mutex guards the table and the live-application
 * count. Each lookup finds the calling thread's entry by thread id, so Set calls on a thread
 * without an added application do nothing and Get calls return null.
 */
#include "platform/sdl/AppManager.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/sdl/Application.h"

namespace {

struct Entry {
    CApplication* app;
    CDIBDraw* display;
    CMainObject* mainObject;
    std::thread::id thread;
};

struct Registry {
    std::mutex lock;
    std::vector<Entry> entries;
    int liveApplications = 0;
};

Registry& TheRegistry()
{
    // Function-local static: built on first use, with initialisation safe across threads.
    static Registry registry;
    return registry;
}

// The caller holds registry.lock; the returned pointer is good only while it does, since a later
// push_back or erase can move the entries.
Entry* CurrentEntry(Registry& registry)
{
    const auto self = std::this_thread::get_id();
    for (Entry& entry : registry.entries)
        if (entry.thread == self)
            return &entry;
    return nullptr;
}

} // namespace

void CAppManager::Add(CApplication* app)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // An application added twice keeps its single entry; an entry without a thread takes the
    // caller's.
    for (Entry& entry : registry.entries) {
        if (entry.app == app) {
            if (entry.thread == std::thread::id())
                entry.thread = std::this_thread::get_id();
            return;
        }
    }
    registry.entries.push_back({app, nullptr, nullptr, std::this_thread::get_id()});
}

void CAppManager::Del(CApplication* app)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    std::erase_if(registry.entries, [app](const Entry& entry) { return entry.app == app; });
}

void CAppManager::SetDisplay(CDIBDraw* display)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (Entry* entry = CurrentEntry(registry))
        entry->display = display;
}

void CAppManager::ClearDisplay(CDIBDraw* display)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // Only the same presenter is cleared, so a newer one set on this thread in the meantime stays.
    if (Entry* entry = CurrentEntry(registry); entry && entry->display == display)
        entry->display = nullptr;
}

void CAppManager::SetMainObject(CMainObject* object)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (Entry* entry = CurrentEntry(registry))
        entry->mainObject = object;
}

void CAppManager::ClearMainObject(CMainObject* object)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // Searched across all entries, not just the calling thread's.
    for (Entry& entry : registry.entries)
        if (entry.mainObject == object)
            entry.mainObject = nullptr;
}

CApplication* CAppManager::GetMyApp()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    const Entry* entry = CurrentEntry(registry);
    return entry ? entry->app : nullptr;
}

CDIBDraw* CAppManager::GetMyDisplay()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    const Entry* entry = CurrentEntry(registry);
    return entry ? entry->display : nullptr;
}

CMainObject* CAppManager::GetMyMainObject()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    const Entry* entry = CurrentEntry(registry);
    return entry ? entry->mainObject : nullptr;
}

CWindow* CAppManager::GetMyWindowHandle()
{
    CApplication* app = GetMyApp();
    return app ? &app->GetWindow() : nullptr;
}

void CAppManager::StopAll()
{
    {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        for (Entry& entry : registry.entries)
            entry.app->InvalidateThread();
    }
    // The lock is released before waiting so that ending applications can lower the count through
    // CountApplication; the caller's own application is still counted, hence more than one. Polls
    // every 100 ms with no time limit.
    while (LiveApplications() > 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void CAppManager::CountApplication(int delta)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.liveApplications += delta;
}

int CAppManager::LiveApplications()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return registry.liveApplications;
}

CMainObject::CMainObject()
{
    // Does nothing when the constructing thread has no added application.
    CAppManager::SetMainObject(this);
}

CMainObject::~CMainObject()
{
    CAppManager::ClearMainObject(this);
}
