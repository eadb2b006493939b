/*
 * Tests reading a stage collection from a chunk file: stage chunk keys, default settings, the
 * default hit table, and how texts, maps, chip images and hits are read. A builder round trip
 * through a saved file checks that what is written reads back the same. The other tests feed
 * hand-made chunks that are too long, too short or oddly formed, and check the cuts and zero fills
 * the reader applies.
 */
#include "data/StageCollection.h"

#include "data/DataFile.h"
#include "data/Paths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Unpacks the key low byte first, the order MakeChunkKey packs the characters in, so keys compare
// as text.
std::string KeyText(uint32_t key) {
    return {static_cast<char>(key), static_cast<char>(key >> 8), static_cast<char>(key >> 16),
            static_cast<char>(key >> 24)};
}

TEST(StageKey, NumbersBecomeUpperCaseHexDigits) {
    struct Case {
        uint32_t prefix;
        int stage;
        const char* expected;
    };
    // The stage number replaces the last two characters with upper-case hex digits, so 10 gives
    // "0A" and 99 gives "63".
    const Case cases[] = {
        {MakeChunkKey("M100"), 0, "M100"},   {MakeChunkKey("M100"), 10, "M10A"},
        {MakeChunkKey("TL00"), 99, "TL63"},  {MakeChunkKey("TL00"), 0x2F, "TL2F"},
        {MakeChunkKey("M000"), 0xA5, "M0A5"}, {MakeChunkKey("M200"), 255, "M2FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyText(StageKey(c.prefix, c.stage)), c.expected);
}

TEST(StageCollection, OnlyAMapIsAValidCollectionWithDefaults) {
    ChunkFile file;
    // Width 2 and height 1 come first, then one cell per column.
    const uint8_t map[] = {2, 1, 240, 7};
    file.SetChunk(MakeChunkKey("M100"), sizeof map, map);
    StageCollection collection(file);

    // With only this chunk, every setting keeps its default: 4 tries, penalty 100, empty texts, no
    // chip image and the default hits. Only layer 1, named by the M1 prefix, is present.
    EXPECT_EQ(collection.StageCount(), 1);
    EXPECT_EQ(collection.Tries(), 4);
    EXPECT_EQ(collection.Penalty(), 100);
    EXPECT_EQ(collection.Text(CollectionText::kTitle), "");
    EXPECT_EQ(collection.StageTitle(0), "");
    EXPECT_FALSE(collection.Layer(0, 0).present);
    EXPECT_FALSE(collection.Layer(0, 2).present);
    EXPECT_FALSE(collection.Layer(0, 3).present);
    MapLayer layer = collection.Layer(0, 1);
    ASSERT_TRUE(layer.present);
    EXPECT_EQ(layer.width, 2);
    EXPECT_EQ(layer.height, 1);
    EXPECT_TRUE(layer.IsComplete());
    EXPECT_EQ(layer.Cell(0, 0), 240);
    EXPECT_EQ(layer.Cell(1, 0), 7);
    EXPECT_EQ(collection.ChipImage(1).data, nullptr);
    EXPECT_EQ(collection.ChipImage(1).fileName, "");
    EXPECT_EQ(collection.Hits(), DefaultHitTable());
}

TEST(StageCollection, DefaultHitTableByColumn) {
    // The value follows the column, the index mod 16: column 0 gives 0, column 1 gives 15 and any
    // other column gives 16.
    HitTable table = DefaultHitTable();
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 15);
    EXPECT_EQ(table[2], 16);
    EXPECT_EQ(table[15], 16);
    EXPECT_EQ(table[16], 0);
    EXPECT_EQ(table[17], 15);
    EXPECT_EQ(table[239], 16);
}

TEST(StageCollection, BuilderRoundTripThroughAFile) {
    TempDir temp;
    StageCollectionBuilder builder;
    // Texts go in as UTF-8 and are stored as CP932. Text returns the stored bytes, and TextUtf8
    // converts them back.
    builder.SetText(CollectionText::kTitle, "ハボンの森～")
        .SetText(CollectionText::kAuthor, "作者")
        .SetText(CollectionText::kEnding, "<c=red>おめでとう</c>")
        .SetTries(1)
        .SetPenalty(999)
        .SetHits(std::vector<uint8_t>(100, 0x21))
        .SetChipImage(1, "chips\\cave.bmp", {'B', 'M', 1, 2});
    // Each string is one map row. Here '#' becomes 1, 'P' becomes 240 and 'B' becomes 241.
    builder.AddStage("はじめ", {"#..P", "#BB#", "####"});
    int second = builder.AddStage("", {"P.", "##"});
    builder.SetLayer(second, 0, {"12", "34"});
    for (int i = 2; i < 11; ++i)
        builder.AddStage(std::to_string(i), {"P"});

    ChunkFile built;
    builder.Build(built);
    ASSERT_EQ(built.Save(temp.File("c.hzs")), 0);
    ChunkFile file;
    ASSERT_EQ(file.Load(temp.File("c.hzs")), 0);
    StageCollection collection(file);

    EXPECT_EQ(collection.TextUtf8(CollectionText::kTitle), "ハボンの森～");
    EXPECT_EQ(collection.Text(CollectionText::kAuthor), "\x8D\xEC\x8E\xD2");
    EXPECT_EQ(collection.TextUtf8(CollectionText::kComment), "");
    EXPECT_EQ(collection.TextUtf8(CollectionText::kEnding), "<c=red>おめでとう</c>");
    EXPECT_EQ(collection.Tries(), 1);
    EXPECT_EQ(collection.Penalty(), 999);
    EXPECT_EQ(collection.StageCount(), 11);
    EXPECT_EQ(collection.StageTitleUtf8(0), "はじめ");
    EXPECT_EQ(collection.StageTitle(1), "");
    EXPECT_EQ(collection.StageTitle(10), "10");
    // The eleventh stage's title chunk carries its number in hex.
    EXPECT_NE(file.Find(MakeChunkKey("TL0A")), nullptr);

    MapLayer first = collection.Layer(0, 1);
    EXPECT_EQ(first.width, 4);
    EXPECT_EQ(first.height, 3);
    EXPECT_EQ(first.Cell(3, 0), 240);
    EXPECT_EQ(first.Cell(1, 1), 241);
    EXPECT_EQ(first.Cell(0, 2), 1);
    EXPECT_FALSE(collection.Layer(0, 0).present);
    // '3' is mapped to 254.
    EXPECT_EQ(collection.Layer(1, 0).Cell(0, 1), 254);
    EXPECT_EQ(collection.Layer(1, 0).Cell(1, 1), '4') << "unlisted characters are their own byte";

    ChipImageSource chips = collection.ChipImage(1);
    ASSERT_EQ(chips.size, 4u);
    EXPECT_EQ(chips.data[0], 'B');
    EXPECT_EQ(chips.fileName, "chips\\cave.bmp");

    HitTable hits = collection.Hits();
    HitTable defaults = DefaultHitTable();
    EXPECT_EQ(hits[0], 0x21);
    EXPECT_EQ(hits[99], 0x21);
    // Only the 100 given bytes replace defaults, and the rest of the table keeps them.
    EXPECT_EQ(hits[100], defaults[100]);
    EXPECT_EQ(hits[239], defaults[239]);
}

TEST(StageCollection, DefaultsAreNotStored) {
    StageCollectionBuilder builder;
    // These values equal the defaults, so Build writes no chunk for them, and an empty title adds
    // none either.
    builder.SetTries(4).SetPenalty(100);
    builder.AddStage("", {"P"});
    ChunkFile file;
    builder.Build(file);
    EXPECT_EQ(file.Keys(), std::vector<uint32_t>{MakeChunkKey("M100")});
}

TEST(StageCollection, TextsAreCutToWhatTheGameShows) {
    ChunkFile file;
    const std::string longText(300, 'a');
    file.SetChunk(MakeChunkKey("TITL"), 300, longText.data());
    file.SetChunk(MakeChunkKey("AUTH"), 300, longText.data());
    // 127 double-byte characters then one more across the 255-byte limit.
    std::string wide;
    // 260 bytes in all. A cut at 255 would split the 128th pair, so the ending keeps 254 bytes.
    for (int i = 0; i < 130; ++i)
        wide += "\x82\xA0";
    file.SetChunk(MakeChunkKey("ENDM"), static_cast<uint32_t>(wide.size()), wide.data());
    // The two-byte character would end one byte past the 255-byte limit, so it is dropped whole.
    std::string name = std::string(254, 'n') + "\x95\x5C";
    file.SetChunk(MakeChunkKey("MCF2"), static_cast<uint32_t>(name.size()), name.data());
    StageCollection collection(file);

    // The title is cut to 255 bytes and the author to 256.
    EXPECT_EQ(collection.Text(CollectionText::kTitle).size(), 255u);
    EXPECT_EQ(collection.Text(CollectionText::kAuthor).size(), 256u);
    EXPECT_EQ(collection.Text(CollectionText::kEnding), wide.substr(0, 254)) << "no half character";
    EXPECT_EQ(collection.ChipImage(2).fileName, std::string(254, 'n'));
}

TEST(StageCollection, ShortAndOddChunksReadSafely) {
    ChunkFile file;
    // The header claims 10 by 10 but only 5 cells follow. Those 5 read as stored, and every other
    // cell, or any cell outside the layer, reads 0.
    const uint8_t shortMap[] = {10, 10, 1, 2, 3, 4, 5};
    file.SetChunk(MakeChunkKey("M100"), sizeof shortMap, shortMap);
    // One byte is enough for a present layer, with height 0 and no cells.
    const uint8_t widthOnly[] = {12};
    file.SetChunk(MakeChunkKey("M001"), sizeof widthOnly, widthOnly);
    // Bytes beyond width times height are not counted as cells.
    const uint8_t longMap[] = {1, 1, 9, 8, 7};
    file.SetChunk(MakeChunkKey("M201"), sizeof longMap, longMap);
    const uint8_t penalty[] = {50};
    file.SetChunk(MakeChunkKey("PNLT"), 1, penalty);
    // A 1-byte penalty chunk is read, and a 300-byte hit chunk is used only up to the table's 240
    // entries.
    std::vector<uint8_t> hits(300, 0x10);
    file.SetChunk(MakeChunkKey("HITS"), 300, hits.data());
    StageCollection collection(file);

    MapLayer partial = collection.Layer(0, 1);
    EXPECT_EQ(partial.width, 10);
    EXPECT_EQ(partial.height, 10);
    EXPECT_EQ(partial.storedCells, 5u);
    EXPECT_FALSE(partial.IsComplete());
    EXPECT_EQ(partial.Cell(4, 0), 5);
    EXPECT_EQ(partial.Cell(5, 0), 0);
    EXPECT_EQ(partial.Cell(9, 9), 0);
    EXPECT_EQ(partial.Cell(-1, 0), 0);
    EXPECT_EQ(partial.Cell(10, 0), 0);

    MapLayer sized = collection.Layer(1, 0);
    EXPECT_TRUE(sized.present);
    EXPECT_EQ(sized.width, 12);
    EXPECT_EQ(sized.height, 0);
    EXPECT_EQ(sized.Cell(0, 0), 0);

    MapLayer extra = collection.Layer(1, 2);
    EXPECT_EQ(extra.storedCells, 1u);
    EXPECT_EQ(extra.Cell(0, 0), 9);

    EXPECT_EQ(collection.Penalty(), 50);
    EXPECT_EQ(collection.Hits()[239], 0x10) << "only 240 bytes are taken";
}

TEST(StageCollection, ForgedMemoryNameInAChipFileLoadsNothing) {
    static const uint8_t secret[] = {'s', 'e', 'c', 'r', 'e', 't'};
    char forged[48];
    // The name is "!" followed by a hex address and a size, which together name a real 6-byte
    // buffer.
    std::snprintf(forged, sizeof forged, "!%llx,%x", (unsigned long long)(uintptr_t)secret, 6u);
    ChunkFile file;
    file.SetChunk(MakeChunkKey("MCF0"), static_cast<uint32_t>(std::strlen(forged)), forged);
    StageCollection collection(file);

    ChipImageSource source = collection.ChipImage(0);
    EXPECT_EQ(source.fileName, forged);
    CDataFile image;
    // Read returns 6 but GetData stays null, so no byte of the buffer is loaded.
    EXPECT_EQ(image.Read(source.fileName), 6);
    EXPECT_EQ(image.GetData(), nullptr);
}

} // namespace
