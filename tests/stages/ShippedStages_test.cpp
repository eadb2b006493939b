/*
 * Compiles each shipped collection and checks it from several sides. Each stage's key script is
 * written as a replay and verified. Each collection's sizes, texts and marker cells are checked.
 * The standard collection must use every marker and both parallax layers, and its hit table must
 * use all five flags and several frictions. Its project file must be a stored copy of the compiled
 * chunks. AllStages compiles every collection when the suites are instantiated, so a collection
 * that does not compile adds no parameterised cases and only fails the tests that call
 * CompileCollection.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/stagec/lib/StageRun.h"
#include "game/VerifyReplay.h"
#include "tests/stages/ShippedStages.h"
#include "tests/support/TempDir.h"

namespace {

using namespace shipped;

// Every stage is proved clearable: its key script, written as a replay by the
// game's recorder, clears the stage when verified as the game verifies it.
class StageClear : public testing::TestWithParam<StageId> {};

// The replay goes through a file in a temporary folder and is then verified from that file, so a
// pass covers the recorder's file format as well as the run itself; both calls return 0 on
// success.
TEST_P(StageClear, ReplayOfItsKeyScriptClears) {
    const StageId id = GetParam();
    ChunkFile collection;
    CompileCollection(id.collection, collection);
    std::vector<uint8_t> held;
    std::string error;
    ASSERT_TRUE(collections::ReadScript(collections::ScriptFile(ReplaysFolder(), id.collection, id.stage), held, error))
        << error;
    TempDir dir;
    const std::string replay = dir.File("proof.hzr");
    ASSERT_EQ(WriteReplay(collection, id.stage, held, replay), 0);
    ReplayVerdict verdict;
    ASSERT_EQ(VerifyReplay(replay, verdict), 0);
    EXPECT_STREQ(verdict.result, "clear") << verdict.ToJson();
    EXPECT_EQ(verdict.stage, id.stage);
    EXPECT_GT(verdict.total, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageClear, testing::ValuesIn(AllStages()), StageName);

// Counts the cells of a layer equal to one marker; the tests use it both to require a marker and
// to forbid one.
int CountMarkers(const MapLayer& layer, uint8_t marker) {
    int count = 0;
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) count += layer.Cell(x, y) == marker;
    return count;
}

TEST(ShippedCollections, EveryStageHasAKeyScript) {
    const std::vector<StageId> stages = AllStages();
    // A floor on the total number of cases, so a collection that stops compiling cannot quietly
    // shrink the parameterised suites.
    EXPECT_GE(stages.size(), 18u);
    for (const StageId& id : stages)
        EXPECT_TRUE(std::filesystem::exists(collections::ScriptFile(ReplaysFolder(), id.collection, id.stage)))
            << id.collection << "-" << id.stage;
}

TEST(ShippedCollections, SizesTextsAndRules) {
    struct Expectation {
        int collection, fewestStages, mostStages;
    };
    // Collection 0 must hold 15 to 100 stages and collection 1 must hold 3 to 5.
    for (const Expectation& e : {Expectation{0, 15, 100}, Expectation{1, 3, 5}}) {
        SCOPED_TRACE(e.collection);
        ChunkFile file;
        CompileCollection(e.collection, file);
        const StageCollection view(file);
        EXPECT_GE(view.StageCount(), e.fewestStages);
        EXPECT_LE(view.StageCount(), e.mostStages);
        for (CollectionText text : {CollectionText::kTitle, CollectionText::kAuthor, CollectionText::kComment,
                                    CollectionText::kEnding})
            EXPECT_FALSE(view.TextUtf8(text).empty());
        // A tries value of 4 and a penalty of 100 fail these checks, so each shipped collection
        // has to set other values.
        EXPECT_NE(view.Tries(), 4);
        EXPECT_NE(view.Penalty(), 100);
        for (int s = 0; s < view.StageCount(); ++s) {
            SCOPED_TRACE(s);
            EXPECT_FALSE(view.StageTitleUtf8(s).empty());
            const MapLayer play = view.Layer(s, 1);
            // Layer 1 is the play layer: it must hold exactly one 240 (the legend's P) and at
            // least one 241, and layers 0 and 2, when present, may hold no cell from 240 to 255.
            ASSERT_TRUE(play.present && play.IsComplete());
            EXPECT_EQ(CountMarkers(play, 240), 1);
            EXPECT_GT(CountMarkers(play, 241), 0);
            for (int l : {0, 2}) {
                const MapLayer other = view.Layer(s, l);
                if (!other.present) continue;
                EXPECT_TRUE(other.IsComplete());
                for (int marker = 240; marker < 256; ++marker)
                    EXPECT_EQ(CountMarkers(other, static_cast<uint8_t>(marker)), 0) << "layer " << l;
            }
        }
    }
}

// The standard collection shows every gimmick, both parallax layers and the
// camera's vertical scroll somewhere.
TEST(ShippedCollections, StandardCollectionUsesEveryGimmick) {
    ChunkFile file;
    CompileCollection(0, file);
    const StageCollection view(file);
    std::set<int> markers;
    bool back = false, front = false, tall = false, wide = false;
    for (int s = 0; s < view.StageCount(); ++s) {
        const MapLayer play = view.Layer(s, 1);
        for (int marker = 240; marker < 256; ++marker)
            if (CountMarkers(play, static_cast<uint8_t>(marker)) > 0) markers.insert(marker);
        // Only a back layer narrower than its play layer counts, because that is the one that
        // scrolls slower.
        back |= view.Layer(s, 0).present && view.Layer(s, 0).width < play.width;
        front |= view.Layer(s, 2).present;
        // Taller than 7 rows or wider than 10 columns goes beyond the 10 x 7 size that an empty
        // layer is stored with.
        tall |= play.height > 7;
        wide |= play.width > 10;
    }
    // Markers 241 to 251 must each appear somewhere; 252 to 255 are not required.
    for (int marker : {241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251}) EXPECT_TRUE(markers.count(marker)) << marker;
    EXPECT_TRUE(back && front && tall && wide);
}

TEST(ShippedCollections, HitTableUsesEveryBitAndSeveralFrictions) {
    ChunkFile file;
    CompileCollection(0, file);
    const HitTable hits = StageCollection(file).Hits();
    int bits = 0;
    std::set<int> frictions;
    // The low five bits are OR-ed together and must reach 31, so each flag is used at least once.
    // The bits from 5 up, read as friction, are counted only for chips that have one of the low
    // four bits set.
    for (uint8_t hit : hits) {
        bits |= hit & 31;
        if (hit & 15) frictions.insert(hit >> 5);
    }
    EXPECT_EQ(bits, 31);
    EXPECT_GE(frictions.size(), 4u);
    uint32_t size = 0;
    for (const char* key : {"MCD0", "MCD1", "MCD2"}) {
        // Packs the four characters little-endian, the first one in the lowest byte, to form the
        // chunk key.
        const uint32_t chunk = static_cast<uint32_t>(key[0]) | key[1] << 8 | key[2] << 16 | static_cast<uint32_t>(key[3]) << 24;
        const uint8_t* data = file.Find(chunk, &size);
        ASSERT_NE(data, nullptr) << key;
        EXPECT_EQ(data[0], 'B');
        // 54 bytes plus 512 x 480 pixels at 3 bytes each: 54 + 737280 = 737334 bytes per chunk.
        EXPECT_EQ(size, 54u + 512u * 480u * 3u);
    }
}

// The editor project holds the same chunks, stored (U = C).
TEST(ShippedCollections, ProjectFileIsAStoredCopy) {
    ChunkFile file;
    CompileCollection(0, file);
    TempDir dir;
    ASSERT_EQ(stage_source::SaveProject(file, dir.File("0.hzd")), 0);
    ChunkFile project;
    ASSERT_EQ(project.Load(dir.File("0.hzd")), 0);
    // Stored means equal compressed and uncompressed sizes. The stream must match the compiled one
    // byte for byte, and saving into a folder that does not exist must return 3.
    EXPECT_EQ(project.GetHeader().uncompressedSize, project.GetHeader().compressedSize);
    EXPECT_EQ(project.Stream(), file.Stream());
    EXPECT_EQ(stage_source::SaveProject(file, dir.File("missing/0.hzd")), 3);
}

} // namespace
