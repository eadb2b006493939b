// The path of a long WAVE file on disk, which is read piece by piece as it
// plays: the header is parsed from a window at the file's start, the data is
// read with seeks, and the file may shrink while it is open. The first eight
// bytes steer the run; the rest is the file's start:
//   bytes 0-3  zeros appended (sparse, up to 1 MB), so that the data can lie
//              beyond the header window;
//   bytes 4-5  how much of the start the windowed parser alone sees;
//   byte 6     where the file is cut (out of 255) while it is open.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sound/PCMReader.h"
#include "sound/PCMReaderFactory.h"
#include "sound/WaveParser.h"

namespace {

constexpr size_t kControlBytes = 8;
constexpr size_t kMaxInput = 1 << 16;
constexpr uint32_t kMaxPadding = 1 << 20;

uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

const std::string& ScratchFile() {
    static const std::string name = "/tmp/fuzz_wav_stream." + std::to_string(getpid());
    return name;
}

void ReadAbout(IPCMReader& reader) {
    std::vector<uint8_t> out(1 << 16);
    for (int i = 0; i < 4; ++i) {
        reader.Read(out.data(), static_cast<uint32_t>(out.size()));
    }
    reader.SetPos(reader.GetSize() / 2);
    reader.Read(out.data(), static_cast<uint32_t>(out.size()));
    reader.SetPos(reader.GetSize() > 8 ? reader.GetSize() - 8 : 0);
    reader.Read(out.data(), static_cast<uint32_t>(out.size()));
    reader.GetCurrentPos();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kControlBytes || size > kMaxInput) {
        return 0;
    }
    const uint32_t padding = Get32(data) % kMaxPadding;
    const size_t window = static_cast<size_t>(data[4] | (data[5] << 8));
    const uint8_t cut = data[6];
    const uint8_t* start = data + kControlBytes;
    const size_t startSize = size - kControlBytes;
    const uint64_t fileSize = uint64_t{startSize} + padding;

    WaveLayout layout;
    ParseWaveStart(start, std::min(window, startSize), fileSize, layout);

    FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(start, 1, startSize, file);
    std::fclose(file);
    if (truncate(ScratchFile().c_str(), static_cast<off_t>(fileSize)) != 0) {
        return 0;
    }
    CPCMReaderFactory factory;
    std::unique_ptr<IPCMReader> reader = factory.CreateReader(ScratchFile());
    if (reader == nullptr) {
        return 0;
    }
    reader->SetLoop(true);
    ReadAbout(*reader);
    if (truncate(ScratchFile().c_str(), static_cast<off_t>(fileSize * cut / 255)) == 0) {
        ReadAbout(*reader);
        reader->SetLoop(false);
        ReadAbout(*reader);
    }
    reader->GetLength();
    return 0;
}
