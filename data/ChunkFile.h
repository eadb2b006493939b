#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/LittleEndian.h"

// A chunk key: four ASCII characters, the first in the lowest byte.
constexpr uint32_t MakeChunkKey(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// Walks a chunk stream ([size][key][data] one after the other) in stream
// order, calling visit(key, data, size) until it returns false. A trailing
// piece shorter than a chunk header ends the walk. Returns false when a
// chunk's data runs past the end of the stream; that chunk is not visited.
template <class Visit>
bool WalkChunkStream(const uint8_t* stream, uint32_t streamSize, Visit&& visit) {
    uint32_t position = 0;
    while (streamSize - position >= 8) {
        const uint32_t size = ReadLe32(stream + position);
        const uint32_t key = ReadLe32(stream + position + 4);
        position += 8;
        if (size > streamSize - position) return false;
        if (!visit(key, stream + position, size)) return true;
        position += size;
    }
    return true;
}

// The container of stage collections and replays: a 16-byte header
// ("hobunzs1", U, C) and a chunk stream, stored (C = U) or LZSS-compressed.
class ChunkFile {
public:
    static constexpr char kMagic[8] = {'h', 'o', 'b', 'u', 'n', 'z', 's', '1'};
    static constexpr uint32_t kHeaderSize = 16;

    struct Header {
        char magic[8] = {};
        uint32_t uncompressedSize = 0;  // U
        uint32_t compressedSize = 0;    // C
    };

    ChunkFile() = default;
    ChunkFile(const ChunkFile&) = delete;
    ChunkFile& operator=(const ChunkFile&) = delete;
    virtual ~ChunkFile();

    // Reads a container through CDataFile::Read (disk, archive or memory
    // name). On any failure the ChunkFile is left empty.
    //  0 loaded
    //  1 the file cannot be read
    //  2 the first eight bytes are not the magic
    //  3 the header's sizes are inconsistent (U smaller than C)
    //  4 the file is shorter than the 16-byte header
    //  5 the body ends early: the file holds fewer than C body bytes, or the
    //    compressed body ends before U bytes are decoded
    //  6 a chunk's data runs past the end of the chunk stream
    //  7 U is more than C bytes of LZSS can ever decode to
    // The first chunk of a key wins; chunks of size 0 are not entered.
    int Load(const std::string& name);

    // The chunk's data (valid until that chunk is replaced, Clear, Load or
    // destruction), or nullptr; *size receives its size when found.
    const uint8_t* Find(uint32_t key, uint32_t* size = nullptr) const;
    void SetChunk(uint32_t key, uint32_t size, const void* data);

    // Writes the container through CDataFile::Write, compressed when that
    // saves at least 9 bytes, else stored.
    //  0 written
    //  3 the file can be neither truncated nor created (nothing written)
    //  4 writing or closing the file failed
    int Save(const std::string& name) const;
    void Clear();

    // The chunks in ascending unsigned key order, as Save writes them.
    std::vector<uint32_t> Keys() const;
    // The chunk stream Save compresses.
    std::vector<uint8_t> Stream() const;
    // The header of the last file loaded (all zero before and after a
    // failure that happened before the header was read).
    const Header& GetHeader() const { return header_; }

    // A whole container file: header with U = streamSize and C = bodySize,
    // then the body. Inline so that the stage compiler library needs only the codec.
    static std::vector<uint8_t> MakeContainer(uint32_t streamSize, const uint8_t* body, uint32_t bodySize) {
        std::vector<uint8_t> file(kMagic, kMagic + sizeof kMagic);
        file.reserve(kHeaderSize + bodySize);
        AppendLe32(file, streamSize);
        AppendLe32(file, bodySize);
        file.insert(file.end(), body, body + bodySize);
        return file;
    }

private:
    struct Block {
        std::unique_ptr<uint8_t[]> data;
        uint32_t size = 0;
    };

    int Parse(const uint8_t* stream, uint32_t size);

    std::map<uint32_t, Block> chunks_;
    Header header_;
};
