#pragma once
#include <string>

// A shared library loaded at run time (dlopen, or LoadLibraryW on Windows)
// and unloaded with the object.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // A path is opened as given; a bare name takes the system's usual search.
    bool Open(const std::string& name);
    bool IsOpen() const { return handle_ != nullptr; }
    // The address of the exported name, or nullptr.
    void* Symbol(const char* name) const;

private:
    void* handle_ = nullptr;
};
