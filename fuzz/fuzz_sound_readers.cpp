// Opens the input as a music file the user's BGM list may name, through the
// reader factory the streamed music uses (plain WAVE, then the decoders for
// compressed WAVE, MP3, Ogg and FLAC), and reads it through with a loop and
// a seek, as the stream's worker does.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sound/PCMReader.h"
#include "sound/PCMReaderFactory.h"

namespace {

constexpr size_t kMaxInput = 1 << 16;
constexpr uint32_t kReadLimit = 1 << 18;

// The decoders open files by name: one scratch file per fuzzing process.
const std::string& ScratchFile()
{
    static const std::string name = "/tmp/fuzz_sound_readers." + std::to_string(getpid());
    return name;
}

} // namespace

// libsndfile leaves libvorbis's stream set-up behind for some broken Ogg
// files; that memory is neither ours to free nor reachable from our code.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CPCMReaderFactory factory;
    std::unique_ptr<IPCMReader> reader = factory.CreateReader(ScratchFile());
    if (!reader)
        return 0;
    std::vector<uint8_t> out(4096);
    reader->SetLoop(true);
    uint32_t total = 0;
    for (int i = 0; i < 8 && total < kReadLimit; ++i)
        total += reader->Read(out.data(), static_cast<uint32_t>(out.size()));
    reader->SetPos(reader->GetSize() / 2);
    reader->Read(out.data(), static_cast<uint32_t>(out.size()));
    reader->GetCurrentPos();
    reader->GetLength();
    return 0;
}
