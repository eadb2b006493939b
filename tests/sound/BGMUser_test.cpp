/*
 * Tests CBGMUser, which fills each tune slot from the BGM.dat list in the base folder. Init makes
 * a stream output for a sound file and a MIDI output for a .mid name. Each test uses a temp folder
 * as the base folder. That folder holds tones made by sox and lame and a copy of a built MIDI
 * tune, and setup fails if either program cannot make its file. GetSlot shows what Init made for
 * each tune, so parsing, file checks, name resolution and playback are checked slot by slot.
 */
#include "sound/BGMUser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/Paths.h"
#include "sound/MIDIOutput.h"
#include "sound/StreamOutput.h"
#include "tests/sound/AudioFixtures.h"
#include "tests/sound/HeadlessDevice.h"
#include "tests/support/TempDir.h"

namespace {

using namespace audio_fixtures;

// A folder with a one-second WAV, a two-second MP3 and a MIDI tune, and the
// music list written into it.
class BGMUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetBaseFolder(folder.Path().string() + "/");
        // The WAV lasts one second and the MP3 two, so slots can be told apart by GetLength.
        ASSERT_TRUE(SoxTone(wav, 1.0, {}));
        ASSERT_TRUE(SoxTone(folder.File("long.wav"), 2.0, {}));
        // lame encodes the two-second WAV into the MP3.
        ASSERT_TRUE(RunProgram({"lame", "--silent", folder.File("long.wav"), mp3}));
        std::filesystem::copy_file(std::string(HZ_BUILT_GAME_DIR) + "/resource/Miss.mid", mid);
    }
    void TearDown() override { SetBaseFolderToCurrent(); }

    void List(const std::string& text) { folder.Write("BGM.dat", text); }
    static std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

    TempDir folder;
    HeadlessDevice device;
    // These paths are built after folder, which is declared before them.
    const std::string wav = folder.File("tone.wav");
    const std::string mp3 = folder.File("tone.mp3");
    // The upper-case extension checks that MIDI is recognised in any case.
    const std::string mid = folder.File("tune.MID");
    const std::string missing = folder.File("missing.mp3");
};

TEST_F(BGMUserTest, ReadsTheListLineByLine) {
    folder.Write("notes.txt", "not a sound at all");
    List("gameice " + Quoted(mp3) + " loop\r\n" +
         "TITLE " + Quoted(wav) + "\r\n" +
         "CLEAR " + Quoted(mid) + " LOOP\r\n" +
         "MISS " + Quoted(missing) + " LOOP\r\n" +
         "ENDING \"" + wav + "\r\n" +                       // unclosed quote
         "GAMEOVER " + Quoted(wav) + "\r\n" +
         "GAMEOVER " + Quoted(mp3) + " LOOP\r\n" +          // a later line replaces
         "EXPLAIN " + Quoted(wav) + "\r\n" +
         "EXPLAIN " + Quoted(missing) + " LOOP\r\n" +       // but a missing file does not
         "GAMEHOBUN " + Quoted(folder.File("notes.txt")) + "\r\n" +
         "GAMEWIND \"\"\r\n" +
         "SOMETHING " + Quoted(wav) + "\r\n");
    CBGMUser bgm;
    ASSERT_TRUE(bgm.Init());
    EXPECT_STREQ(bgm.GetName(), "CBGMUser");

    // Slot numbers follow the list's identifiers: 7 GAMEICE, 1 TITLE, 11 CLEAR, 14 GAMEOVER and 15
    // EXPLAIN. GAMEICE loops although its line is in lower case. GAMEOVER takes its later MP3
    // line. EXPLAIN keeps its WAV because the later line names a missing file.
    const struct {
        int tune;
        bool stream;
        bool midi;
        bool loop;
        int lengthMs; // 0: not checked
    } cases[] = {
        {7, true, false, true, 2000}, {1, true, false, false, 1000}, {11, false, true, true, 0},
        {14, true, false, true, 2000}, {15, true, false, false, 1000},
    };
    for (const auto& c : cases) {
        ISoundOutput* slot = bgm.GetSlot(c.tune);
        ASSERT_NE(slot, nullptr) << c.tune;
        EXPECT_EQ(dynamic_cast<CStreamOutput*>(slot) != nullptr, c.stream) << c.tune;
        EXPECT_EQ(dynamic_cast<CMIDIOutput*>(slot) != nullptr, c.midi) << c.tune;
        EXPECT_EQ(slot->IsLoopPlay(), c.loop) << c.tune;
        if (c.lengthMs != 0) {
            EXPECT_NEAR(slot->GetLength(), c.lengthMs, 100) << c.tune;
        }
    }
    // 13 (MISS) names a missing file, 12 (ENDING) has an unclosed quote, 2 (GAMEHOBUN) names a
    // text file and 6 (GAMEWIND) an empty name. The rest are not listed.
    for (int silent : {2, 3, 4, 5, 6, 8, 9, 10, 12, 13}) {
        EXPECT_EQ(bgm.GetSlot(silent), nullptr) << silent;
    }
}

TEST_F(BGMUserTest, PlaysTheCurrentSlotOnly) {
    List("TITLE " + Quoted(wav) + " LOOP\r\nGAMEICE " + Quoted(mp3) + " LOOP\r\n");
    CBGMUser bgm;
    ASSERT_TRUE(bgm.Init());
    bgm.Play(1);
    device.Render(4410);
    EXPECT_TRUE(bgm.GetSlot(1)->IsPlay());
    // The second render after Play must carry the tone, not silence.
    EXPECT_GT(Peak(device.Render(4410), 0, 4410), 1000);

    bgm.Play(7);
    device.Render(4410);
    EXPECT_FALSE(bgm.GetSlot(1)->IsPlay());
    EXPECT_TRUE(bgm.GetSlot(7)->IsPlay());

    bgm.Play(2); // a silent slot
    EXPECT_FALSE(bgm.GetSlot(7)->IsPlay());
    EXPECT_EQ(bgm.GetTune(), 2);
    device.Render(4410);
    // One render after the stop, the stopped slot leaves no sound at all.
    EXPECT_EQ(Peak(device.Render(4410), 0, 4410), 0);
}

TEST_F(BGMUserTest, WithoutAListEverySlotIsSilent) {
    CBGMUser bgm;
    // With no BGM.dat, Init still succeeds.
    EXPECT_TRUE(bgm.Init());
    for (int tune = 1; tune < 16; ++tune) {
        EXPECT_EQ(bgm.GetSlot(tune), nullptr);
    }
    bgm.Play(1);
    EXPECT_EQ(bgm.GetTune(), 1);
}

// Every kind of music follows one rule: a name that exists from the current
// folder is used as given, else it is looked for in the data folder.
TEST_F(BGMUserTest, RelativeNamesResolveOneWayForEveryKind) {
    TempDir current;
    ASSERT_TRUE(SoxTone(current.File("here.wav"), 2.0, {}));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(current.Path());
    // tone.wav, tone.mp3 and tune.MID exist only in the data folder. here.wav exists only in the
    // current folder, and nowhere.ogg in neither.
    List("TITLE \"tone.wav\"\r\nGAMEICE \"tone.mp3\"\r\nCLEAR \"tune.MID\"\r\nMISS \"here.wav\"\r\n"
         "ENDING \"nowhere.ogg\"\r\n");
    CBGMUser bgm;
    ASSERT_TRUE(bgm.Init());
    std::filesystem::current_path(previous);
    ASSERT_NE(bgm.GetSlot(1), nullptr);
    // The one-second tone from the data folder.
    EXPECT_NEAR(bgm.GetSlot(1)->GetLength(), 1000, 100);
    ASSERT_NE(bgm.GetSlot(7), nullptr);
    EXPECT_NEAR(bgm.GetSlot(7)->GetLength(), 2000, 100);
    EXPECT_NE(dynamic_cast<CMIDIOutput*>(bgm.GetSlot(11)), nullptr);
    ASSERT_NE(bgm.GetSlot(13), nullptr);
    EXPECT_NEAR(bgm.GetSlot(13)->GetLength(), 2000, 100); // the current folder's file
    // nowhere.ogg is found in neither folder, so ENDING stays silent.
    EXPECT_EQ(bgm.GetSlot(12), nullptr);
}

TEST(BGMUserNames, MidiByExtensionInAnyCase) {
    const struct {
        const char* name;
        bool midi;
    } cases[] = {
        {"a.mid", true}, {"b.MID", true}, {"c.Mid", true}, {"dir/x.mid", true}, {"d.midi", false},
        {"e.mp3", false}, {"mid", false}, {"f.mid.wav", false}, {"g.mid/tune", false}, {"h.mid\\tune", false},
    };
    // Only a final ".mid", in any letter case, counts. A slash or backslash after it makes it a
    // folder name.
    for (const auto& c : cases) {
        EXPECT_EQ(IsMidiFileName(c.name), c.midi) << c.name;
    }
}

} // namespace
