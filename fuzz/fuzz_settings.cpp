// Loads the input as the settings file through a registered memory block,
// then checks that the text it would write loads back to the same values:
// no input may make a saved file lose its records. The lines the game reads
// for itself (the pad buttons, the video codec) must read back as written.
// Inputs with a folder separator are skipped: collection names are checked
// on disk as written, and a fuzzer must not open arbitrary device paths.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/DataFile.h"
#include "common/GamepadLayout.h"
#include "common/KeyInput.h"
#include "common/Settings.h"
#include "platform/video/VideoCompression.h"

namespace {

class StillClock final : public IClock {
public:
    uint32_t Milliseconds() override { return 0; }
    void Sleep(uint32_t) override {}
};

void CheckGamepadLayout(CSettings& settings) {
    CGamepadLayout layout;
    layout.Read(settings);
    const PadButton exit = layout.GetButton(KEY_EXIT);
    if (exit != PAD_NONE && exit == layout.GetButton(KEY_PAUSE)) std::abort();
    layout.Write(settings);
    CGamepadLayout again;
    again.Read(settings);
    for (const CGamepadLayout::Assignable& slot : CGamepadLayout::kAssignable) {
        if (again.GetButton(slot.keyId) != layout.GetButton(slot.keyId)) std::abort();
    }
}

void CheckVideoLine(const std::string& line) {
    const VideoCompression compression = ParseCompression(line);
    if (compression != Limited(compression) || ParseCompression(FormatCompression(compression)) != compression)
        std::abort();
}

// The text the settings would write; with `check`, the lines the game reads
// for itself are checked too (which may rewrite them).
std::string LoadAndFormat(const void* bytes, size_t size, IClock& clock, bool check) {
    const std::string name = RegisterMemoryBlock(bytes, static_cast<uint32_t>(size));
    CSettings settings(name, clock);
    settings.Discard();
    UnregisterMemoryBlock(bytes);
    std::string text = settings.Format();
    if (check) {
        CheckVideoLine(settings.GetOtherLine("VIDEOCODEC"));
        CheckGamepadLayout(settings);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX || std::memchr(data, '/', size) || std::memchr(data, '\\', size)) return 0;
    StillClock clock;
    const std::string written = LoadAndFormat(data, size, clock, true);
    if (LoadAndFormat(written.data(), written.size(), clock, false) != written) std::abort();
    return 0;
}
