#pragma once
#include <functional>
#include <string>

// The library's error sink: failing library calls describe themselves here.
// Messages are discarded, so no library failure is ever shown to the user;
// tests may watch them through a listener.
void ErrorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the listener (none by default); returns the previous one.
using ErrorLogListener = std::function<void(const std::string&)>;
ErrorLogListener SetErrorLogListener(ErrorLogListener listener);
