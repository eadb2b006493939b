/*
 * Tests clsBGM, the configuration tool's view of the BGM list: 15 slots in a fixed order, each
 * with an ID, a display text, a file name and a loop flag. Lines are read without regard to case.
 * They are written as ID "name" with an optional LOOP, ended by CR LF, with names in code page 932
 * on disk and UTF-8 in memory. The same file is exchanged both ways with the game's CBgmList.
 * Saving merges slots another copy changed on disk, keeps lines that name no slot, and refuses
 * names the game could not read back.
 */
#include "tools/config/model/clsBGM.h"

#include <gtest/gtest.h>

#include "data/TextCodec.h"
#include "sound/BgmList.h"
#include "tests/config/ReadText.h"
#include "tests/support/TempDir.h"

namespace {

struct BgmFileTest : testing::Test {
    TempDir dir;
    std::string path = dir.File("BGM.dat");
};

TEST_F(BgmFileTest, SlotsAreTheTunesInOrderAndStartEmpty)
{
    const clsBGM bgm(path);
    ASSERT_EQ(bgm.GetSize(), 15);
    EXPECT_EQ(bgm.GetText(0), "タイトル");
    EXPECT_EQ(bgm.GetText(9), "ウナギカズラが密生するステージ");
    EXPECT_EQ(bgm.GetText(14), "操作説明");
    // An index past the last slot gives empty text. A missing file leaves every name empty and
    // every loop off.
    EXPECT_EQ(bgm.GetText(15), "");
    EXPECT_EQ(bgm.GetFileNameByID("TITLE"), "");
    EXPECT_FALSE(bgm.GetLoopModeByText("タイトル"));
}

TEST_F(BgmFileTest, ReadsLinesIgnoringLetterCase)
{
    dir.Write("BGM.dat", std::string("title \"") + Utf8ToCp932("曲/タイトル.mid") + "\" loop\r\n"
                         "GAMEICE \"ice.ogg\"\r\n"
                         "GAMEICE \"ice2.ogg\" LOOP\r\n" // a later line replaces an earlier one
                         "MISS \"unclosed.wav\r\n"       // ignored
                         "NOSUCH \"x.mid\" LOOP\r\n"
                         "GAMEOVER\r\n");
    const clsBGM bgm(path);
    // The name was stored in code page 932 and comes back as UTF-8. The lowercase ID and loop word
    // still count.
    EXPECT_EQ(bgm.GetFileNameByText("タイトル"), "曲/タイトル.mid");
    EXPECT_TRUE(bgm.GetLoopModeByID("TITLE"));
    EXPECT_EQ(bgm.GetFileNameByID("GAMEICE"), "ice2.ogg");
    EXPECT_TRUE(bgm.GetLoopModeByText("冷たいステージ"));
    // The line with an unclosed quote is skipped, so MISS keeps an empty name and no loop, as does
    // GAMEOVER with no name at all.
    EXPECT_EQ(bgm.GetFileNameByID("MISS"), "");
    EXPECT_FALSE(bgm.GetLoopModeByID("MISS"));
    EXPECT_EQ(bgm.GetFileNameByID("GAMEOVER"), "");
}

TEST_F(BgmFileTest, WritesEverySlotInOrderWithCrLf)
{
    clsBGM bgm(path);
    bgm.SetFileNameByText("タイトル", "a.mid");
    bgm.SetLoopModeByText("タイトル", true);
    bgm.SetFileNameByID("EXPLAIN", "説明.mp3");
    // An unknown ID is ignored. Saving then writes all 15 slots in order, empty ones as "", with
    // LOOP only where it is set.
    bgm.SetFileNameByID("NOSUCH", "ignored.mid");
    ASSERT_EQ(bgm.SaveFile(), 0);
    EXPECT_EQ(ReadText(path), "TITLE \"a.mid\" LOOP\r\nGAMEHOBUN \"\"\r\nGAMEBANANA \"\"\r\nGAMENEEDLE \"\"\r\n"
                              "GAMEGEASPRIN \"\"\r\nGAMEWIND \"\"\r\nGAMEICE \"\"\r\nGAMEFIRE \"\"\r\n"
                              "GAMEMRFRAME \"\"\r\nGAMEEELPITCHER \"\"\r\nCLEAR \"\"\r\nENDING \"\"\r\nMISS \"\"\r\n"
                              "GAMEOVER \"\"\r\nEXPLAIN \"" +
                                  Utf8ToCp932("説明.mp3") + "\"\r\n");
}

TEST_F(BgmFileTest, TheGameReadsWhatTheToolWrote)
{
    clsBGM bgm(path);
    for (int index = 0; index < bgm.GetSize(); ++index) {
        bgm.SetFileNameByText(bgm.GetText(index), "曲" + std::to_string(index) + ".ogg");
        bgm.SetLoopModeByText(bgm.GetText(index), index % 2 == 1);
    }
    ASSERT_EQ(bgm.SaveFile(), 0);
    CBgmList game;
    ASSERT_EQ(game.Load(path), 0);
    for (int index = 0; index < bgm.GetSize(); ++index) {
        SCOPED_TRACE(index);
        // The game numbers slots from 1, so the tool's index i is the game's i + 1. Odd indices
        // loop.
        EXPECT_EQ(game.Get(index + 1).fileName, "曲" + std::to_string(index) + ".ogg");
        EXPECT_EQ(game.Get(index + 1).loop, index % 2 == 1);
    }
}

TEST_F(BgmFileTest, ReadsWhatTheGameFormatWrites)
{
    CBgmList game;
    ASSERT_TRUE(game.Set(BGM_GAMEWIND, "かぜ.flac", true));
    ASSERT_TRUE(game.Set(BGM_ENDING, "/abs/end.wav", false));
    ASSERT_EQ(game.Save(path), 0);
    const clsBGM bgm(path);
    EXPECT_EQ(bgm.GetFileNameByID("GAMEWIND"), "かぜ.flac");
    EXPECT_TRUE(bgm.GetLoopModeByID("GAMEWIND"));
    EXPECT_EQ(bgm.GetFileNameByID("ENDING"), "/abs/end.wav");
    EXPECT_FALSE(bgm.GetLoopModeByID("ENDING"));
    // Both sides give the same Format result for the same list.
    EXPECT_EQ(bgm.Format(), game.Format());
}

TEST_F(BgmFileTest, ANameTheFileCannotHoldWritesNothing)
{
    dir.Write("BGM.dat", "TITLE \"old.mid\"\r\n");
    for (const char* name : {"say \"hi\".mid", "two\nlines.mid", "emoji😀.mid"}) {
        SCOPED_TRACE(name);
        clsBGM bgm(path);
        bgm.SetFileNameByID("CLEAR", name);
        // CLEAR is the eleventh slot, index 10. SaveFile refuses the whole save and leaves the old
        // file as it was.
        EXPECT_EQ(bgm.FirstUnwritableSlot(), 10);
        EXPECT_EQ(bgm.SaveFile(), clsBGM::kUnwritableName);
        EXPECT_EQ(ReadText(path), "TITLE \"old.mid\"\r\n");
    }
}

// Another copy of the list changed while this one was open (a second tool,
// an edit by hand): both changes survive, and lines that name no slot stay.
TEST_F(BgmFileTest, SavingKeepsSlotsChangedOnDiskSinceReading)
{
    dir.Write("BGM.dat", "# my music\r\nTITLE \"a.mid\"\r\nCLEAR \"c.ogg\" LOOP\r\n");
    clsBGM mine(path);
    clsBGM other(path);
    other.SetFileNameByID("TITLE", "other.mid");
    other.SetLoopModeByID("CLEAR", false);
    ASSERT_EQ(other.SaveFile(), 0);
    mine.SetFileNameByID("MISS", "m.wav");
    // The second save keeps other's changes to TITLE and CLEAR, because mine did not change those
    // slots, and adds MISS. The line naming no slot ends up after the slots.
    ASSERT_EQ(mine.SaveFile(), 0);
    CBgmList game;
    ASSERT_EQ(game.Load(path), 0);
    EXPECT_EQ(game.Get(BGM_TITLE).fileName, "other.mid");
    EXPECT_FALSE(game.Get(BGM_CLEAR).loop);
    EXPECT_EQ(game.Get(BGM_CLEAR).fileName, "c.ogg");
    EXPECT_EQ(game.Get(BGM_MISS).fileName, "m.wav");
    EXPECT_TRUE(ReadText(path).ends_with("\r\n# my music\r\n")) << ReadText(path);
}

// The game reads names of up to 255 bytes in code page 932 and skips longer
// ones; the tool takes exactly the names the game reads back.
TEST_F(BgmFileTest, NamesAreCheckedAgainstWhatTheGameReadsBack)
{
    const std::string kanji = "曲"; // two bytes on disk
    std::string longest;
    for (int i = 0; i < 127; ++i)
        longest += kanji;
    // In UTF-8 this name is 127 * 3 + 1 = 382 bytes, yet it is accepted, because length is counted
    // after conversion: 127 * 2 + 1 = 255.
    longest += "x"; // 255 bytes
    const struct {
        std::string name;
        clsBGM::NameCheck check;
    } cases[] = {
        {std::string(255, 'a'), clsBGM::kNameOk},
        {std::string(256, 'a'), clsBGM::kNameTooLong},
        {longest, clsBGM::kNameOk},
        {longest + "y", clsBGM::kNameTooLong},
        {"", clsBGM::kNameOk},
        {"say \"hi\".mid", clsBGM::kUnwritableCharacter},
        {std::string(300, 'a') + "\n", clsBGM::kUnwritableCharacter},
        {"emoji😀.mid", clsBGM::kUnwritableCharacter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        // The 301-byte name with a line feed reports an unwritable character, not a length
        // problem.
        EXPECT_EQ(clsBGM::CheckFileName(c.name), c.check);
        clsBGM bgm(path);
        bgm.SetFileNameByID("GAMEICE", c.name);
        // SaveFile succeeds exactly when CheckFileName accepts the name, and every accepted name
        // is read back unchanged by the game.
        ASSERT_EQ(bgm.SaveFile() == 0, c.check == clsBGM::kNameOk);
        if (c.check != clsBGM::kNameOk)
            continue;
        CBgmList game;
        ASSERT_EQ(game.Load(path), 0);
        EXPECT_EQ(game.Get(BGM_GAMEICE).fileName, c.name);
    }
}

TEST_F(BgmFileTest, AFailedWriteLeavesNoFileBehind)
{
    clsBGM bgm(dir.File("missing/BGM.dat"));
    // The failed save returns non-zero and does not create the missing folder.
    EXPECT_NE(bgm.SaveFile(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

} // namespace
