/*
 * Detects whether another copy of the same executable is already running in this session by using
 * a named Windows mutex whose name comes from the executable's path. When a later copy finds that
 * mutex already present, it brings the earlier copy's visible top-level window to the front. The
 * default constructor passes ProgramPath into the main constructor, which calls Acquire. Acquire
 * sets onlyInstance_ and stores a newly created mutex in lock_, and the destructor releases and
 * closes it. IsHeld only opens the mutex, so probing never claims it.
 */
#include "platform/InstanceGuard.h"

#include <windows.h>

#include <algorithm>

#include "data/Utf16.h"

namespace {

// The running copy's top-level window comes to the front; a copy started
// a second time means "show me the game".
struct WindowSearch {
    std::wstring programPath;
    DWORD ownProcess;
};

// Returns the full image path of another process, or an empty string when the process cannot be
// opened or queried. On success, length comes back as the number of characters written.
std::wstring ProcessImagePath(DWORD processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return {};
    wchar_t path[MAX_PATH * 4];
    DWORD length = MAX_PATH * 4;
    const bool found = QueryFullProcessImageNameW(process, 0, path, &length) != 0;
    CloseHandle(process);
    return found ? std::wstring(path, length) : std::wstring();
}

// Callback for EnumWindows. It skips this process's own windows and hidden windows, then compares
// the owner's image path with the program path ordinally, ignoring case. On the first match it
// restores and raises that window, and returning FALSE stops the enumeration.
BOOL CALLBACK RaiseIfSameProgram(HWND window, LPARAM context) {
    const auto& search = *reinterpret_cast<const WindowSearch*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search.ownProcess || !IsWindowVisible(window))
        return TRUE;
    const std::wstring image = ProcessImagePath(processId);
    if (image.empty() ||
        CompareStringOrdinal(image.c_str(), -1, search.programPath.c_str(), -1, TRUE) != CSTR_EQUAL)
        return TRUE;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    return FALSE;
}

// lock_ keeps the mutex handle as an integer, and this turns it back into a HANDLE.
HANDLE AsHandle(intptr_t lock) { return reinterpret_cast<HANDLE>(lock); }

} // namespace

CInstanceGuard::CInstanceGuard()
    : CInstanceGuard(ProgramPath(), RuntimeFolder())
{
}

// The second argument is unused because mutex names need no folder. The window search only runs
// when another holder exists, and it matches on the program path itself, not on the lock name.
CInstanceGuard::CInstanceGuard(const std::string& programPath, const std::string&)
    : lockPath_(LockFileName(programPath))
{
    Acquire();
    if (!onlyInstance_) {
        WindowSearch search{Utf16Of(programPath), GetCurrentProcessId()};
        EnumWindows(RaiseIfSameProgram, reinterpret_cast<LPARAM>(&search));
    }
}

CInstanceGuard::~CInstanceGuard()
{
    // Nothing to release when Acquire stored no handle.
    if (lock_ == -1)
        return;
    ReleaseMutex(AsHandle(lock_));
    CloseHandle(AsHandle(lock_));
}

void CInstanceGuard::Acquire()
{
    // With initial ownership requested, an existing name still yields a handle, but GetLastError
    // reports ERROR_ALREADY_EXISTS and ownership is not granted.
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, Utf16Of(lockPath_).c_str());
    // Without a mutex there is no guard; running beats refusing to.
    onlyInstance_ = mutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
    // A handle to another copy's mutex is closed at once. Only a newly created mutex is kept,
    // until destruction.
    if (mutex != nullptr && !onlyInstance_)
        CloseHandle(mutex);
    else if (mutex != nullptr)
        lock_ = reinterpret_cast<intptr_t>(mutex);
}

bool CInstanceGuard::IsHeld(const std::string& programPath, const std::string&)
{
    // Opens without creating. Success means some process has the named mutex open.
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, Utf16Of(LockFileName(programPath)).c_str());
    if (mutex == nullptr)
        return false;
    CloseHandle(mutex);
    return true;
}

// The later copy raises the window itself.
bool CInstanceGuard::TakeRaiseRequest() { return false; }

// The program's path with each '\' (which names cannot hold) turned into '+'.
std::string CInstanceGuard::LockFileName(const std::string& programPath)
{
    std::string name = programPath;
    std::replace(name.begin(), name.end(), '\\', '+');
    // Forward slashes get the same treatment, so "C:\a/b" and "C:/a\b" give one name.
    std::replace(name.begin(), name.end(), '/', '+');
    return name;
}

// Mutex names live in the session's own namespace: no folder.
std::string CInstanceGuard::RuntimeFolder() { return {}; }

std::string CInstanceGuard::ProgramPath()
{
    wchar_t path[MAX_PATH * 4];
    // Zero means failure, and a length reaching the buffer size means the path was cut. Both give
    // an empty string rather than a partial path.
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return length == 0 || length >= MAX_PATH * 4 ? std::string() : Utf8OfUtf16(std::wstring_view(path, length));
}
