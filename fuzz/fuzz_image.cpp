// Loads the input as an image through a registered memory block, by its
// signature and again as an alpha image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/DataFile.h"
#include "platform/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
    for (const char* extension : {"", ".vra"}) {
        CSurface surface;
        surface.Load(name + extension);
    }
    UnregisterMemoryBlock(data);
    return 0;
}
