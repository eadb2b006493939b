/*
 * Loads the stage compiler shared library on first use and resolves its one entry point. The
 * library is looked up first in the tool's folder and then by bare name through the system search.
 * A failed attempt is not repeated. The handle stays open until destruction.
 */
#include "tools/config/model/StageLibrary.h"

#include <dlfcn.h>

StageLibrary::StageLibrary(std::string toolFolder) : toolFolder_(std::move(toolFolder)) {}

StageLibrary::~StageLibrary()
{
    if (handle_ != nullptr)
        dlclose(handle_);
}

void StageLibrary::LoadOnce()
{
    if (tried_)
        return;
    // Set before loading so that a failed load is not retried on every call.
    tried_ = true;
    for (const std::string& name : {toolFolder_ + "/" + kFileName, std::string(kFileName)}) {
        handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr)
            break;
    }
    if (handle_ != nullptr)
        lookup_ = reinterpret_cast<GetCompressedStageDataFunction>(dlsym(handle_, "GetCompressedStageData"));
}

bool StageLibrary::Probe()
{
    LoadOnce();
    if (lookup_ == nullptr)
        return false;
    // The call's result is discarded; reaching it only shows that the function resolved.
    lookup_(nullptr, 0, 0, 0, nullptr);
    return true;
}

uintptr_t StageLibrary::GetCompressedStageData(const uint8_t* body, uint32_t uncompressedSize,
                                               uint32_t compressedSize, uint32_t key, uint32_t* sizeOut)
{
    LoadOnce();
    // Returns 0 when the library or its function is unavailable.
    return lookup_ ? lookup_(body, uncompressedSize, compressedSize, key, sizeOut) : 0;
}
