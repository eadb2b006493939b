// Feeds arbitrary bytes to the wave parser, then, as a registered memory
// block, to the raw reader, which reads the data through twice (looping)
// and seeks about in it.
#include <cstdint>
#include <vector>

#include "data/DataFile.h"
#include "sound/RawWave.h"
#include "sound/WaveParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveLayout layout;
    if (ParseWave(data, size, layout) != WaveParse::kOk) {
        return 0;
    }
    const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
    RawWave reader;
    if (reader.Open(name)) {
        reader.SetLoop(true);
        std::vector<uint8_t> out(std::min<uint32_t>(reader.GetSize(), 1 << 16) * 2 + 16);
        reader.Read(out.data(), static_cast<uint32_t>(out.size()));
        reader.SetPos(reader.MsToBytes(reader.GetLength() / 2));
        reader.Read(out.data(), static_cast<uint32_t>(out.size()));
        reader.GetCurrentPos();
    }
    UnregisterMemoryBlock(data);
    return 0;
}
