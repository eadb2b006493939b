/*
 * Tests the slot table and CBgmList, which reads and writes the BGM.dat music list. The slot table
 * maps each tune from BGM_TITLE up to BGM_TUNE_COUNT to an identifier and a display text, and the
 * two lookups map back. CBgmList holds a file name and a loop flag per slot. ParseLine and Load
 * fill it, Set checks names, and Save writes every slot. The tests pin the parsing rules, the CR
 * LF line split, the written layout and what Set refuses.
 */
#include "sound/BgmList.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

std::string ReadText(const std::string& path) {
    // The bytes are kept as they are, so the check sees exactly what Save wrote.
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(BgmSlots, IdentifiersAndTextsInSlotOrder) {
    const char* const identifiers[] = {"TITLE", "GAMEHOBUN", "GAMEBANANA", "GAMENEEDLE", "GAMEGEASPRIN",
                                       "GAMEWIND", "GAMEICE", "GAMEFIRE", "GAMEMRFRAME", "GAMEEELPITCHER",
                                       "CLEAR", "ENDING", "MISS", "GAMEOVER", "EXPLAIN"};
    // Tune numbers start at 1 for TITLE, so identifiers[tune - 1] lines up with each slot.
    for (int tune = BGM_TITLE; tune < BGM_TUNE_COUNT; ++tune) {
        const BgmSlotInfo& slot = GetBgmSlotInfo(tune);
        EXPECT_STREQ(slot.identifier, identifiers[tune - 1]);
        EXPECT_EQ(FindBgmSlotByIdentifier(slot.identifier), tune);
        EXPECT_EQ(FindBgmSlotByText(slot.text), tune);
    }
    EXPECT_STREQ(GetBgmSlotInfo(BGM_GAMEICE).text, "冷たいステージ");
    EXPECT_STREQ(GetBgmSlotInfo(BGM_EXPLAIN).text, "操作説明");
    for (int outside : {0, -1, 16}) {
        // Numbers outside the table get an entry with an empty identifier instead of failing.
        EXPECT_STREQ(GetBgmSlotInfo(outside).identifier, "");
    }
    EXPECT_EQ(FindBgmSlotByIdentifier("title"), 0); // exact, for the tool's lists
    EXPECT_EQ(FindBgmSlotByIdentifier(""), 0);
    // No match, and a null text, both give 0.
    EXPECT_EQ(FindBgmSlotByText(nullptr), 0);
}

TEST(BgmList, ReadsLinesAsTheGameAndTheToolDo) {
    CBgmList list;
    list.ParseLine("gameice \"cold.mp3\" loop");
    // Leading blanks, commas and tabs are skipped, and a comma may stand between identifier and
    // name.
    list.ParseLine(" ,\tTITLE,\"title.mid\"");
    list.ParseLine("CLEAR\"clear.mid\"LOOPING");     // no blanks needed; LOOPING counts as LOOP
    list.ParseLine("CLEARLY \"other.mid\"");          // CLEAR, then no quote: ignored
    list.ParseLine("MISS \"first.mid\" LOOP");
    list.ParseLine("MISS \"second.mid\"");               // a later line replaces an earlier one
    list.ParseLine("ENDING \"open.mid");                  // unclosed: ignored
    list.ParseLine("ENDING nothing quoted");
    // UNKNOWN matches no identifier, and the empty line after it changes nothing.
    list.ParseLine("UNKNOWN \"x.mid\" LOOP");
    list.ParseLine("");
    EXPECT_EQ(list.Get(BGM_GAMEICE).fileName, "cold.mp3");
    EXPECT_TRUE(list.Get(BGM_GAMEICE).loop);
    EXPECT_EQ(list.Get(BGM_TITLE).fileName, "title.mid");
    EXPECT_FALSE(list.Get(BGM_TITLE).loop);
    EXPECT_EQ(list.Get(BGM_CLEAR).fileName, "clear.mid");
    EXPECT_TRUE(list.Get(BGM_CLEAR).loop);
    EXPECT_EQ(list.Get(BGM_MISS).fileName, "second.mid");
    EXPECT_FALSE(list.Get(BGM_MISS).loop);
    // Both ENDING lines were ignored, so the slot stays empty.
    EXPECT_EQ(list.Get(BGM_ENDING).fileName, "");
    EXPECT_EQ(list.Get(BGM_NONE).fileName, "");
    EXPECT_EQ(list.Get(99).fileName, "");
}

TEST(BgmList, LoadSplitsAtCrLfOnlyAndStartsFromEmptySlots) {
    TempDir dir;
    // The middle line ends in LF alone, so CLEAR and MISS share one line.
    const std::string path = dir.Write("BGM.dat", "TITLE \"a.mid\" LOOP\r\nCLEAR \"b.mid\"\nMISS \"c.mid\"\r\n");
    CBgmList list;
    // A stale entry, to show that Load starts from empty slots.
    list.Set(BGM_GAMEFIRE, "stale.mid", true);
    ASSERT_EQ(list.Load(path), 0);
    EXPECT_EQ(list.Get(BGM_TITLE).fileName, "a.mid");
    // The LF alone belongs to the CLEAR line, whose LOOP test then fails.
    EXPECT_EQ(list.Get(BGM_CLEAR).fileName, "b.mid");
    // The MISS text was swallowed into the CLEAR line.
    EXPECT_EQ(list.Get(BGM_MISS).fileName, "");
    EXPECT_EQ(list.Get(BGM_GAMEFIRE).fileName, "");
    // A failed Load still empties every slot.
    EXPECT_NE(list.Load(dir.File("missing.dat")), 0);
    EXPECT_EQ(list.Get(BGM_TITLE).fileName, "");
}

TEST(BgmList, WritesEverySlotAndReadsItBack) {
    TempDir dir;
    CBgmList list;
    ASSERT_TRUE(list.Set(BGM_TITLE, "/music/タイトル.mid", true));
    ASSERT_TRUE(list.Set(BGM_GAMEOVER, "over.mp3", false));
    ASSERT_EQ(list.Save(dir.File("BGM.dat")), 0);
    const std::string text = ReadText(dir.File("BGM.dat"));
    // Every slot is written in slot order, empty ones as "", with LOOP only when set, and each
    // line ends in CR LF.
    EXPECT_EQ(text,
              "TITLE \"/music/\x83\x5e\x83\x43\x83\x67\x83\x8b.mid\" LOOP\r\n" // code page 932 on disk
              "GAMEHOBUN \"\"\r\nGAMEBANANA \"\"\r\nGAMENEEDLE \"\"\r\nGAMEGEASPRIN \"\"\r\n"
              "GAMEWIND \"\"\r\nGAMEICE \"\"\r\nGAMEFIRE \"\"\r\nGAMEMRFRAME \"\"\r\n"
              "GAMEEELPITCHER \"\"\r\nCLEAR \"\"\r\nENDING \"\"\r\nMISS \"\"\r\n"
              "GAMEOVER \"over.mp3\"\r\nEXPLAIN \"\"\r\n");
    CBgmList again;
    ASSERT_EQ(again.Load(dir.File("BGM.dat")), 0);
    // Reading the file back restores each name and loop flag.
    for (int tune = BGM_TITLE; tune < BGM_TUNE_COUNT; ++tune) {
        EXPECT_EQ(again.Get(tune).fileName, list.Get(tune).fileName) << tune;
        EXPECT_EQ(again.Get(tune).loop, list.Get(tune).loop) << tune;
    }
}

TEST(BgmList, RefusesWhatTheFileCannotHold) {
    CBgmList list;
    ASSERT_TRUE(list.Set(BGM_MISS, "keep.mid", true));
    // Each name breaks one rule: a quote, a line break, 256 bytes, a character code page 932
    // lacks, NUL bytes, or more than 255 bytes once converted.
    const std::string refused[] = {
        "with \"quote\".mid", "line\r\nbreak.mid", std::string(256, 'm'),
        "\xf0\x9f\x8e\xb5.mid", // no such character in code page 932
        std::string(128, '\x00') + "x",
        // 130 two-byte characters: 260 bytes on disk
        [] { std::string s; for (int i = 0; i < 130; ++i) s += "あ"; return s; }(),
    };
    for (const std::string& name : refused) {
        EXPECT_FALSE(list.Set(BGM_MISS, name, false));
    }
    // A refused Set leaves the slot as it was, loop flag included.
    EXPECT_EQ(list.Get(BGM_MISS).fileName, "keep.mid");
    EXPECT_TRUE(list.Get(BGM_MISS).loop);
    EXPECT_FALSE(list.Set(BGM_NONE, "a.mid", false));
    EXPECT_FALSE(list.Set(BGM_TUNE_COUNT, "a.mid", false));
    // 255 bytes is the longest accepted name, and an empty name is accepted too.
    EXPECT_TRUE(list.Set(BGM_MISS, std::string(255, 'm'), false));
    EXPECT_TRUE(list.Set(BGM_MISS, "", false));
}

} // namespace
