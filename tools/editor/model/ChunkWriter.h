/*
 * Appends chunks to a byte stream: the size, then the key, each through AppendLe32, then the data
 * bytes as they are. The vector and string overloads pass their buffer and length to the pointer
 * form, so a string is written without a terminator.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/ChunkFile.h"

// Appends one chunk ([size][key][data]) to a chunk stream.
inline void AppendChunk(std::vector<uint8_t>& stream, uint32_t key, const uint8_t* data, size_t size) {
    AppendLe32(stream, static_cast<uint32_t>(size));
    AppendLe32(stream, key);
    stream.insert(stream.end(), data, data + size);
}

inline void AppendChunk(std::vector<uint8_t>& stream, uint32_t key, const std::vector<uint8_t>& data) {
    AppendChunk(stream, key, data.data(), data.size());
}

inline void AppendChunk(std::vector<uint8_t>& stream, uint32_t key, const std::string& data) {
    AppendChunk(stream, key, reinterpret_cast<const uint8_t*>(data.data()), data.size());
}
