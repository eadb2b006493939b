/*
 * Tests for the stage library, which is loaded at run time. CompileCompress turns a raw chunk
 * stream file into a compressed collection, and GetStageData and GetCompressedStageData look
 * chunks up by key. The fixture opens the library once per suite and resolves all three symbols
 * into static pointers, while each test gets its own temporary folder. Expected bytes come from
 * ChunkFile's Save and Stream. Lookups return an address as an integer plus a size, which Found
 * copies out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/SharedLibrary.h"
#include "data/ChunkFile.h"
#include "data/LzssCodec.h"
#include "stagelib/StageCompiler.h"
#include "tests/support/ChunkBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace chunk_bytes;

Bytes Layer(size_t size) {
    Bytes data(size);
    // In each 64-byte row, the first 40 bytes are zero and the rest repeat the row number modulo
    // 7, so the layer compresses well without being one constant value.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i % 64 < 40 ? 0 : (i / 64) % 7);
    return data;
}

constexpr uint32_t kTitle = MakeChunkKey("TITL");
constexpr uint32_t kMap = MakeChunkKey("MAP0");
constexpr uint32_t kEmpty = MakeChunkKey("NONE");

// The library as the tools use it: loaded at run time, looked up by plain
// name. The Windows build runs these cases against hzsEditDLL.dll.
class StageLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The library is held so that TearDownTestSuite can close it after the last test of the
        // suite.
        library_ = std::make_unique<SharedLibrary>();
        ASSERT_TRUE(library_->Open(HZ_STAGELIB_PATH)) << HZ_STAGELIB_PATH;
        compile_ = reinterpret_cast<CompileCompressFunction>(library_->Symbol("CompileCompress"));
        find_ = reinterpret_cast<GetStageDataFunction>(library_->Symbol("GetStageData"));
        findCompressed_ = reinterpret_cast<GetCompressedStageDataFunction>(library_->Symbol("GetCompressedStageData"));
        ASSERT_NE(compile_, nullptr);
        ASSERT_NE(find_, nullptr);
        ASSERT_NE(findCompressed_, nullptr);
    }
    static void TearDownTestSuite() { library_.reset(); }

    // The chunk's bytes through the returned address and size, or nothing.
    static Bytes Found(uintptr_t address, uint32_t size) {
        // A zero address yields an empty vector, so a missing chunk and a found empty one compare
        // the same here; the tests tell them apart by the address itself.
        if (address == 0) return {};
        const auto* data = reinterpret_cast<const uint8_t*>(address);
        return Bytes(data, data + size);
    }

    static inline std::unique_ptr<SharedLibrary> library_;
    static inline CompileCompressFunction compile_ = nullptr;
    static inline GetStageDataFunction find_ = nullptr;
    static inline GetCompressedStageDataFunction findCompressed_ = nullptr;
    // Each test gets a fresh temporary folder, while the library and the function pointers are
    // shared by all of them.
    TempDir dir;
};

}  // namespace

TEST_F(StageLibraryTest, CompileCompressWritesWhatChunkFileSaves) {
    ChunkFile chunks;
    chunks.SetChunk(kMap, 6000, Layer(6000).data());
    chunks.SetChunk(kTitle, 9, "stage one");
    chunks.SetChunk(MakeChunkKey("MAP\x81"), 500, Layer(500).data());
    const Bytes stream = chunks.Stream();
    const std::string source = dir.Write("Temp.dat", stream);

    // CompileCompress returns 0 on success, and it must write the same bytes ChunkFile::Save
    // writes for the same chunks.
    ASSERT_EQ(compile_(source.c_str(), dir.File("compiled.hzs").c_str()), 0);
    ASSERT_EQ(chunks.Save(dir.File("saved.hzs")), 0);
    const Bytes compiled = ReadWholeFile(dir.File("compiled.hzs"));
    EXPECT_EQ(compiled, ReadWholeFile(dir.File("saved.hzs")));

    ChunkFile loaded;
    ASSERT_EQ(loaded.Load(dir.File("compiled.hzs")), 0);
    EXPECT_EQ(loaded.Stream(), stream);
    // The layered data makes sure the compressed size comes out below the uncompressed size.
    EXPECT_LT(loaded.GetHeader().compressedSize, loaded.GetHeader().uncompressedSize);

    // The configuration tool reads the same file back through the library.
    const ChunkFile::Header& header = loaded.GetHeader();
    // The body the lookup takes starts after ChunkFile::kHeaderSize header bytes, and the header
    // supplies both sizes the lookup needs.
    const Bytes body(compiled.begin() + ChunkFile::kHeaderSize, compiled.end());
    uint32_t size = 0;
    const uintptr_t title = findCompressed_(body.data(), header.uncompressedSize, header.compressedSize, kTitle, &size);
    EXPECT_EQ(Found(title, size), (Bytes{'s', 't', 'a', 'g', 'e', ' ', 'o', 'n', 'e'}));
}

TEST_F(StageLibraryTest, CompileCompressFailures) {
    const std::string target = dir.Write("target.hzs", std::string("keep me"));
    std::mt19937 random(3);
    Bytes noise(4000);
    // Seeded with 3, so the noise is the same on every run. Random bytes do not compress, which
    // gives the "does not shrink" case.
    for (auto& byte : noise) byte = static_cast<uint8_t>(random());
    struct Case {
        const char* what;
        std::string source;
        std::string target;
        int result;
    };
    // The codes expected are 1 when the source cannot be read, 2 when the stream is too short or
    // does not get smaller, and 3 when the target cannot be written.
    const Case cases[] = {
        {"missing source", dir.File("missing.dat"), target, 1},
        {"source is a folder", dir.Path().string(), target, 1},
        {"16-byte stream", dir.Write("16.dat", Chunk(kTitle, Bytes(8, 0))), target, 2},
        {"stream that does not shrink", dir.Write("noise.dat", Chunk(kMap, noise)), target, 2},
        {"target folder missing", dir.Write("ok.dat", Chunk(kMap, Layer(2000))), dir.File("none/x.hzs"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(compile_(c.source.c_str(), c.target.c_str()), c.result);
        // Every failure, including the one aimed at another target, must leave the existing
        // target.hzs as it was.
        EXPECT_EQ(ReadWholeFile(target), Bytes({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    }
    // A full disk must not be reported as a saved collection.
    if (std::filesystem::exists("/dev/full")) {
        // Writes to /dev/full fail for lack of space, so a result of 0 here would mean a write
        // error went unnoticed.
        EXPECT_EQ(compile_(dir.File("ok.dat").c_str(), "/dev/full"), 3);
    }
}

TEST_F(StageLibraryTest, GetStageDataWalksTheStream) {
    // The chunks are TITL with 2 bytes, an empty NONE, a second TITL with 1 byte, and MAP0 with 3
    // bytes. Each chunk has an 8-byte header.
    const Bytes stream = Concat(Concat(Chunk(kTitle, {'a', 'b'}), Chunk(kEmpty, {})),
                                Concat(Chunk(kTitle, {'c'}), Chunk(kMap, {'m', 'a', 'p'})));
    struct Case {
        const char* what;
        uint32_t size;
        uint32_t key;
        Bytes expected;
        bool found;
    };
    // "header cut short" drops the 3 map bytes and one header byte. "data cut short" keeps the
    // whole header but has one byte less than the size it states.
    const Case cases[] = {
        {"the first of two chunks with a key", static_cast<uint32_t>(stream.size()), kTitle, {'a', 'b'}, true},
        {"an empty chunk is found", static_cast<uint32_t>(stream.size()), kEmpty, {}, true},
        {"last chunk", static_cast<uint32_t>(stream.size()), kMap, {'m', 'a', 'p'}, true},
        {"unknown key", static_cast<uint32_t>(stream.size()), MakeChunkKey("XXXX"), {}, false},
        {"header cut short", static_cast<uint32_t>(stream.size() - 3 - 1), kMap, {}, false},
        {"data cut short", static_cast<uint32_t>(stream.size() - 1), kMap, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly c.size bytes on the heap, so a read past them is caught by ASan.
        const Bytes part(stream.begin(), stream.begin() + c.size);
        // 0xDEAD is a marker the library must overwrite, with 0 when nothing is found.
        uint32_t size = 0xDEAD;
        const uintptr_t address = find_(part.data(), c.size, c.key, &size);
        EXPECT_EQ(address != 0, c.found);
        EXPECT_EQ(Found(address, size), c.expected);
        if (!c.found) {
            EXPECT_EQ(size, 0u);
        } else {
            // The first chunk's data already starts 8 bytes in, so any found address lies at least
            // that far into part rather than in a copy.
            EXPECT_GE(address, reinterpret_cast<uintptr_t>(part.data()) + 8) << "points into the caller's buffer";
            // A null size pointer is accepted and gives the same address.
            EXPECT_EQ(find_(part.data(), c.size, c.key, nullptr), address);
        }
    }

    uint32_t size = 0xDEAD;
    // A null buffer returns 0 and still clears size, unlike GetCompressedStageData with a null
    // body.
    EXPECT_EQ(find_(nullptr, 100, kTitle, &size), 0u);
    EXPECT_EQ(size, 0u);
}

TEST_F(StageLibraryTest, GetStageDataStopsAtAChunkSizeThatWouldWrap) {
    Bytes stream = Chunk(kTitle, {'a'});
    // After the 9-byte first chunk come a size of 0xFFFFFFF7 and the key MAP0, with no data. A
    // 32-bit walk computing 17 + 0xFFFFFFF7 would wrap to 8 and land inside the first chunk, so
    // the lookup must stop instead.
    AppendU32(stream, 0xFFFFFFF7u);
    AppendU32(stream, kMap);
    // Both the wrapping chunk's own key and an unknown key give 0.
    EXPECT_EQ(find_(stream.data(), static_cast<uint32_t>(stream.size()), kMap, nullptr), 0u);
    EXPECT_EQ(find_(stream.data(), static_cast<uint32_t>(stream.size()), MakeChunkKey("XXXX"), nullptr), 0u);
}

TEST_F(StageLibraryTest, GetCompressedStageDataLooksInStoredBodiesDirectly) {
    const Bytes stream = Concat(Chunk(kTitle, {'t'}), Chunk(kMap, {'m'}));
    const uint32_t u = static_cast<uint32_t>(stream.size());
    uint32_t size = 0;
    // When the two sizes are equal, the body is taken as stored and the address points straight
    // into the caller's stream. That is 9 bytes for the TITL chunk plus MAP0's 8-byte header.
    const uintptr_t address = findCompressed_(stream.data(), u, u, kMap, &size);
    EXPECT_EQ(address, reinterpret_cast<uintptr_t>(stream.data() + 9 + 8));
    EXPECT_EQ(size, 1u);

    size = 0xDEAD;
    EXPECT_EQ(findCompressed_(nullptr, u, u, kMap, &size), 0u);
    EXPECT_EQ(size, 0xDEADu) << "a null body is the library probe and touches nothing";
}

TEST_F(StageLibraryTest, GetCompressedStageDataDecodesAndKeepsTheBlockUntilTheNextCall) {
    ChunkFile chunks;
    const Bytes layer = Layer(8000);
    chunks.SetChunk(kMap, static_cast<uint32_t>(layer.size()), layer.data());
    chunks.SetChunk(kTitle, 4, "name");
    ASSERT_EQ(chunks.Save(dir.File("c.hzs")), 0);
    const Bytes file = ReadWholeFile(dir.File("c.hzs"));
    const Bytes body(file.begin() + ChunkFile::kHeaderSize, file.end());
    // u is the uncompressed stream length and c the body length after the file header; the lookup
    // needs both to decode.
    const uint32_t u = static_cast<uint32_t>(chunks.Stream().size());
    const uint32_t c = static_cast<uint32_t>(body.size());
    ASSERT_LT(c, u);

    uint32_t size = 0;
    // The map layer is decoded into a block the library holds, and its bytes are copied out before
    // the second lookup is made.
    const uintptr_t map = findCompressed_(body.data(), u, c, kMap, &size);
    EXPECT_EQ(Found(map, size), layer) << "still readable after the call";
    const uintptr_t title = findCompressed_(body.data(), u, c, kTitle, &size);
    EXPECT_EQ(Found(title, size), (Bytes{'n', 'a', 'm', 'e'}));

    struct Case {
        const char* what;
        Bytes body;
        uint32_t u;
    };
    // Each broken case must return 0 and clear size rather than decode. The cases are a U one past
    // what LzssCodec::MaxDecodedSize allows for c, a U near the 32-bit limit, and a body 40 bytes
    // short of what U needs.
    const Case broken[] = {
        {"U beyond what C can decode to", body, static_cast<uint32_t>(LzssCodec::MaxDecodedSize(c) + 1)},
        {"huge U", body, 0xFFFFFFF0u},
        {"body ends before U", Bytes(body.begin(), body.end() - 40), u},
    };
    for (const Case& b : broken) {
        SCOPED_TRACE(b.what);
        size = 0xDEAD;
        EXPECT_EQ(findCompressed_(b.body.data(), b.u, static_cast<uint32_t>(b.body.size()), kTitle, &size), 0u);
        EXPECT_EQ(size, 0u);
    }
}
