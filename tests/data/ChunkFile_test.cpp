/*
 * Tests the chunk container: a 16-byte header of the magic hobunzs1, the uncompressed size U and
 * the body size C, then a body holding a stream of chunks, each an 8-byte head and its data.
 * Helpers build containers by hand from chunk_bytes pieces; Stored sets U equal to C for a body
 * kept as is. Repetitive and random data steer whether Save compresses. Tests cover key byte
 * order, save order, round trips, repeated and empty chunks, loading from a registered memory
 * block, each Load result code and Save failures; every failed Load must leave no chunks.
 */
#include "data/ChunkFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "tests/support/ChunkBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace chunk_bytes;

// A container with the given sizes in its header, whatever the body holds.
Bytes Container(uint32_t u, uint32_t c, const Bytes& body) {
    Bytes file = {'h', 'o', 'b', 'u', 'n', 'z', 's', '1'};
    AppendU32(file, u);
    AppendU32(file, c);
    return Concat(file, body);
}

Bytes Stored(const Bytes& stream) {
    // U equal to C marks a body stored uncompressed.
    return Container(static_cast<uint32_t>(stream.size()), static_cast<uint32_t>(stream.size()), stream);
}

Bytes Repetitive(size_t size) {
    Bytes data(size);
    // Cycles through 0 to 4, each value repeated 7 times, so the data compresses well.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>((i / 7) % 5);
    return data;
}

Bytes RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes data(size);
    // Seeded so every run gets the same bytes; random data does not shrink when compressed.
    for (auto& byte : data) byte = static_cast<uint8_t>(random());
    return data;
}

Bytes ChunkData(const ChunkFile& file, uint32_t key) {
    // Starts at a value no real chunk has, so a Find that left it unset would show.
    uint32_t size = 0xFFFFFFFF;
    const uint8_t* data = file.Find(key, &size);
    if (!data) return {};
    return Bytes(data, data + size);
}

constexpr uint32_t kTitle = MakeChunkKey("TITL");
constexpr uint32_t kMap = MakeChunkKey("MAP0");
// A per-stage key whose number (0x80 and up) is in the top byte.
constexpr uint32_t kHighKey = MakeChunkKey("TIT\x81");

class ChunkFileTest : public ::testing::Test {
protected:
    TempDir dir;
};

}  // namespace

TEST(ChunkKeyTest, FirstCharacterIsTheLowestByte) {
    // 'T' (0x54) is the low byte: 0x4C544954 read from the low end gives T, I, T, L.
    EXPECT_EQ(kTitle, 0x4C544954u);
    const uint32_t key = kTitle;
    Bytes stored(4);
    std::memcpy(stored.data(), &key, 4);
    EXPECT_EQ(Bytes(stored), (Bytes{'T', 'I', 'T', 'L'}));
    // The fourth character, 0x81, lands in the top byte.
    EXPECT_EQ(kHighKey >> 24, 0x81u);
}

TEST_F(ChunkFileTest, SavesSmallStreamsStoredWithChunksInUnsignedKeyOrder) {
    ChunkFile file;
    // Inserted high key first, yet the stream orders kTitle (0x4C...) before kHighKey (0x81...) by
    // unsigned key.
    file.SetChunk(kHighKey, 1, "z");
    file.SetChunk(kTitle, 3, "abc");
    const std::string path = dir.File("small.hzs");
    ASSERT_EQ(file.Save(path), 0);
    const Bytes stream = Concat(Chunk(kTitle, {'a', 'b', 'c'}), Chunk(kHighKey, {'z'}));
    // A stream this small is stored uncompressed.
    EXPECT_EQ(ReadWholeFile(path), Stored(stream));
    EXPECT_EQ(file.Stream(), stream);
    EXPECT_EQ(file.Keys(), (std::vector<uint32_t>{kTitle, kHighKey}));
}

TEST_F(ChunkFileTest, EmptyFileSavesAsABareHeaderAndLoadsBackEmpty) {
    ChunkFile file;
    const std::string path = dir.File("empty.hzs");
    ASSERT_EQ(file.Save(path), 0);
    // With no chunks, the file is just a header with U and C both 0.
    EXPECT_EQ(ReadWholeFile(path), Container(0, 0, {}));
    ChunkFile loaded;
    // Load must first drop this chunk; an empty container then leaves no keys.
    loaded.SetChunk(kTitle, 1, "x");
    EXPECT_EQ(loaded.Load(path), 0);
    EXPECT_TRUE(loaded.Keys().empty());
}

TEST_F(ChunkFileTest, RoundTripsCompressedAndStoredContainers) {
    struct Case {
        const char* what;
        Bytes map;
        bool compressed;
    };
    const Case cases[] = {
        {"repetitive data is compressed", Repetitive(50000), true},
        {"random data is stored", RandomBytes(3000, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkFile file;
        file.SetChunk(kMap, static_cast<uint32_t>(c.map.size()), c.map.data());
        file.SetChunk(kTitle, 5, "stage");
        file.SetChunk(kHighKey, 2, "hi");
        const std::string path = dir.File("round.hzs");
        ASSERT_EQ(file.Save(path), 0);

        ChunkFile loaded;
        ASSERT_EQ(loaded.Load(path), 0);
        EXPECT_EQ(loaded.Keys(), file.Keys());
        EXPECT_EQ(ChunkData(loaded, kMap), c.map);
        EXPECT_EQ(ChunkData(loaded, kTitle), (Bytes{'s', 't', 'a', 'g', 'e'}));
        const ChunkFile::Header& header = loaded.GetHeader();
        EXPECT_EQ(std::string(header.magic, 8), "hobunzs1");
        EXPECT_EQ(header.uncompressedSize, file.Stream().size());
        // The body is compressed exactly when C is smaller than U.
        EXPECT_EQ(header.compressedSize < header.uncompressedSize, c.compressed);
        // The file size is the header plus C.
        EXPECT_EQ(ReadWholeFile(path).size(), ChunkFile::kHeaderSize + header.compressedSize);
    }
}

TEST_F(ChunkFileTest, LoadsTheFirstOfRepeatedKeysAndSkipsEmptyChunks) {
    const Bytes stream = Concat(Concat(Chunk(kTitle, {'1'}), Chunk(kMap, {})),
                                Concat(Chunk(kTitle, {'2', '2'}), Bytes{1, 2, 3}));  // a cut header at the end
    const std::string path = dir.Write("dup.hzs", Stored(stream));
    ChunkFile file;
    ASSERT_EQ(file.Load(path), 0);
    // Of the two TITL chunks, the first one wins.
    EXPECT_EQ(ChunkData(file, kTitle), Bytes{'1'});
    // The empty MAP0 chunk is skipped.
    EXPECT_EQ(file.Find(kMap), nullptr);
    EXPECT_EQ(file.Keys(), std::vector<uint32_t>{kTitle});
}

TEST_F(ChunkFileTest, LoadsAContainerFromARegisteredMemoryBlock) {
    const Bytes container = Stored(Chunk(kTitle, {'m', 'e', 'm'}));
    // The returned name stands in for a path in Load.
    const std::string name = RegisterMemoryBlock(container.data(), static_cast<uint32_t>(container.size()));
    ChunkFile file;
    EXPECT_EQ(file.Load(name), 0);
    UnregisterMemoryBlock(container.data());
    EXPECT_EQ(ChunkData(file, kTitle), (Bytes{'m', 'e', 'm'}));
}

TEST_F(ChunkFileTest, RejectsBrokenFilesAndLeavesNoChunks) {
    ChunkFile good;
    good.SetChunk(kMap, 20000, Repetitive(20000).data());
    ASSERT_EQ(good.Save(dir.File("good.hzs")), 0);
    const Bytes compressed = ReadWholeFile(dir.File("good.hzs"));
    const uint32_t u = static_cast<uint32_t>(good.Stream().size());
    const uint32_t c = static_cast<uint32_t>(compressed.size() - ChunkFile::kHeaderSize);
    // A real compressed body with its true U and C, to build bodies that are cut short or claim
    // more than they decode to.
    const Bytes body(compressed.begin() + ChunkFile::kHeaderSize, compressed.end());
    ASSERT_LT(c, u);
    const Bytes stream = Chunk(kTitle, {'a', 'b'});

    struct Case {
        const char* what;
        Bytes file;
        int result;
    };
    const Case cases[] = {
        {"shorter than the header", Bytes{'h', 'o', 'b', 'u', 'n', 'z', 's', '1', 0, 0, 0}, 4},
        {"empty file", {}, 4},
        {"U smaller than C", Container(4, 5, Bytes(5, 0)), 3},
        // U and C are compared as signed numbers.
        {"U with the top bit set", Container(0x80000000u, 4, Bytes(4, 0)), 3},
        {"stored body cut short", Container(10, 10, Bytes(9, 0)), 5},
        {"compressed body cut short", Container(u, c, Bytes(body.begin(), body.end() - 1)), 5},
        {"compressed body decodes short", Container(u + 1, c, body), 5},
        {"stored chunk runs past U", Stored(Bytes(stream.begin(), stream.end() - 1)), 6},
        {"huge U from a tiny body", Container(0x7FFFFFF0u, 84, Bytes(84, 0)), 7},
        {"U one past what C can give", Container(145, 17, Bytes(17, 0)), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkFile file;
        // A chunk set beforehand must be gone after any failed load.
        file.SetChunk(kTitle, 1, "x");
        EXPECT_EQ(file.Load(dir.Write("bad.hzs", c.file)), c.result);
        EXPECT_TRUE(file.Keys().empty());
    }
}

TEST_F(ChunkFileTest, ChunkSizeThatWouldWrapThePositionIsRejected) {
    Bytes stream = Chunk(kTitle, {'a'});
    AppendU32(stream, 0xFFFFFFF8u);  // position + 8 + S wraps back to this chunk
    AppendU32(stream, kMap);
    ChunkFile file;
    // A chunk that loops back on itself is rejected like one running past U.
    EXPECT_EQ(file.Load(dir.Write("wrap.hzs", Stored(stream))), 6);
    EXPECT_TRUE(file.Keys().empty());
}

TEST_F(ChunkFileTest, RejectsAnyChangeToTheMagic) {
    const Bytes valid = Stored(Chunk(kTitle, {'a'}));
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Bytes broken = valid;
        // Flipping bit 0x20 of any one of the 8 magic bytes gives 2.
        broken[i] ^= 0x20;
        ChunkFile file;
        EXPECT_EQ(file.Load(dir.Write("magic.hzs", broken)), 2);
        EXPECT_TRUE(file.Keys().empty());
    }
}

TEST_F(ChunkFileTest, MissingFileAndUnwritableTarget) {
    ChunkFile file;
    file.SetChunk(kTitle, 2, "ok");
    // A missing file gives 1 and clears the chunks.
    EXPECT_EQ(file.Load(dir.File("missing.hzs")), 1);
    EXPECT_TRUE(file.Keys().empty());

    // Set again, since the failed Load cleared it.
    file.SetChunk(kTitle, 2, "ok");
    // An unopenable target gives 3, and the chunks in memory stay.
    EXPECT_EQ(file.Save(dir.File("no-such-folder/x.hzs")), 3);
    EXPECT_EQ(ChunkData(file, kTitle), (Bytes{'o', 'k'}));
}

// A full disk must not pass for a saved replay.
TEST_F(ChunkFileTest, ReportsAWriteThatFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ChunkFile file;
    file.SetChunk(kTitle, 2, "ok");
    // /dev/full opens but fails every write, which must give 4.
    EXPECT_EQ(file.Save("/dev/full"), 4);
}

TEST_F(ChunkFileTest, SetChunkCopiesAndReplaces) {
    ChunkFile file;
    char text[] = "first";
    file.SetChunk(kTitle, 5, text);
    // Changing the source afterwards leaves the stored chunk unchanged.
    text[0] = 'X';
    EXPECT_EQ(ChunkData(file, kTitle), (Bytes{'f', 'i', 'r', 's', 't'}));

    // Replacing a chunk with part of its own data.
    uint32_t size = 0;
    const uint8_t* own = file.Find(kTitle, &size);
    // The source points into the chunk being replaced; the result must be the bytes from before
    // the replace.
    file.SetChunk(kTitle, 3, own + 2);
    EXPECT_EQ(ChunkData(file, kTitle), (Bytes{'r', 's', 't'}));

    // Zero size with null data still makes a chunk that Find reports with size 0.
    file.SetChunk(kMap, 0, nullptr);
    EXPECT_NE(file.Find(kMap, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(file.Find(MakeChunkKey("NONE"), &size), nullptr);
    // Clear removes every chunk.
    file.Clear();
    EXPECT_EQ(file.Find(kTitle), nullptr);
}
