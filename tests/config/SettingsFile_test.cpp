/*
 * Tests clsSettings, the tool's model of the settings file, on its own and against CSettings, the
 * game's reader and writer of the same file. Fixtures write a file into a temporary folder and
 * load it. Tests then check the text Format produces, the values Get returns, the lines kept
 * unread, and whether the game, reading the saved file, accepts its records. The side-by-side
 * tests interleave a live CSettings and the tool on one file, with a ManualClock so play time
 * moves only when the test advances it. They show that each writer merges only its own changes.
 * Records and durations are also checked as display text.
 */
#include "tools/config/model/clsSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "common/FileReplace.h"
#include "common/Settings.h"
#include "tests/support/ManualClock.h"
#include "tests/config/ReadText.h"
#include "tests/support/TempDir.h"
#include "tools/config/model/PlayRecords.h"

namespace {

// dir is declared before ini so that it exists when ini's initialiser calls dir.File.
struct SettingsFileTest : testing::Test {
    TempDir dir;
    std::string ini = dir.File("hobunz.ini");

    // Writes the text as the whole file and loads it. The test fails when Load reports that no
    // file was read.
    clsSettings LoadText(const std::string& text)
    {
        dir.Write("hobunz.ini", text);
        clsSettings settings;
        EXPECT_TRUE(settings.Load(ini));
        return settings;
    }
};

// The tool's value for a settings-file key: a setting or a key assignment;
// none for keys the tool does not know.
std::optional<int32_t> ToolValue(const clsSettings& settings, const std::string& key)
{
    // Setting names are searched before key identifiers, so a name present in both would return
    // the setting.
    for (int k = 0; k < SETTING_COUNT; ++k) {
        if (key == clsSettings::KeyName(static_cast<SettingKey>(k)))
            return settings.Get(static_cast<SettingKey>(k));
    }
    for (const KeyAssignment& assignment : settings.Keys()) {
        if (key == assignment.identifier)
            return assignment.code;
    }
    return std::nullopt;
}

// Every value of the game's settings is the tool's, except ZOOM, which the
// tool keeps as a line, and the ones given, which it normalises on reading.
void ExpectSameValues(const CSettings& game, const clsSettings& settings, const std::set<std::string>& normalised = {})
{
    for (int entry = 0; entry < CSettings::kEntryCount; ++entry) {
        const std::string key = game.GetEntry(entry).key;
        SCOPED_TRACE(key);
        const std::optional<int32_t> toolValue = ToolValue(settings, key);
        if (!toolValue) {
            EXPECT_EQ(key, "ZOOM");
            continue;
        }
        // Normalised keys only have to exist in the tool, since Load may change their raw value;
        // for example, BGM 7 reads as 0.
        if (!normalised.contains(key)) {
            EXPECT_EQ(*toolValue, *game.GetEntry(entry).value);
        }
    }
}

// The fifteen key lines written after the settings, each with code 0 when the file gives none. The
// order matters because Format output is compared whole.
constexpr const char* kDefaultKeyLines =
    "KEY_PAUSE 0\r\nKEY_UP 0\r\nKEY_LEFT 0\r\nKEY_RIGHT 0\r\nKEY_DOWN 0\r\nKEY_JUMP 0\r\nKEY_ATTACK 0\r\n"
    "KEY_SMILE 0\r\nKEY_FPS 0\r\nKEY_BGMNONE 0\r\nKEY_BGMDEF 0\r\nKEY_BGMUSER 0\r\nKEY_CAPTURE 0\r\n"
    "KEY_RECORD 0\r\nKEY_EXIT 0\r\n";

TEST_F(SettingsFileTest, WithoutAFileTheDefaultsAreWrittenInOrder)
{
    clsSettings settings;
    // Load returns false for a missing file and keeps the defaults. Format then writes the
    // settings first, then the keys, all with CRLF endings.
    EXPECT_FALSE(settings.Load(ini));
    EXPECT_EQ(settings.Format(), std::string("BGM 0\r\nFULLSCREEN 0\r\nBACKGROUND 0\r\nCHARACTER 0\r\nVIEWTIME 0\r\n"
                                             "RECORDCLEAR 0\r\nRECORDMISS 0\r\nRECORDNUMBER 0\r\nBANANA 0\r\n"
                                             "PLAYTIME 0\r\nSLEEPTIME 0\r\nCHECKSUM 0\r\n") +
                                     kDefaultKeyLines);
    ASSERT_EQ(settings.Save(ini), 0);
    // Save returns 0 on success and writes exactly the text Format gives.
    EXPECT_EQ(ReadText(ini), settings.Format());
}

TEST_F(SettingsFileTest, ValuesAControlCannotShowAreNormalisedOnReading)
{
    struct Case {
        const char* line;
        SettingKey key;
        int32_t value;
    };
    // Some out-of-range values fall back to 0 (BGM 7, BGM -1, RECORDMISS -5), others are clamped
    // to the top (VIEWTIME 6 to 2, RECORDCLEAR 150 to 100, RECORDNUMBER 5000 to 1000). GRAVITY,
    // FPS and CHECKSUM are kept as read. Key names match in any case, and a key without a number
    // reads as 0.
    const Case cases[] = {
        {"BGM 7", SET_BGM, 0},           {"BGM -1", SET_BGM, 0},          {"bgm 2", SET_BGM, 2},
        {"VIEWTIME 6", SET_VIEWTIME, 2}, {"RECORDCLEAR 150", SET_RECORDCLEAR, 100},
        {"RECORDMISS -5", SET_RECORDMISS, 0}, {"RECORDNUMBER 5000", SET_RECORDNUMBER, 1000},
        {"GRAVITY 9", SET_GRAVITY, 9},   {"BACKGROUND 2", SET_BACKGROUND, 2}, {"FPS 33", SET_FPS, 33},
        {"CHECKSUM 12345", SET_CHECKSUM, 12345}, {"BGM", SET_BGM, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const clsSettings settings = LoadText(std::string(c.line) + "\r\n");
        EXPECT_EQ(settings.Get(c.key), c.value);
        // Format writes back the normalised value, not the file's. The line is consumed, so
        // nothing is kept.
        const std::string written = std::string(clsSettings::KeyName(c.key)) + " " + std::to_string(c.value) + "\r\n";
        EXPECT_NE(settings.Format().find(written), std::string::npos) << settings.Format();
        EXPECT_TRUE(settings.KeptLines().empty());
    }
}

TEST_F(SettingsFileTest, GravityNoneIsOfferedByItsSecretOrByAGravityOfThree)
{
    // A gravity of 3 is kept as read and on its own offers the no-gravity choice. ANDBALLOON 1
    // offers it too, while FEATHERIRON with gravity 2 does not.
    EXPECT_TRUE(LoadText("GRAVITY 3\r\n").OffersNoGravity());
    EXPECT_EQ(LoadText("GRAVITY 3\r\n").Get(SET_GRAVITY), 3);
    EXPECT_TRUE(LoadText("ANDBALLOON 1\r\n").OffersNoGravity());
    EXPECT_FALSE(LoadText("GRAVITY 2\r\nFEATHERIRON 1\r\n").OffersNoGravity());
}

TEST_F(SettingsFileTest, UnknownLinesAreWrittenBackAfterTheKeys)
{
    const std::string progress = "PROGRESS \"/games/hobunz/0.hzs\" 3";
    // ZOOM, PROGRESS and the blank line are unknown to the tool and are kept in their order.
    // KEY_EXIT without a number is still a key with code 0, and the lower-case key_left matches
    // KEY_LEFT.
    const clsSettings settings = LoadText("ZOOM 1\r\n" + progress + "\r\nKEY_JUMP 90\r\nkey_left 65\r\n\r\n" +
                                          "KEY_EXIT\r\nCHECKSUM 2\r\n");
    ASSERT_EQ(settings.KeptLines(), (std::vector<std::string>{"ZOOM 1", progress, ""}));
    EXPECT_EQ(settings.Keys()[settings.GetKeyByDsc("ジャンプ")].code, 90);
    EXPECT_EQ(settings.Keys()[settings.GetKeyByDsc("左")].code, 65);
    const std::string text = settings.Format();
    EXPECT_NE(text.find("KEY_JUMP 90\r\n"), std::string::npos);
    // Kept lines come after the last key line, KEY_EXIT.
    EXPECT_TRUE(text.ends_with("KEY_EXIT 0\r\nZOOM 1\r\n" + progress + "\r\n\r\n")) << text;
}

TEST_F(SettingsFileTest, SecretsAreWrittenOnlyWhenNotZero)
{
    clsSettings settings = LoadText("SMILES 0\r\nTIMEMASTER 4\r\nHYPER 0\r\nESP 1\r\n");
    const std::string text = settings.Format();
    // Secrets read as 0 are left out of the written text.
    EXPECT_EQ(text.find("SMILES"), std::string::npos);
    EXPECT_EQ(text.find("HYPER"), std::string::npos);
    // Nonzero secrets sit in a fixed place between SLEEPTIME and CHECKSUM.
    EXPECT_LT(text.find("SLEEPTIME 0\r\nTIMEMASTER 4\r\nESP 1\r\nCHECKSUM 0\r\n"), text.size());
    // WasRead records that a secret was in the file even when its value was 0, and is false for
    // one that was absent.
    EXPECT_TRUE(settings.WasRead(SET_SMILES));
    EXPECT_FALSE(settings.WasRead(SET_EYEWITNESS));
}

TEST_F(SettingsFileTest, TheSmileKeyIsListedOnlyAfterAnAllClear)
{
    // GetKeyByDsc finds an assignment by its description and returns -1 when none matches.
    const int smile = clsSettings().GetKeyByDsc("にっこり");
    ASSERT_EQ(smile, 7);
    EXPECT_EQ(clsSettings().GetKeyByDsc("ない"), -1);
    // The smile key is hidden while SMILES, the count of full clears, is 0; the key before it
    // stays listed.
    EXPECT_FALSE(LoadText("SMILES 0\r\n").IsKeyListed(smile));
    EXPECT_TRUE(LoadText("SMILES 0\r\n").IsKeyListed(smile - 1));
    EXPECT_TRUE(LoadText("SMILES 3\r\n").IsKeyListed(smile));
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFile)
{
    dir.Write("hobunz.ini", "BGM 1\r\n");
    clsSettings settings;
    settings.Load(ini);
    // A directory under the name Save uses for its temporary file makes the write fail before the
    // real file is replaced. Save returns 1 and the old contents survive.
    std::filesystem::create_directory(ReplacementTempName(ini)); // the temporary file cannot be made
    EXPECT_EQ(settings.Save(ini), 1);
    EXPECT_EQ(ReadText(ini), "BGM 1\r\n");
}

// The game's own reader over the tool's file: same values, records kept.
TEST_F(SettingsFileTest, TheGameReadsWhatTheToolWrote)
{
    const std::string collection = dir.Write("0.hzs", "x");
    const int32_t records[] = {1234, 100000, 30000, 5, 2, 7}; // BANANA ... OUTLINE, then the progress value
    int32_t checksum = 0;
    for (const int32_t record : records)
        checksum += __builtin_popcount(static_cast<uint32_t>(record));
    clsSettings settings = LoadText("BANANA 1234\r\nPLAYTIME 100000\r\nSLEEPTIME 30000\r\nSMILES 5\r\nOUTLINE 2\r\n"
                                    "PROGRESS \"" + collection + "\" 7\r\nCHECKSUM " + std::to_string(checksum) + "\r\n");
    // Every value the tool's controls change; the records stay as read.
    const SettingKey editable[] = {SET_BGM,         SET_FULLSCREEN, SET_BACKGROUND, SET_CHARACTER, SET_VIEWTIME,
                                   SET_RECORDCLEAR, SET_RECORDMISS, SET_RECORDNUMBER, SET_FPS,     SET_ESP,
                                   SET_GRAVITY,     SET_DRAWMETHOD, SET_HYPER};
    // The thirteen editable settings get the distinct values 1 to 13, so a value written under the
    // wrong key would show.
    int32_t value = 1;
    for (const SettingKey key : editable)
        settings.Set(key, value++);
    // Each key assignment gets a distinct code, from 65 upward.
    for (int index = 0; index < static_cast<int>(settings.Keys().size()); ++index)
        settings.SetKeyCode(index, 65 + index);
    ASSERT_EQ(settings.Save(ini), 0);

    ManualClock clock;
    CSettings game(ini, clock);
    game.Discard();
    // Every value the tool saved must read the same in the game.
    ExpectSameValues(game, settings);
    EXPECT_EQ(game.BANANA, 1234); // the checksum was accepted
    EXPECT_EQ(game.OUTLINE, 2);
    EXPECT_EQ(game.GetProgress(collection), 7);
    EXPECT_EQ(game.keys[KEY_PAUSE], 65);
    EXPECT_EQ(game.keys[KEY_EXIT], 65 + KEY_COUNT - 1); // listed last, the game's first key id
}

TEST_F(SettingsFileTest, AFileTheGameWroteOpensWithEveryValue)
{
    const std::string collection = dir.Write("stages/a.hzs", "x");
    {
        ManualClock clock;
        dir.Write("hobunz.ini", "");
        CSettings game(ini, clock);
        int32_t value = 3;
        for (int entry = 0; entry < CSettings::kEntryCount; ++entry)
            *game.GetEntry(entry).value = value++;
        game.SetProgress(collection, 12);
        ASSERT_EQ(game.Write(), 0);
        game.Discard();
    }
    clsSettings settings;
    ASSERT_TRUE(settings.Load(ini));
    ManualClock clock;
    CSettings game(ini, clock);
    game.Discard();
    // These five are normalised by Load, so the game's raw values need not survive.
    ExpectSameValues(game, settings, {"BGM", "VIEWTIME", "RECORDCLEAR", "RECORDMISS", "RECORDNUMBER"});
    // The checksum read from the file equals what the game computes over its own values.
    EXPECT_EQ(settings.Get(SET_CHECKSUM), game.ComputeChecksum());
    // ZOOM 5 means ZOOM is the game's third entry, since the values began at 3.
    EXPECT_EQ(settings.KeptLines(), (std::vector<std::string>{"ZOOM 5", "PROGRESS \"" + collection + "\" 12"}));

    // Saved again untouched, the game reads the same records and progress.
    ASSERT_EQ(settings.Save(ini), 0);
    CSettings again(ini, clock);
    again.Discard();
    EXPECT_EQ(again.BANANA, game.BANANA);
    EXPECT_EQ(again.ANDBALLOON, game.ANDBALLOON);
    EXPECT_EQ(again.GetProgress(collection), 12);
}

// The tool and the game run side by side on one file. Each writes back only
// what it changed since it read the file, into the file as it is then.
struct SideBySideTest : SettingsFileTest {
    // Play time comes only from this clock: advancing it 60000 adds 60 to PLAYTIME when the game
    // writes.
    ManualClock clock{1000};
    std::string collection = dir.Write("0.hzs", "x");

    // The records the game accepts from the file: its checksum matched.
    void ExpectGameReads(int32_t playtime, int32_t banana, int32_t jumpKey, int32_t bgm)
    {
        CSettings game(ini, clock);
        game.Discard();
        EXPECT_EQ(game.PLAYTIME, playtime);
        EXPECT_EQ(game.BANANA, banana);
        EXPECT_EQ(game.keys[KEY_JUMP], jumpKey);
        EXPECT_EQ(game.BGM, bgm);
        // Progress and the VIDEOCODEC line must survive whichever program wrote last.
        EXPECT_EQ(game.GetProgress(collection), 2);
        EXPECT_EQ(game.GetOtherLine("VIDEOCODEC"), "ffv1 -1 0 0");
    }
    int JumpKey(const clsSettings& tool) const { return tool.GetKeyByDsc("ジャンプ"); }
};

TEST_F(SideBySideTest, TheToolSavingKeepsWhatTheGameWroteWhileItWasOpen)
{
    // CHECKSUM 6 matches the records: 100 has three set bits, 3 has two, and the progress 2 has
    // one.
    dir.Write("hobunz.ini", "BGM 1\r\nPLAYTIME 100\r\nBANANA 3\r\nPROGRESS \"" + collection +
                                "\" 2\r\nCHECKSUM 6\r\n");
    clsSettings tool;
    ASSERT_TRUE(tool.Load(ini));
    {
        CSettings game(ini, clock); // "再生" from the tool: the game plays and exits
        clock.Advance(60000);
        game.BANANA = 7;
        game.SetOtherLine("VIDEOCODEC", "ffv1 -1 0 0");
        // The game's instance is destroyed at the end of this scope, so it writes BANANA 7,
        // FULLSCREEN 1, VIDEOCODEC and 60 more seconds into the file the tool already read.
        game.FULLSCREEN = 1;
    }
    tool.SetKeyCode(JumpKey(tool), 90);
    // The tool saves its one change, the jump key, into the file the game rewrote; PLAYTIME 160
    // and BANANA 7 stay.
    ASSERT_EQ(tool.Save(ini), 0);
    ExpectGameReads(160, 7, 90, 1);
    EXPECT_NE(ReadText(ini).find("FULLSCREEN 1\r\n"), std::string::npos) << ReadText(ini);
    // Saved again with nothing new: the tool's key stays, nothing of the game's returns to old values.
    ASSERT_EQ(tool.Save(ini), 0);
    ExpectGameReads(160, 7, 90, 1);
}

TEST_F(SideBySideTest, TheGameExitingKeepsWhatTheToolSavedWhileItRan)
{
    dir.Write("hobunz.ini", "PLAYTIME 100\r\nBANANA 3\r\nPROGRESS \"" + collection +
                                "\" 2\r\nVIDEOCODEC ffv1 -1 0 0\r\nFUTURE kept\r\nCHECKSUM 6\r\n");
    // The game stays open across the tool's save; reset then makes it write last.
    auto game = std::make_unique<CSettings>(ini, clock);
    clock.Advance(30000);
    game->BANANA = 9;
    clsSettings tool;
    ASSERT_TRUE(tool.Load(ini));
    tool.SetKeyCode(JumpKey(tool), 88);
    tool.Set(SET_BGM, 2);
    ASSERT_EQ(tool.Save(ini), 0);
    game.reset(); // the game exits and writes
    // 130 is 100 plus the 30 seconds on the clock. The tool's jump key and BGM survive the game's
    // write, as does the FUTURE line that neither program knows.
    ExpectGameReads(130, 9, 88, 2);
    EXPECT_NE(ReadText(ini).find("FUTURE kept\r\n"), std::string::npos) << ReadText(ini);
}

// Both change the same value: the later writer's value stands, nothing else is touched.
TEST_F(SideBySideTest, AValueBothChangedIsTheLaterWritersOnly)
{
    dir.Write("hobunz.ini", "BGM 1\r\nPROGRESS \"" + collection + "\" 2\r\nVIDEOCODEC ffv1 -1 0 0\r\nCHECKSUM 1\r\n");
    clsSettings tool;
    ASSERT_TRUE(tool.Load(ini));
    auto game = std::make_unique<CSettings>(ini, clock);
    // The game changes BGM after the tool read the file, and it writes last, so its 0 stands. The
    // records stay 0 because the file had none, and CHECKSUM 1 covers only the progress value 2.
    game->BGM = 0;
    tool.Set(SET_BGM, 2);
    ASSERT_EQ(tool.Save(ini), 0);
    game.reset();
    ExpectGameReads(0, 0, 0, 0);
}

TEST(PlayRecords, DurationsShowOnlyTheirNonZeroParts)
{
    const std::pair<int64_t, const char*> cases[] = {
        {3725, "1時間2分5秒"}, {60, "1分"}, {0, ""}, {59, "59秒"}, {7200, "2時間"}, {3601, "1時間1秒"},
    };
    // Zero parts are left out, so 3601 gives hours and seconds with no minutes, and 0 gives an
    // empty string.
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(SecToStr(seconds), text) << seconds;
}

TEST_F(SettingsFileTest, RecordsListFollowsTheFileLines)
{
    const clsSettings settings =
        LoadText("SLEEPTIME 2420\r\nCOLDMAN 1\r\nBANANA 12\r\nSMILES 2\r\nPLAYTIME 3725\r\nBGM 1\r\n");
    const std::vector<std::string> expected = {
        "ゲーム名：ほぶんさん",
        "バージョン：1.02",
        "",
        "睡眠時間：1分1秒", // 2420 frames at 40 per second, rounded
        "シークレット８：冷たい人！(全般→氷の息無制限)",
        "取ったバナナの数：12",
        "ステージ完全クリア回数：2",
        "シークレット１：満面の笑顔で(キー設定→にっこり)",
        "プレイ時間：1時間2分5秒",
    };
    // The lines follow the file's order and BGM gives no line. The two numbers form the version: 1
    // and 2 give 1.02, and 0 and 1 give 0.01.
    EXPECT_EQ(RecordsList(settings, 1, 2), expected);
    EXPECT_EQ(RecordsList(clsSettings(), 0, 1)[1], "バージョン：0.01");
}

} // namespace
