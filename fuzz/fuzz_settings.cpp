// Loads the input as the settings file through a registered memory block,
// then checks that the text it would write loads back to the same values:
// no input may make a saved file lose its records.
// Inputs with a folder separator are skipped: collection names are checked
// on disk as written, and a fuzzer must not open arbitrary device paths.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/DataFile.h"
#include "common/Settings.h"

namespace {

class StillClock final : public IClock {
public:
    uint32_t Milliseconds() override { return 0; }
    void Sleep(uint32_t) override {}
};

std::string LoadAndFormat(const void* bytes, size_t size, IClock& clock) {
    const std::string name = RegisterMemoryBlock(bytes, static_cast<uint32_t>(size));
    CSettings settings(name, clock);
    settings.Discard();
    UnregisterMemoryBlock(bytes);
    return settings.Format();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX || std::memchr(data, '/', size) || std::memchr(data, '\\', size)) return 0;
    StillClock clock;
    const std::string written = LoadAndFormat(data, size, clock);
    if (LoadAndFormat(written.data(), written.size(), clock) != written) std::abort();
    return 0;
}
