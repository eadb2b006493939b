/*
 * Loads the compiler library on first use, trying the editor's folder before the plain name, then
 * calls its CompileCompress entry point; until that entry point is found, each call tries to load
 * again.
 */
#include "tools/editor/model/StageCompilerLibrary.h"

#include <dlfcn.h>

#include "stagelib/StageCompiler.h"

StageCompilerLibrary::~StageCompilerLibrary() {
    if (handle_) dlclose(handle_);
}

bool StageCompilerLibrary::Load() {
    if (compileCompress_) return true;
    handle_ = dlopen((programFolder_ + kFileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) handle_ = dlopen(kFileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return false;
    compileCompress_ = dlsym(handle_, "CompileCompress");
    return compileCompress_ != nullptr;
}

int StageCompilerLibrary::CompileCompress(const std::string& sourcePath, const std::string& targetPath) {
    if (!Load()) return kUnavailable;
    const auto function = reinterpret_cast<CompileCompressFunction>(compileCompress_);
    return function(sourcePath.c_str(), targetPath.c_str());
}
