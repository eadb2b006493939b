#include "common/StageCompilerLibrary.h"

#include <dlfcn.h>

StageCompilerLibrary::StageCompilerLibrary(std::string programFolder) : programFolder_(std::move(programFolder)) {
    if (!programFolder_.empty() && programFolder_.back() != '/') programFolder_ += '/';
}

StageCompilerLibrary::~StageCompilerLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

void StageCompilerLibrary::LoadOnce() {
    if (tried_) return;
    tried_ = true;
    // A path is opened as given; the bare name takes the usual search.
    for (const std::string& name : {programFolder_ + kFileName, std::string(kFileName)}) {
        handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr) break;
    }
    if (handle_ == nullptr) return;
    compile_ = reinterpret_cast<CompileCompressFunction>(dlsym(handle_, "CompileCompress"));
    lookup_ = reinterpret_cast<GetCompressedStageDataFunction>(dlsym(handle_, "GetCompressedStageData"));
}

bool StageCompilerLibrary::Probe() {
    LoadOnce();
    if (lookup_ == nullptr) return false;
    lookup_(nullptr, 0, 0, 0, nullptr);
    return true;
}

int StageCompilerLibrary::CompileCompress(const std::string& sourcePath, const std::string& targetPath) {
    LoadOnce();
    return compile_ ? compile_(sourcePath.c_str(), targetPath.c_str()) : kUnavailable;
}

uintptr_t StageCompilerLibrary::GetCompressedStageData(const uint8_t* body, uint32_t uncompressedSize,
                                                       uint32_t compressedSize, uint32_t key, uint32_t* sizeOut) {
    LoadOnce();
    return lookup_ ? lookup_(body, uncompressedSize, compressedSize, key, sizeOut) : 0;
}
