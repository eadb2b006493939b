#pragma once
#include <cstdint>
#include <string>

// Lets one copy of the program run per program file and user: a lock file
// named after the program's path, locked for the life of the guard. A later
// copy leaves a raise request beside it, which the running copy takes up at
// its next event pump and answers by bringing its window to the front.
// On Windows the lock is a named mutex derived from the program's path, and
// a later copy brings the running copy's window to the front itself.
class CInstanceGuard {
public:
    // Keyed on this program's own path, in the user's runtime folder.
    CInstanceGuard();
    CInstanceGuard(const std::string& programPath, const std::string& folder);
    ~CInstanceGuard();
    CInstanceGuard(const CInstanceGuard&) = delete;
    CInstanceGuard& operator=(const CInstanceGuard&) = delete;

    bool IsOnlyInstance() const { return onlyInstance_; }
    const std::string& LockPath() const { return lockPath_; }

    // Whether a copy of that program holds its guard now. Asking takes the
    // lock for a moment only, and creates nothing.
    static bool IsHeld(const std::string& programPath, const std::string& folder = RuntimeFolder());
    // True once for each raise request left for the guard this process holds.
    static bool TakeRaiseRequest();
    // "hobunz-<uid>-<hash of the path>.lock"; on Windows the mutex name.
    static std::string LockFileName(const std::string& programPath);
    // $XDG_RUNTIME_DIR when set, else /tmp.
    static std::string RuntimeFolder();
    static std::string ProgramPath();

private:
    void Acquire();
    void LeaveRaiseRequest() const;

    std::string lockPath_;
    std::string raisePath_;
    intptr_t lock_ = -1; // the lock file, or the mutex handle on Windows
    bool onlyInstance_ = false;
};
