#pragma once
#include <cstdint>
#include <vector>

#include "data/ChunkFile.h"

// Chunk streams spelled out byte by byte, for tests of the container and of
// the stage compiler library.
namespace chunk_bytes {

using Bytes = std::vector<uint8_t>;

inline void AppendU32(Bytes& out, uint32_t value) { AppendLe32(out, value); }

inline Bytes Chunk(uint32_t key, const Bytes& data) {
    Bytes chunk;
    AppendU32(chunk, static_cast<uint32_t>(data.size()));
    AppendU32(chunk, key);
    chunk.insert(chunk.end(), data.begin(), data.end());
    return chunk;
}

inline Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace chunk_bytes
