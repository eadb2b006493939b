// The encoder's match finder against the plain walk from the root, on long
// inputs grown from short ones: every fuzz byte appends a literal from a
// small alphabet, a run of zeros, or a copy of earlier output with one byte
// changed, so the data is full of the repeats and near-repeats the finder's
// short cuts depend on, and runs past the ring many times.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/LzssCodec.h"
#include "tests/data/PlainLzssEncoder.h"

namespace {

constexpr size_t kLongestInput = 64 * 1024;

std::vector<uint8_t> Grow(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < size && out.size() < kLongestInput; ++i) {
        const uint8_t op = data[i];
        if (op < 0x40) {
            out.push_back(op & 0x07);
        } else if (op < 0x80) {
            out.insert(out.end(), (op & 0x3F) * 8u, 0);
        } else if (!out.empty()) {
            const size_t back = (i + 1 < size ? data[++i] : 0) * 17u % out.size() + 1;
            const size_t count = 3 + (op & 0x3F) * 4u;
            const size_t from = out.size() - back;
            for (size_t k = 0; k < count; ++k) out.push_back(out[from + k]);
            out.back() ^= op & 0x03;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input = Grow(data, size);
    LzssCodec codec;
    uint8_t* body = nullptr;
    uint32_t bodySize = 0;
    const int result = codec.Encode(input.data(), static_cast<uint32_t>(input.size()), &body, &bodySize, true);
    const std::vector<uint8_t> got = result == 0 ? std::vector<uint8_t>(body, body + bodySize) : std::vector<uint8_t>();
    delete[] body;
    if (got != PlainLzssEncoder().Encode(input)) std::abort();
    return 0;
}
