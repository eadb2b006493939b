/*
 * Tests the MIDI output front ends. CMIDIOutputSynth and CGameMIDIOutput run on a shared
 * CMidiPerformance: they open tunes by name from registered memory blocks or pack archives, then
 * play, pause, replay, seek and loop. Timing is checked by pulling frames at 44100 a second and
 * finding where a hi-hat first sounds. CMIDIOutputSilent accepts every call and plays nothing. The
 * process-wide back-end selection picks the synthesiser only when a soundfont is found and a sound
 * device opens, and it keeps that choice until ResetMIDIBackEndSelection.
 */
#include "sound/MIDIOutput.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DataFile.h"
#include "data/ErrorLog.h"
#include "data/Paths.h"
#include "sound/GameMIDIOutput.h"
#include "sound/MIDIOutputSilent.h"
#include "sound/MidiPerformance.h"
#include "sound/SoundFont.h"
#include "tests/sound/HeadlessDevice.h"
#include "tests/sound/MidiTestTunes.h"
#include "tests/support/PackWriter.h"
#include "tests/support/TempDir.h"

namespace {

// Channel 9 counted from zero is the General MIDI drum channel, and note 42 there is a short
// hi-hat, so its onset and fade are easy to time. A frame above kHitLevel counts as sound.
constexpr int kHiHatChannel = 9;
constexpr int kHiHat = 42;
constexpr float kHitLevel = 1e-3f;

// A tune file held in a registered memory block for as long as the object lives.
class TuneInMemory {
public:
    // The object owns the bytes, so the registered pointer stays valid until the destructor
    // unregisters that same pointer. Open takes the name returned by RegisterMemoryBlock.
    explicit TuneInMemory(const MidiTuneWriter& writer) : bytes_(writer.Bytes()) {
        name_ = RegisterMemoryBlock(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
    }
    ~TuneInMemory() { UnregisterMemoryBlock(bytes_.data()); }
    const char* Name() const { return name_.c_str(); }

private:
    std::vector<uint8_t> bytes_;
    std::string name_;
};

// A hi-hat every two seconds (a quarter note a second), the last at 8 s.
MidiTuneWriter SparseHits() {
    MidiTuneWriter writer;
    MidiTuneWriter::Track& track = writer.AddTrack().Tempo(0, 1000000);
    // Hits at ticks 0, 1536, 3072, 4608 and 6144, each 48 ticks long. The tune is therefore 6192
    // ticks, which is 8000 ms plus 48/768 of a second, giving 8062 ms.
    for (uint32_t tick = 0; tick <= 6144; tick += 1536) {
        track.Note(tick, 48, kHiHatChannel, kHiHat);
    }
    return writer;
}

class MidiOutputTest : public ::testing::Test {
protected:
    // Each test gets its own performance and its own copy of the sparse tune.
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    TuneInMemory hits{SparseHits()};

    std::vector<float> Listen(int frames) { return Pull(*performance, frames, 1000); }
};

// Two Pauses need two Replays: the first leaves the output paused and silent for a second. The
// second resumes at 1500 ms, so the 2000 ms hit comes 0.5 s, or 22050 frames, later, within one
// 64-frame piece. A third Replay is ignored.
TEST_F(MidiOutputTest, PauseTwiceThenReplayOnceStaysAndTheSecondResumesWhereItStopped) {
    CMIDIOutputSynth output(performance);
    ASSERT_EQ(output.Open(hits.Name()), 0);
    ASSERT_EQ(output.Play(), 0);
    Listen(66150); // 1.5 s: the first hit has died away
    EXPECT_TRUE(output.IsPlay());
    EXPECT_EQ(output.Pause(), 0);
    EXPECT_EQ(output.Pause(), 0);
    EXPECT_FALSE(output.IsPlay());
    // 66150 frames at 44100 a second is 1.5 s.
    EXPECT_EQ(output.GetCurrentPos(), 1500);
    EXPECT_EQ(output.Replay(), 0);
    EXPECT_FALSE(output.IsPlay());
    EXPECT_LT(Peak(Listen(44100), 0, 44100), kHitLevel);
    EXPECT_EQ(output.Replay(), 0);
    EXPECT_TRUE(output.IsPlay());
    EXPECT_EQ(output.GetCurrentPos(), 1500);
    // The second hit, 0.5 s of tune later.
    const std::vector<float> resumed = Listen(44100);
    const int64_t hit = FirstSound(resumed, 0, kHitLevel);
    EXPECT_GE(hit, 22050);
    EXPECT_LT(hit, 22050 + 64);
    EXPECT_LT(Peak(resumed, 0, 22050), kHitLevel);
    EXPECT_EQ(output.Replay(), 0); // one too many: nothing happens
    EXPECT_TRUE(output.IsPlay());
}

// Play on a paused output restarts at 0 and clears the pause count, so a single Pause and Replay
// pair works again.
TEST_F(MidiOutputTest, PlayOnAPausedOutputStartsFromTheBeginningAndClearsTheCount) {
    CMIDIOutputSynth output(performance);
    ASSERT_EQ(output.Open(hits.Name()), 0);
    ASSERT_EQ(output.Play(), 0);
    Listen(66150);
    output.Pause();
    output.Pause();
    EXPECT_EQ(output.Play(), 0);
    EXPECT_TRUE(output.IsPlay());
    EXPECT_EQ(output.GetCurrentPos(), 0);
    // The hit at tick 0 must sound within the first 64-frame piece.
    const int64_t hit = FirstSound(Listen(4000), 0, kHitLevel);
    EXPECT_GE(hit, 0);
    EXPECT_LT(hit, 64);
    output.Pause();
    output.Replay(); // one Replay is enough again
    EXPECT_TRUE(output.IsPlay());
    // Stop is a pause too: Replay goes on from where it stopped.
    Listen(22050);
    output.Stop();
    EXPECT_FALSE(output.IsPlay());
    output.Replay();
    EXPECT_TRUE(output.IsPlay());
    EXPECT_NEAR(output.GetCurrentPos(), 590, 2); // 4000 + 22050 frames
}

// Two quarters at 500 ms make 1000 ms to tick 1536, then six quarters at 250 ms make the 2000 ms
// length. The hit at tick 3072 falls at 1000 + 2 × 250 = 1500 ms, so seeking there makes it sound
// at once.
TEST_F(MidiOutputTest, PositionsAndLengthAreMillisecondsThroughTheTempoMap) {
    MidiTuneWriter writer;
    writer.AddTrack().Tempo(0, 500000).Tempo(1536, 250000).Note(3072, 768, kHiHatChannel, kHiHat).End(4608);
    TuneInMemory tune(writer);
    CMIDIOutputSynth output(performance);
    ASSERT_EQ(output.Open(tune.Name()), 0);
    EXPECT_EQ(output.GetLength(), 1000 + 1000);
    EXPECT_EQ(output.GetCurrentPos(), 0);
    // On a stopped output SetCurrentPos starts it there (a pause and a replay).
    EXPECT_EQ(output.SetCurrentPos(1500), 0);
    EXPECT_TRUE(output.IsPlay());
    EXPECT_EQ(output.GetCurrentPos(), 1500);
    const int64_t hit = FirstSound(Listen(4000), 0, kHitLevel);
    EXPECT_GE(hit, 0);
    EXPECT_LT(hit, 64);
    // 44100 more frames run past the 2000 ms end, which stops the output.
    Listen(44100);
    EXPECT_FALSE(output.IsPlay()); // the tune has ended
    EXPECT_EQ(output.SetCurrentPos(99999), 0);
    // Seeks past the end clamp to the length, and negative seeks clamp to 0.
    EXPECT_EQ(output.GetCurrentPos(), 2000);
    EXPECT_EQ(output.SetCurrentPos(-5), 0);
    EXPECT_EQ(output.GetCurrentPos(), 0);
}

TEST_F(MidiOutputTest, ResultsWithoutATuneWithoutAPerformanceAndForBadFiles) {
    CMIDIOutputSynth empty(performance);
    CMIDIOutputSynth unavailable{std::shared_ptr<CMidiPerformance>()};
    struct Case {
        const char* what;
        int (*call)(CMIDIOutputSynth&);
        int withoutTune;
    };
    // Cases run in order: SetVolume(-300) comes before GetVolume, which is why the output with no
    // tune reports -300. The output with no performance returns -1 for every call.
    const Case cases[] = {
        {"Play", [](CMIDIOutputSynth& o) { return o.Play(); }, -2},
        {"Replay", [](CMIDIOutputSynth& o) { return o.Replay(); }, -2},
        {"Stop", [](CMIDIOutputSynth& o) { return o.Stop(); }, -2},
        {"Pause", [](CMIDIOutputSynth& o) { return o.Pause(); }, -2},
        {"GetCurrentPos", [](CMIDIOutputSynth& o) { return o.GetCurrentPos(); }, -2},
        {"SetCurrentPos", [](CMIDIOutputSynth& o) { return o.SetCurrentPos(10); }, -2},
        {"GetLength", [](CMIDIOutputSynth& o) { return o.GetLength(); }, -2},
        {"Close", [](CMIDIOutputSynth& o) { return o.Close(); }, 0},
        {"SetLoopPlayMode", [](CMIDIOutputSynth& o) { return o.SetLoopPlayMode(true); }, 0},
        {"SetVolume", [](CMIDIOutputSynth& o) { return o.SetVolume(-300); }, 0},
        {"GetVolume", [](CMIDIOutputSynth& o) { return o.GetVolume(); }, -300},
        {"Open", [](CMIDIOutputSynth& o) { return o.Open("no such tune.mid"); }, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(empty), c.withoutTune) << c.what;
        EXPECT_EQ(c.call(unavailable), -1) << c.what;
    }
    EXPECT_FALSE(empty.IsPlay());
    EXPECT_FALSE(unavailable.IsPlay());

    std::vector<std::string> log;
    ErrorLogListener previous = SetErrorLogListener([&](const std::string& line) { log.push_back(line); });
    // A missing file returns 1 and logs one line. A registered block that is not MIDI returns 2
    // and adds nothing to the log, so the log holds exactly one line.
    EXPECT_EQ(empty.Open("missing.mid"), 1);
    const std::vector<uint8_t> notMidi{'R', 'I', 'F', 'F', 0, 0, 0, 0};
    const std::string block = RegisterMemoryBlock(notMidi.data(), static_cast<uint32_t>(notMidi.size()));
    EXPECT_EQ(empty.Open(block.c_str()), 2);
    UnregisterMemoryBlock(notMidi.data());
    // Puts back the listener that was active before, so other tests' logging is unchanged.
    SetErrorLogListener(previous);
    EXPECT_EQ(log, std::vector<std::string>{"CMIDIOutputDM::Openで読み込むファイルが無いmissing.mid"});
    EXPECT_EQ(empty.Play(), -2); // a failed Open leaves no tune
}

// The base folder points at a temporary directory holding a pack archive, so the name with the
// archive's prefix opens Main.mid from inside it. The folder is restored at the end.
TEST_F(MidiOutputTest, TunesOpenFromPackArchivesAndMemoryBlocks) {
    TempDir dir;
    const std::string previous = GetBaseFolder();
    SetBaseFolder(dir.Path().string());
    dir.Write("resource.dat", MakePackArchive("vuropkEx", {{"Main.mid", SparseHits().Bytes(), true}}));
    CMIDIOutputSynth output(performance);
    EXPECT_EQ(output.Open("resource\\Main.mid"), 0);
    EXPECT_EQ(output.GetLength(), 8062);
    EXPECT_EQ(output.Open(hits.Name()), 0);
    EXPECT_EQ(output.Play(), 0);
    EXPECT_GT(Peak(Listen(4000), 0, 4000), kHitLevel);
    SetBaseFolder(previous);
}

// Loop points are ticks checked against the tune's 6192 ticks. With no tune the call returns -2.
// An empty range of equal nonzero points, an end past the tune, or a negative start return 1. (0,
// 0) is accepted.
TEST_F(MidiOutputTest, LoopPointsAreCheckedAgainstTheTune) {
    CGameMIDIOutput output(performance);
    EXPECT_EQ(output.SetLoopPoints(0, 768), -2);
    ASSERT_EQ(output.Open(hits.Name()), 0); // 6192 ticks long
    EXPECT_EQ(output.SetLoopPoints(3072, 6144), 0);
    EXPECT_EQ(output.SetLoopPoints(0, 0), 0);
    EXPECT_EQ(output.SetLoopPoints(3072, 3072), 1);
    EXPECT_EQ(output.SetLoopPoints(3072, 187392), 1);
    EXPECT_EQ(output.SetLoopPoints(-1, 768), 1);
}

// The loop runs from 2 s to 4 s of tune, so the hit at tick 1536 recurs every 88200 frames. The
// search for each pass starts 40000 frames early so an early hit would be caught.
TEST_F(MidiOutputTest, ALoopingTuneReturnsToItsLoopStartAndReleasesItsNotes) {
    CGameMIDIOutput output(performance);
    ASSERT_EQ(output.Open(hits.Name()), 0);
    ASSERT_EQ(output.SetLoopPoints(1536, 3072), 0); // hits at 2 s, 4 s, 6 s ...
    output.SetLoopPlayMode(true);
    EXPECT_TRUE(output.IsLoopPlay());
    ASSERT_EQ(output.Play(), 0);
    const std::vector<float> out = Listen(5 * 88200);
    EXPECT_TRUE(output.IsPlay());
    for (int pass = 1; pass <= 4; ++pass) {
        const int64_t hit = FirstSound(out, pass * 88200 - 40000, kHitLevel);
        EXPECT_GE(hit, pass * 88200) << pass;
        EXPECT_LT(hit, pass * 88200 + 64) << pass;
    }
    // After 10 s of pulling, the position must lie inside the loop, between 2000 and 4000 ms.
    EXPECT_LE(output.GetCurrentPos(), 4000);
    EXPECT_GE(output.GetCurrentPos(), 2000);
}

// The overlay is asked to play 20000 frames in. With kSegmentBeat it waits for the next beat at
// tick 768, frame 22050; without it, for the next measure at tick 3072, frame 88200. The found
// frame is shifted by the 20000 already pulled.
TEST_F(MidiOutputTest, AnOverlayStartsOnTheNextBeatWithTheBeatFlagAndOnTheNextMeasureWithout) {
    MidiTuneWriter quiet; // 4/4 at 120 beats a minute, nothing to hear
    quiet.AddTrack().Control(0, 0, 7, 100).End(30000);
    TuneInMemory primaryTune(quiet);
    MidiTuneWriter jingle;
    jingle.AddTrack().Note(0, 48, kHiHatChannel, kHiHat);
    TuneInMemory jingleTune(jingle);
    for (bool beat : {true, false}) {
        CGameMIDIOutput primary(performance);
        CGameMIDIOutput overlay(performance);
        ASSERT_EQ(primary.Open(primaryTune.Name(), false), 0);
        ASSERT_EQ(overlay.Open(jingleTune.Name(), true), 0);
        if (beat) {
            overlay.SetSegmentFlags(CGameMIDIOutput::kSegmentBeat);
        }
        primary.Play();
        Listen(20000);
        overlay.Play();
        EXPECT_TRUE(primary.IsPlay());
        EXPECT_TRUE(overlay.IsPlay());
        const int64_t expected = beat ? 22050 : 88200; // tick 768 or 3072
        const int64_t hit = FirstSound(Listen(100000), 0, kHitLevel) + 20000;
        EXPECT_GE(hit, expected) << beat;
        EXPECT_LT(hit, expected + 64) << beat;
        // Stopping and pulling two more seconds lets the jingle fade before the next round reuses
        // the performance.
        primary.Stop();
        Listen(88200);
    }
}

// Transport calls return 0 and the loop flag is kept, but nothing plays; position, length and
// volume calls report -1, and the volume reads -10000.
TEST(SilentMidiOutput, AcceptsEverythingAndPlaysNothing) {
    CMIDIOutputSilent output;
    EXPECT_EQ(output.Open("anything"), 0);
    EXPECT_EQ(output.Play(), 0);
    EXPECT_EQ(output.Pause(), 0);
    EXPECT_EQ(output.Replay(), 0);
    EXPECT_EQ(output.Stop(), 0);
    EXPECT_EQ(output.Close(), 0);
    EXPECT_FALSE(output.IsPlay());
    EXPECT_FALSE(output.IsLoopPlay());
    EXPECT_EQ(output.SetLoopPlayMode(true), 0);
    EXPECT_TRUE(output.IsLoopPlay());
    EXPECT_EQ(output.GetCurrentPos(), -1);
    EXPECT_EQ(output.SetCurrentPos(100), -1);
    EXPECT_EQ(output.GetLength(), -1);
    EXPECT_EQ(output.SetVolume(0), -1);
    EXPECT_EQ(output.GetVolume(), -10000);
}

// The process-wide selection, put back as found after each test.
class MidiSelectionTest : public ::testing::Test {
protected:
    // Restores the system soundfont list, clears the settings soundfont and drops the cached
    // back-end choice, so the next test chooses afresh.
    void TearDown() override {
        SetSystemSoundFonts(systemSoundFonts);
        SetSoundFontFile("");
        ResetMIDIBackEndSelection();
    }
    // Runs before each test: clears the system soundfont list and keeps the old list for TearDown.
    std::vector<std::string> systemSoundFonts = SetSystemSoundFonts({});
};

// The fixture cleared the soundfont list, so it is restored and the choice reset before the output
// is created. CountLiving shows the front lives only inside the braces.
TEST_F(MidiSelectionTest, WithASoundFontAndADeviceTheFrontPlaysOnTheSynthesiser) {
    SetSystemSoundFonts(systemSoundFonts);
    ResetMIDIBackEndSelection();
    HeadlessDevice device;
    TuneInMemory hits(SparseHits());
    {
        CMIDIOutput output;
        EXPECT_EQ(CMIDIOutput::CountLiving(), 1);
        EXPECT_EQ(GetMIDIBackEndKind(), MIDI_BACKEND_SYNTH);
        ASSERT_EQ(output.Open(hits.Name()), 0);
        EXPECT_EQ(output.GetLength(), 8062);
        ASSERT_EQ(output.Play(), 0);
        // 4410 frames cover the first hit. A peak above 30 on the 16-bit scale shows it reached
        // the device.
        const std::vector<int16_t> out = device.Render(4410);
        int peak = 0;
        for (int16_t sample : out) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(peak, 30);
        EXPECT_TRUE(output.IsPlay());
    }
    EXPECT_EQ(CMIDIOutput::CountLiving(), 0);
}

// With no soundfonts the silent back end is chosen, and the front then answers like
// CMIDIOutputSilent.
TEST_F(MidiSelectionTest, WithoutASoundFontTheFrontIsSilentForTheProcess) {
    ResetMIDIBackEndSelection();
    HeadlessDevice device;
    CMIDIOutput output;
    EXPECT_EQ(GetMIDIBackEndKind(), MIDI_BACKEND_SILENT);
    EXPECT_TRUE(HasNoMIDIDevice());
    EXPECT_EQ(output.Open("whatever.mid"), 0);
    EXPECT_EQ(output.Play(), 0);
    EXPECT_FALSE(output.IsPlay());
    EXPECT_EQ(output.GetLength(), -1);
    EXPECT_EQ(output.GetVolume(), -10000);
    // The soundfont appearing later changes nothing until the selection is reset.
    SetSystemSoundFonts(systemSoundFonts);
    CMIDIOutput later;
    EXPECT_EQ(later.GetVolume(), -10000);
}

TEST_F(MidiSelectionTest, WithoutADeviceTheFrontIsSilent) {
    SetSystemSoundFonts(systemSoundFonts);
    ResetMIDIBackEndSelection();
    // Tests have no audio platform: a device that is not headless cannot open.
    UseHeadlessSoundDevice(false);
    CMIDIOutput output;
    EXPECT_EQ(GetMIDIBackEndKind(), MIDI_BACKEND_SILENT);
    EXPECT_TRUE(HasNoMIDIDevice());
    EXPECT_EQ(output.GetLength(), -1);
}

// FindSoundFont skips system entries that cannot be read and ignores a settings file that is
// missing. A readable settings file is used, and clearing it falls back to the first system entry.
TEST_F(MidiSelectionTest, TheSettingsSoundFontComesFirstWhenItCanBeRead) {
    TempDir dir;
    const std::string own = dir.Write("own.sf2", std::string("not checked here"));
    SetSystemSoundFonts({dir.File("missing.sf2"), own});
    EXPECT_EQ(FindSoundFont(), own);
    SetSoundFontFile(dir.File("gone.sf2"));
    EXPECT_EQ(FindSoundFont(), own);
    SetSystemSoundFonts(systemSoundFonts);
    SetSoundFontFile(own);
    EXPECT_EQ(FindSoundFont(), own);
    EXPECT_EQ(GetSoundFontFile(), own);
    SetSoundFontFile("");
    EXPECT_EQ(FindSoundFont(), systemSoundFonts.front());
}

} // namespace
