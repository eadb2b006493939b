/*
 * Wraps dlopen, dlsym and dlclose for SharedLibrary and closes the handle when the object is
 * destroyed.
 */
#include "common/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

bool SharedLibrary::Open(const std::string& name) {
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails
    // here. An already open handle is kept.
    if (handle_ == nullptr) handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const { return handle_ != nullptr ? dlsym(handle_, name) : nullptr; }
