#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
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

// Every chunk of a stream as (key, data), sorted: equal for streams that
// hold the same chunks in any order. A stream cut inside a chunk ends there.
inline std::vector<std::pair<uint32_t, Bytes>> SortedChunks(const Bytes& stream) {
    std::vector<std::pair<uint32_t, Bytes>> chunks;
    for (size_t at = 0; at + 8 <= stream.size();) {
        const uint32_t size = ReadLe32(stream.data() + at);
        const uint32_t key = ReadLe32(stream.data() + at + 4);
        at += 8;
        if (size > stream.size() - at) break;
        chunks.emplace_back(key, Bytes(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + size)));
        at += size;
    }
    std::sort(chunks.begin(), chunks.end());
    return chunks;
}

} // namespace chunk_bytes
