/*
 * Loads the stage compiler library lazily and forwards calls to its two exported functions. Each
 * public method first calls LoadOnce, which tries the program folder path and then the bare name,
 * and then looks up both symbols. A missing library or symbol leaves that function pointer null,
 * and the methods then return kUnavailable or 0.
 */
#include "common/StageCompilerLibrary.h"

StageCompilerLibrary::StageCompilerLibrary(std::string programFolder) : programFolder_(std::move(programFolder)) {
    // The trailing slash lets LoadOnce append the file name directly. An empty folder stays empty,
    // so the first attempt is also the bare name.
    if (!programFolder_.empty() && programFolder_.back() != '/') programFolder_ += '/';
}

StageCompilerLibrary::~StageCompilerLibrary() = default;

void StageCompilerLibrary::LoadOnce() {
    // Only one attempt is made per object; a failed load is not retried.
    if (tried_) return;
    tried_ = true;
    // A path is opened as given; the bare name takes the usual search.
    for (const std::string& name : {programFolder_ + kFileName, std::string(kFileName)}) {
        if (library_.Open(name)) break;
    }
    compile_ = reinterpret_cast<CompileCompressFunction>(library_.Symbol("CompileCompress"));
    lookup_ = reinterpret_cast<GetCompressedStageDataFunction>(library_.Symbol("GetCompressedStageData"));
}

bool StageCompilerLibrary::Probe() {
    LoadOnce();
    if (lookup_ == nullptr) return false;
    // The result of this call is discarded; only finding the function counts.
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
