/*
 * Serves lookups of keyed chunks in stage data and builds compressed container files from raw
 * chunk streams. GetStageData walks a chunk stream with WalkChunkStream and returns the address of
 * the first chunk whose key matches. GetCompressedStageData runs the same lookup, but first
 * decodes an LZSS body into the file-scope g_decodedBlock when the uncompressed size exceeds the
 * compressed one. That block is replaced at every call, so an address it returned stays valid only
 * until the next call. CompileCompress reads a whole file, encodes it, wraps it with
 * ChunkFile::MakeContainer and writes the container out.
 */
#include "stagelib/StageCompiler.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "data/ChunkFile.h"
#include "data/LzssCodec.h"

namespace {

// The block GetCompressedStageData decoded last; callers copy out of it
// before their next call.
std::unique_ptr<uint8_t[]> g_decodedBlock;

// Lets unique_ptr close the FILE on every return path, so the early returns below leak no handle.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// The whole file, or false when it cannot be opened or read completely.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    FileHandle file(std::fopen(path, "rb"));
    // The size comes from seeking to the end and asking ftell.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file.get());
    // ftell gives -1 on failure, and sizes above UINT32_MAX are refused because CompileCompress
    // narrows the size to uint32_t.
    if (size < 0 || static_cast<unsigned long>(size) > UINT32_MAX || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    // A short read returns false, so a file that shrank after ftell does not count as read.
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace

uintptr_t HZ_STAGELIB_CALL GetStageData(const uint8_t* data, uint32_t size, uint32_t key, uint32_t* sizeOut) {
    // Zeroed before anything else, so a miss or null data leaves 0 in *sizeOut.
    if (sizeOut) *sizeOut = 0;
    if (!data) return 0;
    uintptr_t found = 0;
    // Returning true keeps the walk going and false stops it, so when keys repeat the first
    // matching chunk wins.
    WalkChunkStream(data, size, [&](uint32_t chunkKey, const uint8_t* chunk, uint32_t chunkSize) {
        if (chunkKey != key) return true;
        found = reinterpret_cast<uintptr_t>(chunk);
        if (sizeOut) *sizeOut = chunkSize;
        return false;
    });
    return found;
}

uintptr_t HZ_STAGELIB_CALL GetCompressedStageData(const uint8_t* body, uint32_t uncompressedSize, uint32_t compressedSize,
                                 uint32_t key, uint32_t* sizeOut) {
    // Freed at the start of every call, even a raw or failing one, so no earlier decoded address
    // outlives this call.
    g_decodedBlock.reset();
    if (!body) return 0;
    // A body whose U is not above C is stored raw, e.g. U = C = 100, and is searched in place over
    // U bytes.
    if (uncompressedSize <= compressedSize) return GetStageData(body, uncompressedSize, key, sizeOut);

    // Cleared only here, so a null body returns before touching *sizeOut.
    if (sizeOut) *sizeOut = 0;
    // Refuses a U that C bytes could never decode to, before allocating U bytes for it.
    if (uncompressedSize > LzssCodec::MaxDecodedSize(compressedSize)) return 0;
    g_decodedBlock.reset(new uint8_t[uncompressedSize]);
    uint8_t* target = g_decodedBlock.get();
    LzssCodec codec;
    // A nonzero result is a decode failure; the partial block is dropped so nothing half-decoded
    // stays behind.
    if (codec.Decode(body, compressedSize, &target, uncompressedSize, false) != 0) {
        g_decodedBlock.reset();
        return 0;
    }
    return GetStageData(g_decodedBlock.get(), uncompressedSize, key, sizeOut);
}

// Returns 0 when written, 1 for an unreadable source, 2 when encoding fails, 3 for target errors.
int HZ_STAGELIB_CALL CompileCompress(const char* sourcePath, const char* targetPath) {
    std::vector<uint8_t> stream;
    if (!sourcePath || !ReadWholeFile(sourcePath, stream)) return 1;

    // Cannot truncate, because ReadWholeFile refuses files above UINT32_MAX.
    const uint32_t u = static_cast<uint32_t>(stream.size());
    auto codec = std::make_unique<LzssCodec>();
    uint8_t* compressed = nullptr;
    uint32_t compressedSize = 0;
    if (codec->Encode(stream.data(), u, &compressed, &compressedSize, true) != 0) return 2;
    // Takes the encoded buffer from Encode, so it is freed on every later return, including the
    // target failures.
    const std::unique_ptr<uint8_t[]> owner(compressed);
    const std::vector<uint8_t> file = ChunkFile::MakeContainer(u, compressed, compressedSize);

    if (!targetPath) return 3;
    FileHandle target(std::fopen(targetPath, "wb"));
    if (!target) return 3;
    const bool written = std::fwrite(file.data(), 1, file.size(), target.get()) == file.size();
    // The fclose result counts too, since buffered data can fail to flush on close; release()
    // keeps FileHandle from closing the file a second time.
    return std::fclose(target.release()) == 0 && written ? 0 : 3;
}
