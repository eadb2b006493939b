#pragma once
#include <string>

// The stage compiler library, loaded by name at its first use: from the
// editor's own folder first, then by the usual library search.
class StageCompilerLibrary {
public:
    static constexpr const char* kFileName = "libhzsEditDLL.so";
    static constexpr int kUnavailable = -1;

    explicit StageCompilerLibrary(std::string programFolder) : programFolder_(std::move(programFolder)) {}
    ~StageCompilerLibrary();
    StageCompilerLibrary(const StageCompilerLibrary&) = delete;
    StageCompilerLibrary& operator=(const StageCompilerLibrary&) = delete;

    // The library's result (0-3), or kUnavailable when it cannot be loaded.
    int CompileCompress(const std::string& sourcePath, const std::string& targetPath);

private:
    bool Load();

    std::string programFolder_;
    void* handle_ = nullptr;
    void* compileCompress_ = nullptr;
};
