// Loads the stage compiler library named on the command line, as the tools
// do, and compiles a chunk stream with it.
// Usage: hz_compile_with_library LIBRARY SOURCE TARGET; the exit status is
// CompileCompress's result, 4 for a wrong command, 5 when the library or
// the function cannot be found.
#include <cstdio>

#include "common/SharedLibrary.h"
#include "stagelib/StageCompiler.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: hz_compile_with_library LIBRARY SOURCE TARGET\n", stderr);
        return 4;
    }
    SharedLibrary library;
    const auto compile =
        library.Open(argv[1]) ? reinterpret_cast<CompileCompressFunction>(library.Symbol("CompileCompress")) : nullptr;
    if (compile == nullptr) {
        std::fprintf(stderr, "%s: no CompileCompress\n", argv[1]);
        return 5;
    }
    return compile(argv[2], argv[3]);
}
