/*
 * Reads and writes the chunk container. Load checks the 16-byte header, decodes the body when C
 * differs from U, and Parse copies each chunk into chunks_, an ordered map from key to an owned
 * block. Save turns that map into a stream through Stream, in ascending key order, tries LZSS and
 * wraps the result with MakeContainer.
 */
#include "data/ChunkFile.h"

#include <cstring>

#include "data/DataFile.h"
#include "data/LzssCodec.h"

ChunkFile::~ChunkFile() { Clear(); }

int ChunkFile::Load(const std::string& name) {
    Clear();
    header_ = Header{};
    CDataFile file;
    if (file.Read(name) != 0) return 1;
    const uint8_t* data = file.GetData();
    const uint32_t fileSize = file.GetSize();
    // This check comes before any header field is read.
    if (fileSize < kHeaderSize) return 4;

    std::memcpy(header_.magic, data, sizeof header_.magic);
    header_.uncompressedSize = ReadLe32(data + 8);
    header_.compressedSize = ReadLe32(data + 12);
    if (std::memcmp(header_.magic, kMagic, sizeof kMagic) != 0) return 2;

    const uint32_t u = header_.uncompressedSize;
    const uint32_t c = header_.compressedSize;
    if (static_cast<int32_t>(u) < static_cast<int32_t>(c)) return 3;
    const uint8_t* body = data + kHeaderSize;
    // Any bytes after the first C bytes of the body are ignored.
    if (fileSize - kHeaderSize < c) return 5;
    // Equal sizes mean the body is stored as is, so it is parsed in place without a copy.
    if (u == c) return Parse(body, u);
    // Rejects a U that C compressed bytes could never produce, before U bytes are allocated.
    if (u > LzssCodec::MaxDecodedSize(c)) return 7;

    std::unique_ptr<uint8_t[]> stream(new uint8_t[u]);
    uint8_t* target = stream.get();
    LzssCodec codec;
    // A decode that stops short of U bytes is reported the same way as a short body.
    if (codec.Decode(body, c, &target, u, false) != 0) return 5;
    return Parse(stream.get(), u);
}

int ChunkFile::Parse(const uint8_t* stream, uint32_t size) {
    // Chunks of size 0 and repeats of a key already entered are skipped. Returning true keeps the
    // walk going to the end.
    const bool whole = WalkChunkStream(stream, size, [this](uint32_t key, const uint8_t* data, uint32_t chunkSize) {
        if (chunkSize != 0 && chunks_.find(key) == chunks_.end()) SetChunk(key, chunkSize, data);
        return true;
    });
    // Chunks entered before a bad one are removed again, so a failed Parse leaves no chunks.
    if (whole) return 0;
    Clear();
    return 6;
}

const uint8_t* ChunkFile::Find(uint32_t key, uint32_t* size) const {
    const auto found = chunks_.find(key);
    if (found == chunks_.end()) return nullptr;
    if (size) *size = found->second.size;
    return found->second.data.get();
}

void ChunkFile::SetChunk(uint32_t key, uint32_t size, const void* data) {
    // Copied before the old block goes, so data may point into it.
    Block block{std::unique_ptr<uint8_t[]>(new uint8_t[size]), size};
    // A size-0 chunk gets an empty block and copies nothing.
    if (size != 0) std::memcpy(block.data.get(), data, size);
    chunks_[key] = std::move(block);
}

void ChunkFile::Clear() { chunks_.clear(); }

std::vector<uint32_t> ChunkFile::Keys() const {
    std::vector<uint32_t> keys;
    keys.reserve(chunks_.size());
    for (const auto& [key, block] : chunks_) keys.push_back(key);
    return keys;
}

std::vector<uint8_t> ChunkFile::Stream() const {
    std::vector<uint8_t> stream;
    for (const auto& [key, block] : chunks_) {
        AppendLe32(stream, block.size);
        AppendLe32(stream, key);
        stream.insert(stream.end(), block.data.get(), block.data.get() + block.size);
    }
    return stream;
}

int ChunkFile::Save(const std::string& name) const {
    const std::vector<uint8_t> stream = Stream();
    const uint32_t u = static_cast<uint32_t>(stream.size());
    LzssCodec codec;
    uint8_t* compressed = nullptr;
    uint32_t compressedSize = 0;
    // If encoding fails, the stream is stored with C equal to U, which Load then parses without
    // decoding.
    const bool packed = codec.Encode(stream.data(), u, &compressed, &compressedSize, true) == 0;
    // Frees the encoder's buffer when Save returns, whichever body was written.
    const std::unique_ptr<uint8_t[]> owner(compressed);
    const std::vector<uint8_t> file =
        packed ? MakeContainer(u, compressed, compressedSize) : MakeContainer(u, stream.data(), u);

    CDataFile writer;
    // CDataFile::Write returns 1 when the file cannot be opened, which becomes 3 here; its 2 and
    // 3, a failed write or close, become 4.
    switch (writer.Write(name, file.data(), static_cast<uint32_t>(file.size()))) {
    case 0: return 0;
    case 1: return 3;
    default: return 4;
    }
}
