#pragma once
#include <cstdint>
#include <string>

#include "common/SharedLibrary.h"
#include "stagelib/StageCompiler.h"

// The stage compiler library, loaded by name at its first use: from the
// program's own folder first (a game folder holds it beside the programs),
// then by the usual library search, which for an installed tool begins at
// its run path, the install's library folder.
class StageCompilerLibrary {
public:
#ifdef _WIN32
    static constexpr const char* kFileName = "hzsEditDLL.dll";
#else
    static constexpr const char* kFileName = "libhzsEditDLL.so";
#endif
    static constexpr int kUnavailable = -1;

    explicit StageCompilerLibrary(std::string programFolder);
    ~StageCompilerLibrary();
    StageCompilerLibrary(const StageCompilerLibrary&) = delete;
    StageCompilerLibrary& operator=(const StageCompilerLibrary&) = delete;

    // Calls GetCompressedStageData with a null body; false when the library
    // or the function cannot be found.
    bool Probe();
    // The library's result (0-3), or kUnavailable.
    int CompileCompress(const std::string& sourcePath, const std::string& targetPath);
    // The library's lookup; 0 when it is not available.
    uintptr_t GetCompressedStageData(const uint8_t* body, uint32_t uncompressedSize, uint32_t compressedSize,
                                     uint32_t key, uint32_t* sizeOut);

private:
    void LoadOnce();

    std::string programFolder_;
    bool tried_ = false;
    SharedLibrary library_;
    CompileCompressFunction compile_ = nullptr;
    GetCompressedStageDataFunction lookup_ = nullptr;
};
