/*
 * Holds one listener behind a mutex. ErrorLog formats a message only when a listener is set and
 * calls it while still holding the lock.
 */
#include "data/ErrorLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex& ListenerLock() {
    static std::mutex lock;
    return lock;
}

ErrorLogListener& Listener() {
    static ErrorLogListener listener;
    return listener;
}

} // namespace

void ErrorLog(const char* format, ...) {
    std::lock_guard guard(ListenerLock());
    if (!Listener()) {
        return;
    }
    // vsnprintf cuts longer messages to 511 characters plus the terminator.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Listener()(text);
}

ErrorLogListener SetErrorLogListener(ErrorLogListener listener) {
    std::lock_guard guard(ListenerLock());
    return std::exchange(Listener(), std::move(listener));
}
