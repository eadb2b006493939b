// Loads the input as the music list, then checks that what it writes reads
// back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/DataFile.h"
#include "sound/BgmList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
    CBgmList list;
    list.Load(name);
    UnregisterMemoryBlock(data);

    const std::string written = list.Format();
    const std::string again = RegisterMemoryBlock(written.data(), static_cast<uint32_t>(written.size()));
    CBgmList reread;
    if (reread.Load(again) != 0 || reread.Format() != written) std::abort();
    UnregisterMemoryBlock(written.data());
    return 0;
}
