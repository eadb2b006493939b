// Reads the input as the configuration tool's settings file and as its music
// list, then checks that what the tool would write reads back to the same
// text: no input may make a second save differ from the first.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/DataFile.h"
#include "tools/config/model/PlayRecords.h"
#include "tools/config/model/clsBGM.h"
#include "tools/config/model/clsSettings.h"

namespace {

std::string SettingsText(const void* bytes, size_t size)
{
    const std::string name = RegisterMemoryBlock(bytes, static_cast<uint32_t>(size));
    clsSettings settings;
    settings.Load(name);
    UnregisterMemoryBlock(bytes);
    RecordsList(settings, 1, 2);
    return settings.Format();
}

// The list's text, or empty when a name read from the input cannot be saved.
std::string BgmText(const void* bytes, size_t size)
{
    const std::string name = RegisterMemoryBlock(bytes, static_cast<uint32_t>(size));
    const clsBGM bgm(name);
    UnregisterMemoryBlock(bytes);
    return bgm.FirstUnwritableSlot() < 0 ? bgm.Format() : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::string settings = SettingsText(data, size);
    if (SettingsText(settings.data(), settings.size()) != settings)
        std::abort();
    const std::string bgm = BgmText(data, size);
    if (!bgm.empty() && BgmText(bgm.data(), bgm.size()) != bgm)
        std::abort();
    return 0;
}
