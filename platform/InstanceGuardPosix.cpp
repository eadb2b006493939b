/*
 * Implements the guard on POSIX with a per-user, per-path lock file held by an exclusive
 * non-blocking flock. The first guard in the process to win the lock registers itself in g_holder
 * with its raise path. A copy that loses creates the raise file, and TakeRaiseRequest consumes it
 * by unlinking. IsHeld probes with a shared lock on a read-only open, so it creates nothing.
 */
#include "platform/InstanceGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// g_holderRaisePath is set before g_holder and read only while g_holder is non-null.
std::atomic<const CInstanceGuard*> g_holder = nullptr;
std::string g_holderRaisePath;

uint64_t Fnv1a(const std::string& text)
{
    // The 64-bit FNV-1a offset basis and prime.
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Never through a link: the folder may be shared with other users.
int OpenNoFollow(const std::string& path)
{
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

} // namespace

CInstanceGuard::CInstanceGuard()
    : CInstanceGuard(ProgramPath(), RuntimeFolder())
{
}

CInstanceGuard::CInstanceGuard(const std::string& programPath, const std::string& folder)
    : lockPath_(folder + "/" + LockFileName(programPath))
    , raisePath_(lockPath_ + ".raise")
{
    Acquire();
}

CInstanceGuard::~CInstanceGuard()
{
    const CInstanceGuard* self = this;
    // Clears the registration only when this guard is the holder; any other guard leaves it alone.
    g_holder.compare_exchange_strong(self, nullptr);
    // The lock file stays: removing it would let a copy that has it open
    // and a copy that creates it anew both believe they are alone.
    if (lock_ >= 0)
        close(static_cast<int>(lock_));
}

void CInstanceGuard::Acquire()
{
    lock_ = OpenNoFollow(lockPath_);
    if (lock_ < 0) {
        // Without a lock file there is no guard; running beats refusing to.
        onlyInstance_ = true;
        return;
    }
    if (flock(static_cast<int>(lock_), LOCK_EX | LOCK_NB) == 0) {
        onlyInstance_ = true;
        unlink(raisePath_.c_str()); // a request left for an earlier run
        if (!g_holder.load()) {
            g_holderRaisePath = raisePath_;
            g_holder = this;
        }
        return;
    }
    // Only a lock held elsewhere makes this a second copy; any other flock error is treated like a
    // missing lock file.
    onlyInstance_ = errno != EWOULDBLOCK;
    close(static_cast<int>(lock_));
    lock_ = -1;
    if (!onlyInstance_)
        LeaveRaiseRequest();
}

void CInstanceGuard::LeaveRaiseRequest() const
{
    // The request is just the file's existence, so repeated launches before the next pump collapse
    // into one request.
    const int fd = OpenNoFollow(raisePath_);
    if (fd >= 0)
        close(fd);
}

bool CInstanceGuard::IsHeld(const std::string& programPath, const std::string& folder)
{
    const int fd = open((folder + "/" + LockFileName(programPath)).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A shared probe fails with EWOULDBLOCK only while someone holds the exclusive lock; a probe
    // that succeeds is dropped by close.
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

bool CInstanceGuard::TakeRaiseRequest()
{
    // unlink succeeds only while the file exists, so each request yields true once. Without a
    // registered holder the answer is false.
    return g_holder.load() && unlink(g_holderRaisePath.c_str()) == 0;
}

std::string CInstanceGuard::LockFileName(const std::string& programPath)
{
    char name[64];
    // Padding to 16 hex digits keeps the name one length per uid, well inside the 64-byte buffer.
    std::snprintf(name, sizeof name, "hobunz-%u-%016llx.lock", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(Fnv1a(programPath)));
    return name;
}

std::string CInstanceGuard::RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute path is used; an empty or relative value falls back to /tmp.
    if (runtime && runtime[0] == '/')
        return runtime;
    return "/tmp";
}

std::string CInstanceGuard::ProgramPath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty path, which every such copy then hashes alike.
    return error ? std::string() : path.string();
}
