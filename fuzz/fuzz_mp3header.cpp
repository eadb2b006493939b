// Feeds arbitrary bytes, as a whole file, to the MPEG audio header reader
// (ID3v2 tag, first frame header, ID3v1 tag) and checks the layout it
// reports lies inside the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sound/Mp3Header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReadAt read = [data, size](uint64_t offset, uint8_t* out, uint32_t bytes) {
        if (offset > size || bytes > size - offset) {
            return false;
        }
        std::memcpy(out, data + offset, bytes);
        return true;
    };
    Mp3Layout layout;
    if (ParseMp3Layout(read, size, layout)) {
        if (layout.dataOffset + layout.dataSize > size || layout.format.avgBytesPerSec == 0 ||
            layout.format.samplesPerSec == 0) {
            std::abort();
        }
    }
    return 0;
}
