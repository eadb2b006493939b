#include "tools/config/model/clsReplayList.h"

#include <gtest/gtest.h>

#include "data/ChunkFile.h"
#include "data/TextCodec.h"
#include "tests/support/DataFoldersScope.h"
#include "tests/support/TempDir.h"

namespace {

#ifdef HZ_STAGELIB_DIR
constexpr const char* kLibraryFolder = HZ_STAGELIB_DIR;
#else
constexpr const char* kLibraryFolder = "";
#endif

struct ReplayListTest : testing::Test {
    TempDir dir;
    DataFoldersScope folders{{AsDataFolder(dir.Path().string()), ""}};

    // A replay of the stage index with that title; long key data makes it
    // compress, so both stored and compressed containers are read.
    void WriteReplay(const std::string& name, int32_t stage, const std::string& titleUtf8, size_t frames = 4)
    {
        ChunkFile replay;
        const std::vector<uint8_t> keys(frames * 2, 0);
        replay.SetChunk(MakeChunkKey("RPLY"), static_cast<uint32_t>(keys.size()), keys.data());
        replay.SetChunk(MakeChunkKey("STGN"), 4, &stage);
        const std::string title = Utf8ToCp932(titleUtf8);
        replay.SetChunk(GetChunkType("TL", stage), static_cast<uint32_t>(title.size() + 1), title.c_str());
        ASSERT_EQ(replay.Save(dir.File(name)), 0);
    }

    std::vector<std::string> Texts(const clsReplayList& list)
    {
        std::vector<std::string> texts;
        for (const clsReplayList::Line& line : list.Lines())
            texts.push_back(line.text);
        return texts;
    }
};

TEST(ReplayCommand, StageKeysAndArguments)
{
    EXPECT_EQ(GetChunkType("TL", 9), MakeChunkKey("TL09"));
    EXPECT_EQ(GetChunkType("TL", 26), MakeChunkKey("TL1A"));
    EXPECT_EQ(ReplayArguments("REPLAY", "001.hzr"), (std::vector<std::string>{"REPLAY", "001"}));
    // Only the last extension goes: the game adds it back.
    EXPECT_EQ(ReplayArguments("RECORD", "my .hzr run.hzr"), (std::vector<std::string>{"RECORD", "my .hzr run"}));
    EXPECT_EQ(ReplayArguments("REPLAY", "a.hzr.HZR"), (std::vector<std::string>{"REPLAY", "a.hzr.HZR"}));
    EXPECT_EQ(ReplayArguments("RECORD", "Demo Clip.HZR"), (std::vector<std::string>{"RECORD", "Demo Clip.HZR"}));
    EXPECT_EQ(ReplayArguments("REPLAY", "sub/b.hzr"), (std::vector<std::string>{"REPLAY", "sub/b"}));
}

TEST_F(ReplayListTest, CaptionsComeFromTheLibrary)
{
    WriteReplay("001.hzr", 9, "さいごの面");
    WriteReplay("002.hzr", 0, "はじめ", 5000);
    dir.Write("003.hzr", "notachunkfile at all");
    dir.Write("004.hzr", std::string("hobunzs1\x10\0\0\0\x10\0\0\0 short", 22)); // sizes past the end
    dir.Write("005.hzr", std::string("hobunzs1\xff\xff\xff\x0f\x02\0\0\0ab", 18)); // decodes to nothing sane
    dir.Write("notes.txt", "x");
    StageCompilerLibrary library(kLibraryFolder);
    ASSERT_TRUE(library.Probe());
    clsReplayList list(library);
    list.RefreshReplayList();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"001 - 10面 さいごの面", "002 - 1面 はじめ", "003 - ",
                                                     "004 - 1面 ", "005 - 1面 "}));
    EXPECT_EQ(list.Lines()[0].fileName, "001.hzr");
    EXPECT_EQ(list.Lines()[0].path, dir.File("001.hzr"));
}

// Installed: the user's replays first, then the shipped ones they do not
// hide; each deletable only where the user may write.
TEST_F(ReplayListTest, UserReplaysComeFirstAndHideShippedOnesOfTheSameName)
{
    TempDir shipped;
    shipped.Write("000.hzr", "shipped demo");
    shipped.Write("001.hzr", "shipped demo");
    WriteReplay("001.hzr", 0, "");
    WriteReplay("100.hzr", 0, "");
    const DataFoldersScope installed({AsDataFolder(dir.Path().string()), AsDataFolder(shipped.Path().string())});
    StageCompilerLibrary library(dir.Path().string()); // no library: names only
    clsReplayList list(library);
    list.RefreshReplayList();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"001", "100", "000"}));
    EXPECT_EQ(list.Lines()[0].path, dir.File("001.hzr"));
    EXPECT_EQ(list.Lines()[2].path, shipped.File("000.hzr"));
    int next = 0;
    EXPECT_FALSE(list.Delete(2, next)); // a shipped demo stays
    EXPECT_TRUE(std::filesystem::exists(shipped.File("000.hzr")));
    EXPECT_TRUE(list.Delete(0, next));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"100", "000", "001"})); // the shipped one shows again
}

TEST_F(ReplayListTest, WithoutTheLibraryNamesStandAlone)
{
    WriteReplay("001.hzr", 9, "さいごの面");
    WriteReplay("b.HZR", 1, "x");
    StageCompilerLibrary library(dir.Path().string()); // no library there nor on the search path
    EXPECT_FALSE(library.Probe());
    clsReplayList list(library);
    list.RefreshReplayList();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"001", "b"}));
}

// The folder as it is now, even when the number of files stayed the same,
// and a file rewritten under its name is read again.
TEST_F(ReplayListTest, RefreshShowsTheFolderAsItIsNow)
{
    StageCompilerLibrary library(kLibraryFolder);
    clsReplayList list(library);
    WriteReplay("001.hzr", 0, "はじめ");
    list.RefreshReplayList();
    std::filesystem::rename(dir.File("001.hzr"), dir.File("009.hzr"));
    list.RefreshReplayList();
    EXPECT_EQ(Texts(list), std::vector<std::string>{"009 - 1面 はじめ"});
    WriteReplay("010.hzr", 0, "");
    list.RefreshReplayList();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"009 - 1面 はじめ", "010 - 1面 "}));
    WriteReplay("009.hzr", 2, "みっつめの面", 300);
    list.RefreshReplayList();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"009 - 3面 みっつめの面", "010 - 1面 "}));
    std::filesystem::remove(dir.File("009.hzr"));
    list.RefreshReplayList();
    EXPECT_EQ(Texts(list), std::vector<std::string>{"010 - 1面 "});
}

TEST_F(ReplayListTest, DeletingSelectsTheLineAbove)
{
    for (const char* name : {"001.hzr", "002.hzr", "003.hzr"})
        WriteReplay(name, 0, "");
    StageCompilerLibrary library(dir.Path().string());
    clsReplayList list(library);
    list.RefreshReplayList();
    int next = 99;
    ASSERT_TRUE(list.Delete(2, next));
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("003.hzr")));
    ASSERT_TRUE(list.Delete(0, next));
    EXPECT_EQ(next, -1);
    EXPECT_EQ(Texts(list), std::vector<std::string>{"002"});
    EXPECT_FALSE(list.Delete(5, next));
    EXPECT_EQ(next, -1);
}

// Another program deleted the file after it was listed: the user wanted it
// gone, and it is.
TEST_F(ReplayListTest, AFileAlreadyGoneCountsAsDeleted)
{
    for (const char* name : {"001.hzr", "002.hzr"})
        WriteReplay(name, 0, "");
    StageCompilerLibrary library(dir.Path().string());
    clsReplayList list(library);
    list.RefreshReplayList();
    std::filesystem::remove(dir.File("002.hzr"));
    int next = 99;
    EXPECT_TRUE(list.Delete(1, next));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(Texts(list), std::vector<std::string>{"001"});
}

} // namespace
