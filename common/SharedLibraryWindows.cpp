#include "common/SharedLibrary.h"

#include <windows.h>

#include "data/Utf16.h"

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

bool SharedLibrary::Open(const std::string& name) {
    // No error box for a library that is missing or broken: the caller goes on without it.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    if (handle_ == nullptr) handle_ = LoadLibraryW(Utf16Of(name).c_str());
    SetErrorMode(oldMode);
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
    return handle_ != nullptr ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)) : nullptr;
}
