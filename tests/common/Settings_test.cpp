/*
 * Tests CSettings, which reads KEY value lines ended by CR LF when it is constructed and writes
 * them back on Write and again on destruction unless Discard was called. The record entries and
 * the PROGRESS values are guarded by CHECKSUM, the total count of set bits. A missing or wrong
 * checksum zeroes only the records, while the other settings and progress are kept. Lines with
 * unknown keys are kept and written back before the checksum. Play time is counted from an
 * injected clock. The last tests cover ReplaceFileContents, which writes through a temporary file
 * that is then renamed over the target.
 */
#include "common/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "data/Paths.h"
#include "common/FileReplace.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadText(const std::string& path) {
    // The whole file is read as bytes so that CR LF endings and exact order can be compared.
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

struct SettingsTest : testing::Test {
    TempDir dir;
    ManualClock clock{5000};
    // Members initialise in declaration order, so dir exists before ini takes a path inside it.
    std::string ini = dir.File("hobunz.ini");

    // Loads the text as the settings file; the object writes it back when
    // it goes away.
    std::unique_ptr<CSettings> LoadText(const std::string& text) {
        dir.Write("hobunz.ini", text);
        // Construction reads the file and starts the play-time count from the clock's current
        // value.
        return std::make_unique<CSettings>(ini, clock);
    }
};

TEST_F(SettingsTest, ChecksumGuardsTheRecordsOnly) {
    struct Case {
        const char* text;
        int32_t banana;
    };
    const Case cases[] = {
        {"BANANA 1\r\n", 0},                       // records without a checksum
        {"BANANA 1\r\nCHECKSUM 1\r\n", 1},
        {"CHECKSUM 1\r\nBANANA 1\r\n", 1},         // the checksum line may come first
        {"BANANA 3\r\nCHECKSUM 1\r\n", 0},         // 3 has two bits set
        {"BANANA -1\r\nCHECKSUM 32\r\n", -1},
        {"BANANA 3\r\nSMILES 4\r\nCHECKSUM 3\r\n", 3},
    };
    for (const Case& c : cases) {
        // BGM and KEY_JUMP are not records, so they must survive whether the checksum matches or
        // not. BANANA -1 has all 32 bits set, which matches CHECKSUM 32. BANANA 3 plus SMILES 4
        // has 2 + 1 = 3 bits.
        auto settings = LoadText(std::string("BGM 2\r\nKEY_JUMP 32\r\n") + c.text);
        EXPECT_EQ(settings->BANANA, c.banana) << c.text;
        EXPECT_EQ(settings->BGM, 2) << c.text;
        EXPECT_EQ(settings->keys[KEY_JUMP], 32) << c.text;
        // Discard stops the destructor from writing the file before the next case writes new text.
        settings->Discard();
    }
}

// PLAYTIME 100 alone has three set bits, so CHECKSUM 0 mismatches. PLAYTIME, SLEEPTIME and
// ANDBALLOON are records and drop to 0, while FPS and the progress entry stay.
TEST_F(SettingsTest, MismatchResetsEveryRecordButKeepsSettingsAndProgress) {
    const std::string stage = dir.Write("a.hzs", "x");
    auto settings = LoadText("FPS 60\r\nPLAYTIME 100\r\nSLEEPTIME 7\r\nANDBALLOON 1\r\nPROGRESS \"" + stage +
                             "\" 3\r\nCHECKSUM 0\r\n");
    EXPECT_EQ(settings->PLAYTIME, 0);
    EXPECT_EQ(settings->SLEEPTIME, 0);
    EXPECT_EQ(settings->ANDBALLOON, 0);
    EXPECT_EQ(settings->FPS, 60);
    EXPECT_EQ(settings->GetProgress(stage), 3);
}

TEST_F(SettingsTest, KeysAreMatchedByCaseFreePrefixInTableOrder) {
    // Matching compares only as many characters as the key has, ignoring case. So "FullScreen1" is
    // FULLSCREEN with the number 1 right behind it. A key with no number or a non-number keeps its
    // value.
    auto settings = LoadText(
        "bgm 2\r\n"
        "  FullScreen1\r\n"          // only the key's length is compared
        "hyper 1\r\n"
        "key_exit 81\r\n"
        "NOSUCHKEY 5\r\n"             // ignored
        "ZOOM\r\n"                    // no number: unchanged
        "GRAVITY x\r\n"
        "ESREVER 1\r\n"               // not taken for ESP
        "CHECKSUM 1\r\n");
    EXPECT_EQ(settings->BGM, 2);
    EXPECT_EQ(settings->FULLSCREEN, 1);
    EXPECT_EQ(settings->HYPER, 1);
    EXPECT_EQ(settings->keys[KEY_EXIT], 81);
    EXPECT_EQ(settings->ZOOM, 0);
    EXPECT_EQ(settings->GRAVITY, 0);
    EXPECT_EQ(settings->ESREVER, 1);
    EXPECT_EQ(settings->ESP, 0);
}

TEST_F(SettingsTest, LineFeedAloneDoesNotEndALine) {
    // Only CR LF ends a line. The first three entries form one line, whose BGM reads 1 and whose
    // remaining text is ignored.
    auto settings = LoadText("BGM 1\nZOOM 1\nFULLSCREEN 1\r\nBACKGROUND 2\r\n");
    EXPECT_EQ(settings->BGM, 1);
    EXPECT_EQ(settings->ZOOM, 0);
    EXPECT_EQ(settings->FULLSCREEN, 0);
    EXPECT_EQ(settings->BACKGROUND, 2);
}

TEST_F(SettingsTest, WritesNonZeroValuesInTableOrderThenProgressThenChecksum) {
    const std::string b = dir.Write("b.hzs", "x");
    const std::string a = dir.Write("a.hzs", "x");
    {
        CSettings settings(ini, clock);
        settings.keys[KEY_RECORD] = 82;
        settings.BANANA = 1234;
        settings.ZOOM = 1;
        settings.BGM = -1;
        settings.SetProgress(b, 2);
        settings.SetProgress(a, 7);
        settings.SetProgress(dir.File("zero.hzs"), 0);
    }
    // 1234 has five bits set, -1 is not a record, 2 and 7 add one and three.
    EXPECT_EQ(ReadText(ini), "BGM -1\r\nZOOM 1\r\nBANANA 1234\r\nKEY_RECORD 82\r\n"
                             "PROGRESS \"" + a + "\" 7\r\nPROGRESS \"" + b + "\" 2\r\nCHECKSUM 9\r\n");
}

// Other programs keep their own lines in the file; the game writes them back
// unchanged, before the checksum, and answers and replaces them by key.
TEST_F(SettingsTest, LinesOfOtherKeysAreKeptAndReplacedByKey) {
    {
        // Blank and whitespace-only lines are dropped. Other keys are looked up as whole words
        // without regard to case, so VIDEO finds nothing. The lowercase videocodec is written back
        // as VIDEOCODEC, with its value replaced. Known entries come first, then kept lines in
        // their order, then new keys, then the checksum.
        auto settings = LoadText("FUTURE a, b\r\nBGM 1\r\n\r\n  \r\nvideocodec h264 65 0 40\r\nCHECKSUM 0\r\n");
        EXPECT_EQ(settings->GetOtherLine("VIDEOCODEC"), "h264 65 0 40");
        EXPECT_EQ(settings->GetOtherLine("FUTURE"), "a, b");
        EXPECT_EQ(settings->GetOtherLine("VIDEO"), "");
        settings->SetOtherLine("VIDEOCODEC", "ffv1 -1 0 0");
        settings->SetOtherLine("NEWKEY", "1");
    }
    EXPECT_EQ(ReadText(ini), "BGM 1\r\nFUTURE a, b\r\nVIDEOCODEC ffv1 -1 0 0\r\nNEWKEY 1\r\nCHECKSUM 0\r\n");
}

TEST_F(SettingsTest, WrittenFileLoadsBackToTheSameValues) {
    const std::string stage = dir.Write("s.hzs", "x");
    {
        CSettings settings(ini, clock);
        for (int i = 0; i < CSettings::kEntryCount; ++i) {
            *settings.GetEntry(i).value = i % 2 == 0 ? (i + 1) * 1000003 : -(i + 1);
        }
        settings.SetProgress(stage, 12);
    }
    CSettings again(ini, clock);
    // Discard keeps this second object from rewriting the file when it is destroyed.
    again.Discard();
    for (int i = 0; i < CSettings::kEntryCount; ++i) {
        const CSettings::Entry& entry = again.GetEntry(i);
        EXPECT_EQ(*entry.value, i % 2 == 0 ? (i + 1) * 1000003 : -(i + 1)) << entry.key;
    }
    EXPECT_EQ(again.GetProgress(stage), 12);
}

TEST_F(SettingsTest, EntryTableOrderAndRecordFlags) {
    CSettings settings(ini, clock);
    settings.Discard();
    const char* const order[] = {
        "BGM", "FULLSCREEN", "ZOOM", "BACKGROUND", "CHARACTER", "VIEWTIME", "FPS", "ESP", "GRAVITY",
        "DRAWMETHOD", "HYPER", "RECORDCLEAR", "RECORDMISS", "RECORDNUMBER", "BANANA", "PLAYTIME",
        "SLEEPTIME", "SMILES", "TIMEMASTER", "EYEWITNESS", "FEATHERIRON", "GRAPECOLORED", "ESREVER",
        "OUTLINE", "COLDMAN", "ANDBALLOON", "KEY_EXIT", "KEY_PAUSE", "KEY_UP", "KEY_LEFT", "KEY_RIGHT",
        "KEY_DOWN", "KEY_JUMP", "KEY_ATTACK", "KEY_SMILE", "KEY_FPS", "KEY_BGMNONE", "KEY_BGMDEF",
        "KEY_BGMUSER", "KEY_CAPTURE", "KEY_RECORD",
    };
    static_assert(std::size(order) == CSettings::kEntryCount);
    for (int i = 0; i < CSettings::kEntryCount; ++i) {
        EXPECT_STREQ(settings.GetEntry(i).key, order[i]);
        // Indices 14 to 25, BANANA through ANDBALLOON, are the checksum-guarded records. The KEY_
        // entries follow in keys[] order.
        EXPECT_EQ(settings.GetEntry(i).record, i >= 14 && i <= 25) << order[i];
    }
    // Entry values point at the object's own fields, so writing through GetEntry changes the named
    // member.
    EXPECT_EQ(settings.GetEntry(14).value, &settings.BANANA);
    EXPECT_EQ(settings.GetEntry(40).value, &settings.keys[KEY_RECORD]);
}

TEST_F(SettingsTest, ProgressLines) {
    const std::string kept = dir.Write("kept.hzs", "x");
    // Of these lines, the one naming a missing file is dropped. The unquoted one and the one with
    // a name over 255 bytes are skipped. The later kept line with no number replaces the 4 with 0,
    // so one entry remains.
    auto settings = LoadText("PROGRESS \"" + kept + "\" 4\r\n"
                             "progress \"" + dir.File("gone.hzs") + "\" 2\r\n" // the file does not exist
                             "PROGRESS \"" + kept + "\"\r\n"                    // no number: 0, replaces
                             "PROGRESS unquoted 5\r\n"
                             "PROGRESS \"" + std::string(300, 'x') + "\" 1\r\n");
    settings->Discard();
    EXPECT_EQ(settings->GetProgressMap().size(), 1u);
    EXPECT_EQ(settings->GetProgress(kept), 0);
    EXPECT_EQ(settings->GetProgress(dir.File("gone.hzs")), 0);
    settings->SetProgress(kept, 9);
    EXPECT_EQ(settings->GetProgress(kept), 9);
}

TEST_F(SettingsTest, ProgressNamesAreCodePage932OnDisk) {
    const std::string utf8Name = dir.Write("\xe3\x81\xbb\xe3\x81\xb6.hzs", "x"); // ほぶ.hzs
    const std::string cp932Name = dir.Path().string() + "/\x82\xd9\x82\xd4.hzs";
    {
        // The path on disk is in code page 932. Loading converts it so it matches the UTF-8 file
        // created here, writing converts it back, and progress 3 has the two bits that CHECKSUM 2
        // expects.
        auto settings = LoadText("PROGRESS \"" + cp932Name + "\" 3\r\nCHECKSUM 2\r\n");
        EXPECT_EQ(settings->GetProgress(utf8Name), 3);
    }
    EXPECT_NE(ReadText(ini).find("PROGRESS \"" + cp932Name + "\" 3\r\n"), std::string::npos);
}

TEST_F(SettingsTest, NamesThatCannotBeReadBackAreLeftOutAndTheRecordsSurvive) {
    {
        // None of these three names can be read back by the scanner: one has a quote, one a line
        // break and one is over 255 bytes. So they are left out, and the checksum counts only
        // BANANA 5's two bits, which keeps the records valid on reload.
        CSettings settings(ini, clock);
        settings.BANANA = 5;
        settings.SetProgress("with \"quote\".hzs", 1);
        settings.SetProgress("line\r\nbreak.hzs", 3);
        settings.SetProgress(std::string(300, 'x'), 7);
    }
    EXPECT_EQ(ReadText(ini), "BANANA 5\r\nCHECKSUM 2\r\n");
    CSettings again(ini, clock);
    again.Discard();
    EXPECT_EQ(again.BANANA, 5);
}

// A path with a character code page 932 lacks (a home folder /home/josé/)
// is written as its own UTF-8 bytes and found again by its file; a name code
// page 932 holds is still written in code page 932.
TEST_F(SettingsTest, ProgressOfANameOutsideCodePage932IsKept) {
    const std::string accented = dir.Write("jos\xc3\xa9/stages.hzs", "x");
    const std::string emoji = dir.Write("\xf0\x9f\x8d\x8c.hzs", "x");
    const std::string kana = dir.Write("\xe3\x81\xbb.hzs", "x"); // ほ.hzs
    {
        CSettings settings(ini, clock);
        settings.BANANA = 5;
        settings.SetProgress(accented, 4);
        settings.SetProgress(emoji, 15);
        settings.SetProgress(kana, 2);
    }
    const std::string text = ReadText(ini);
    EXPECT_NE(text.find("PROGRESS \"" + accented + "\" 4\r\n"), std::string::npos) << text;
    // The kana name is written in its code page 932 bytes, while the accented name above keeps its
    // UTF-8 bytes.
    EXPECT_NE(text.find("PROGRESS \"" + dir.Path().string() + "/\x82\xd9.hzs\" 2\r\n"), std::string::npos) << text;
    CSettings again(ini, clock);
    again.Discard();
    EXPECT_EQ(again.GetProgress(accented), 4);
    EXPECT_EQ(again.GetProgress(emoji), 15);
    EXPECT_EQ(again.GetProgress(kana), 2);
    EXPECT_EQ(again.BANANA, 5);
}

TEST_F(SettingsTest, PlaytimeCountsWholeSecondsFromTheEndOfLoading) {
    auto settings = LoadText("PLAYTIME 100\r\nCHECKSUM 3\r\n");
    ASSERT_EQ(settings->PLAYTIME, 100);
    // 2500 ms adds two whole seconds, giving 102, and carries the remaining 500 ms.
    clock.Advance(2500);
    EXPECT_EQ(settings->Write(), 0);
    EXPECT_EQ(settings->PLAYTIME, 102);
    // The half second left over counts in the next write.
    clock.Advance(600);
    EXPECT_EQ(settings->Write(), 0);
    EXPECT_EQ(settings->PLAYTIME, 103);
    settings.reset();
    EXPECT_EQ(CSettings(ini, clock).PLAYTIME, 103);
}

TEST_F(SettingsTest, PlaytimeSurvivesTheClockWrapping) {
    ManualClock late(0xFFFFFC18u); // 1000 ms before the wrap
    // The elapsed time is taken across the wrap, so 3000 ms counts as three seconds rather than a
    // huge or negative span.
    CSettings settings(ini, late);
    late.Advance(3000);
    settings.Write();
    EXPECT_EQ(settings.PLAYTIME, 3);
    settings.Discard();
}

TEST_F(SettingsTest, MissingFileMeansZeroEverywhereAndIsCreatedOnWrite) {
    {
        CSettings settings(ini, clock);
        for (int i = 0; i < CSettings::kEntryCount; ++i) {
            EXPECT_EQ(*settings.GetEntry(i).value, 0) << settings.GetEntry(i).key;
        }
        // GetSettings returns the live object while it exists and nullptr after it is destroyed.
        EXPECT_EQ(GetSettings(), &settings);
    }
    EXPECT_EQ(GetSettings(), nullptr);
    // With no records and no progress, the file holds only a zero checksum.
    EXPECT_EQ(ReadText(ini), "CHECKSUM 0\r\n");
}

TEST_F(SettingsTest, RelativeNameIsTakenFromTheBaseFolder) {
    const std::string saved = GetBaseFolder();
    SetBaseFolder(dir.Path().string());
    dir.Write("hobunz.ini", "BGM 2\r\n");
    {
        // A relative name is resolved against the base folder, which is restored only after the
        // destructor has written the file there.
        CSettings settings(CSettings::kDefaultFileName, clock);
        EXPECT_EQ(settings.BGM, 2);
        settings.BGM = 1;
    }
    SetBaseFolder(saved);
    EXPECT_EQ(ReadText(ini), "BGM 1\r\nCHECKSUM 0\r\n");
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFileByteForByte) {
    const std::string old = "BANANA 1\r\nCHECKSUM 1\r\nsomething the user wrote\r\n";
    auto settings = LoadText(old);
    settings->BANANA = 2;
    // Something in the way of the temporary file: it cannot be created.
    std::filesystem::create_directory(ReplacementTempName(ini));
    EXPECT_EQ(settings->Write(), 1);
    EXPECT_EQ(ReadText(ini), old);
    std::filesystem::remove(ReplacementTempName(ini));
    settings->Discard();
}

TEST_F(SettingsTest, DiscardedSettingsWriteNothing) {
    auto settings = LoadText("BGM 1\r\n");
    settings->BGM = 2;
    settings->Discard();
    // After Discard, Write returns 1 and the destructor writes nothing, so the change to BGM is
    // lost.
    EXPECT_EQ(settings->Write(), 1);
    settings.reset();
    EXPECT_EQ(ReadText(ini), "BGM 1\r\n");
}

TEST(FileReplace, ReplacesWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string target = dir.Write("f.txt", std::string(10000, 'o'));
    chmod(target.c_str(), 0600);
    // The new content is far shorter than the old, so a match proves the file was replaced whole
    // rather than overwritten in place. The 0600 mode set beforehand must also survive.
    EXPECT_EQ(ReplaceFileContents(target, "new"), 0);
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_FALSE(std::filesystem::exists(ReplacementTempName(target)));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u); // the user's permissions stay
}

TEST(FileReplace, FailedRenameRemovesTheTemporaryFile) {
    TempDir dir;
    // A folder with something inside cannot be replaced by a file.
    dir.Write("target/inner.txt", "keep");
    const std::string target = dir.File("target");
    // The rename step fails against a non-empty folder and returns 3. The temporary file is still
    // removed and the folder's content is untouched.
    EXPECT_EQ(ReplaceFileContents(target, "new"), 3);
    EXPECT_FALSE(std::filesystem::exists(ReplacementTempName(target)));
    EXPECT_EQ(ReadText(dir.File("target/inner.txt")), "keep");
}

TEST(FileReplace, MissingFolderFailsCleanly) {
    TempDir dir;
    // A missing folder stops the temporary file from being created, which returns 1.
    EXPECT_EQ(ReplaceFileContents(dir.File("no/such/folder.ini"), "x"), 1);
}

} // namespace
