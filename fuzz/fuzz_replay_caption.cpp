// Reads the input as a replay file for its line in the configuration tool's
// replay list: the stage number and title, looked up through the stage
// compiler library as the tool loads it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/StageCompilerLibrary.h"
#include "tools/config/model/clsReplayList.h"

namespace {

StageCompilerLibrary& Library()
{
    static StageCompilerLibrary library(HZ_STAGELIB_FOLDER "/");
    return library;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Without the library every caption would be empty.
    if (!Library().Probe())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clsReplayList list(Library());
    list.CaptionOfReplay(std::vector<uint8_t>(data, data + size));
    return 0;
}
