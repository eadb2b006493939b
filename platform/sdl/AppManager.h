#pragma once
#include <thread>

class CApplication;
class CDIBDraw;
class CMainObject;
class CWindow;

// The process-wide registry through which library parts find the current
// thread's application, window, presenter and main object.
class CAppManager {
public:
    static void Add(CApplication* app);
    static void Del(CApplication* app);

    static void SetDisplay(CDIBDraw* display);
    static void ClearDisplay(CDIBDraw* display);
    static void SetMainObject(CMainObject* object);
    static void ClearMainObject(CMainObject* object);

    // Null when the calling thread runs no application.
    static CApplication* GetMyApp();
    static CDIBDraw* GetMyDisplay();
    static CMainObject* GetMyMainObject();
    static CWindow* GetMyWindowHandle();

    // Asks every application to stop, then waits until only one is alive.
    static void StopAll();

    // Kept by the CApplication constructor and destructor.
    static void CountApplication(int delta);
    static int LiveApplications();
};

// The game's main object derives from this: it is the current thread's main
// object from construction to destruction.
class CMainObject {
public:
    CMainObject();
    virtual ~CMainObject();
    CMainObject(const CMainObject&) = delete;
    CMainObject& operator=(const CMainObject&) = delete;

    virtual void Main() = 0;
};
