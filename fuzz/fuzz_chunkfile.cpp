// Feeds arbitrary bytes to the container reader (as a registered memory
// block, the way an in-memory container is loaded) and to the LZSS decoder
// with a size taken from the input, and round-trips some of them through the
// encoder.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "data/ChunkFile.h"
#include "data/DataFile.h"
#include "data/LzssCodec.h"

namespace {

void LoadContainer(const uint8_t* data, size_t size) {
    const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
    ChunkFile file;
    const int result = file.Load(name);
    UnregisterMemoryBlock(data);
    if (result != 0 && !file.Keys().empty()) std::abort();
    for (uint32_t key : file.Keys()) {
        uint32_t chunkSize = 0;
        const uint8_t* chunk = file.Find(key, &chunkSize);
        if (!chunk || chunkSize == 0) std::abort();
        volatile uint8_t touch = chunk[chunkSize - 1];
        (void)touch;
    }
}

// The first two bytes choose how much to decode, up to one byte more than
// the body can give; the rest is the body.
void DecodeBody(const uint8_t* data, size_t size) {
    if (size < 2) return;
    const std::vector<uint8_t> body(data + 2, data + size);  // exact size: over-reads are caught
    const uint64_t reachable = LzssCodec::MaxDecodedSize(static_cast<uint32_t>(body.size()));
    const uint32_t u = static_cast<uint32_t>((data[0] | data[1] << 8) % (reachable + 2));
    LzssCodec codec;
    uint8_t* out = nullptr;
    const int result = codec.Decode(body.data(), static_cast<uint32_t>(body.size()), &out, u, true);
    const std::unique_ptr<uint8_t[]> owner(out);
    if (result == 0 && u > LzssCodec::MaxDecodedSize(static_cast<uint32_t>(body.size()))) std::abort();
}

void RoundTrip(const uint8_t* data, size_t size) {
    LzssCodec codec;
    uint8_t* body = nullptr;
    uint32_t bodySize = 0;
    if (codec.Encode(data, static_cast<uint32_t>(size), &body, &bodySize, true) != 0) return;
    const std::unique_ptr<uint8_t[]> owner(body);
    if (bodySize + 9 > size) std::abort();
    std::vector<uint8_t> decoded(size);
    uint8_t* target = decoded.data();
    if (codec.Decode(body, bodySize, &target, static_cast<uint32_t>(size), false) != 0) std::abort();
    if (std::memcmp(decoded.data(), data, size) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    LoadContainer(data, size);
    DecodeBody(data, size);
    // Encoding costs most of a run; a quarter of the inputs keeps the round
    // trip checked while the readers get most of the runs.
    if (size > 0 && data[0] % 4 == 0) RoundTrip(data, size);
    return 0;
}
