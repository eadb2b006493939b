#pragma once
#include <cstdint>
#include <string>

#include "stagelib/StageCompiler.h"

// The stage compiler library, loaded by name at its first use: from the
// tool's own folder first, then wherever the system looks for libraries.
class StageLibrary {
public:
    static constexpr const char* kFileName = "libhzsEditDLL.so";

    explicit StageLibrary(std::string toolFolder);
    ~StageLibrary();
    StageLibrary(const StageLibrary&) = delete;
    StageLibrary& operator=(const StageLibrary&) = delete;

    // Calls GetCompressedStageData with a null body; false when the library
    // or the function cannot be found.
    bool Probe();
    // The library's lookup; 0 when it is not available.
    uintptr_t GetCompressedStageData(const uint8_t* body, uint32_t uncompressedSize, uint32_t compressedSize,
                                     uint32_t key, uint32_t* sizeOut);

private:
    void LoadOnce();

    std::string toolFolder_;
    bool tried_ = false;
    void* handle_ = nullptr;
    GetCompressedStageDataFunction lookup_ = nullptr;
};
