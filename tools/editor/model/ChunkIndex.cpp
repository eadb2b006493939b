/*
 * Indexes a chunk stream by key in one WalkChunkStream pass. try_emplace keeps the first chunk of
 * a repeated key, and Find returns an empty Data when a key is absent.
 */
#include "tools/editor/model/ChunkIndex.h"

#include "data/ChunkFile.h"

ChunkIndex::ChunkIndex(const uint8_t* stream, uint32_t size) {
    WalkChunkStream(stream, size, [this](uint32_t key, const uint8_t* data, uint32_t chunkSize) {
        chunks_.try_emplace(key, Data{data, chunkSize});
        return true;
    });
}

ChunkIndex::Data ChunkIndex::Find(uint32_t key) const {
    const auto found = chunks_.find(key);
    return found == chunks_.end() ? Data{} : found->second;
}
