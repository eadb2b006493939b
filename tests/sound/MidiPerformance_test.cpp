/*
 * Checks CMidiPerformance against sample positions worked out by hand from each tune's tempo map,
 * loop points and repeats. Every case builds a tune with MidiTuneWriter, starts it through a
 * MidiPlaySpec on a fresh performance, pulls interleaved stereo with Pull, and finds the sound
 * with FirstSound, FirstDifference or Peak. FluidSynth takes some frames from a note-on to audible
 * output. SynthOnsetDelay measures that lag on a bare synth set up with the same rate, gain and
 * expression, and the expected onsets add it.
 */
#include "sound/MidiPerformance.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include "sound/MidiSong.h"
#include "sound/SoundFont.h"
#include "tests/sound/MidiTestTunes.h"

namespace {

// The rate MakePerformance uses, so frame positions here and in the performance agree.
constexpr int kRate = 44100;
// Zero-based channel 9 is the General MIDI percussion channel, and key 42 a closed hi-hat on it,
// which gives a sharp onset.
constexpr int kHiHatChannel = 9;
constexpr int kHiHat = 42;

// Above the effects' tail of an earlier hit.
constexpr float kHitLevel = 1e-3f;

// Frames from a note-on until the synthesiser's own output first passes
// `level`, found by driving FluidSynth directly.
int64_t SynthOnsetDelay(int channel, int key, float level = 1e-5f) {
    // A synth of its own, so no voice the performance has played can change the measured onset.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(settings, "synth.gain", CMidiPerformance::kSynthGain);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, FindSoundFont().c_str(), 1);
    fluid_synth_cc(synth, channel, 11, 100); // the expression every new tune starts at
    fluid_synth_noteon(synth, channel, key, 100);
    std::vector<float> stereo(2 * 4096);
    // Left and right are interleaved into one buffer: left from offset 0, right from offset 1,
    // both with a stride of 2.
    fluid_synth_write_float(synth, 4096, stereo.data(), 0, 2, stereo.data(), 1, 2);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    // Only the 4096 rendered frames are searched; -1 when nothing in them passes `level`.
    return FirstSound(stereo, 0, level);
}

// The first frame where two renderings part; -1 when they never do.
int64_t FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    // Only the common length is compared, so a rendering that is a prefix of the other gives -1.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            // Halving the interleaved index gives the frame, so a difference in either channel
            // counts.
            return static_cast<int64_t>(i / 2);
        }
    }
    return -1;
}

// Only the song is set; loop points, repeats and the overlay fields keep MidiPlaySpec's defaults.
MidiPlaySpec PlayOf(std::shared_ptr<const CMidiSong> song) {
    MidiPlaySpec spec;
    spec.song = std::move(song);
    return spec;
}

TEST(MidiPerformance, ANoteSoundsFirstAtTheSampleTheTempoMapGives) {
    MidiTuneWriter writer;
    writer.AddTrack().Tempo(0, 600000).Tempo(768, 400000).Program(0, 0, 0).Note(1000, 200, 0, 60);
    // 768 ticks at 0.6 s a quarter, 232 at 0.4 s: 0.720833 s.
    const int64_t noteSample = (int64_t{768} * 600000 + int64_t{232} * 400000) * kRate / (768 * 1000000);
    // The exact value is 31788.75. Integer division truncates it, so the performance must place
    // the note on the earlier sample.
    ASSERT_EQ(noteSample, 31788);
    const int64_t delay = SynthOnsetDelay(0, 60);
    ASSERT_GE(delay, 0);
    struct Case {
        int framesBefore; // silence pulled before the tune starts
        int piece;
    };
    // The cases vary both the silence pulled before Start and the piece size, one piece being a
    // frame past the note's sample, so the onset must not depend on how requests are chunked.
    for (const Case& c : {Case{0, 1000}, Case{12345, 441}, Case{777, 64}, Case{5, 31789}}) {
        std::shared_ptr<CMidiPerformance> performance = MakePerformance();
        ASSERT_NE(performance, nullptr);
        Pull(*performance, c.framesBefore, c.piece);
        performance->Start(PlayOf(SongOf(writer)));
        const std::vector<float> out = Pull(*performance, 40000, c.piece);
        // `out` begins at the Start call, so the frames pulled before it are not added.
        EXPECT_EQ(FirstSound(out), noteSample + delay) << c.framesBefore << " " << c.piece;
    }
}

// The synthesiser's first voice after creation starts softer than later
// ones, so a repeat is timed by where its rendering parts from one without it.
std::vector<float> RenderPlay(const MidiPlaySpec& spec, int frames) {
    // A new performance for each call gives both renderings that a test compares the same fresh
    // synth state. Returns empty when creation fails, which MakePerformance has already reported.
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    if (performance == nullptr) {
        return {};
    }
    performance->Start(spec);
    return Pull(*performance, frames, 999);
}

TEST(MidiPerformance, ALoopGoesBackToItsStartExactlyAtItsEnd) {
    MidiTuneWriter writer;
    // At 500000 µs a quarter and 768 ticks a quarter, 1536 ticks take one second, so tick 3072 is
    // frame 88200. The hit at 6912 lies after the loop end and before the tune ends at 9216.
    writer.AddTrack().Tempo(0, 500000).Note(3072, 48, kHiHatChannel, kHiHat).Note(6912, 48, kHiHatChannel, kHiHat).End(9216);
    // `once` has the loop points but keeps the default repeats, so it plays straight past tick
    // 6144. It is the reference for the looping rendering.
    MidiPlaySpec once = PlayOf(SongOf(writer));
    once.loopStart = 3072;
    once.loopEnd = 6144;
    MidiPlaySpec looping = once;
    looping.repeats = -1;
    // 372800 frames: the loop start, three full periods and 20000 frames more, enough to reach the
    // hit of the last pass checked.
    const std::vector<float> out = RenderPlay(looping, 4 * 88200 + 20000);
    const std::vector<float> straight = RenderPlay(once, 4 * 88200 + 20000);

    const int64_t loopStart = 88200; // tick 3072 at 120 beats a minute
    const int64_t period = 88200;    // ticks 3072 to 6144
    EXPECT_EQ(FirstSound(out), loopStart + SynthOnsetDelay(kHiHatChannel, kHiHat));
    // The looping rendering parts from the straight one on the sample of tick 6144.
    EXPECT_EQ(FirstDifference(out, straight), loopStart + period);
    // The hit at tick 6912 never plays; the one at 3072 comes every period.
    const int64_t secondHit = FirstSound(out, loopStart + period, kHitLevel);
    EXPECT_GE(secondHit, loopStart + period);
    for (int pass = 2; pass <= 3; ++pass) {
        // Later hits are measured at the same level as the second, so the synth's onset lag
        // cancels and only the period is tested.
        EXPECT_EQ(FirstSound(out, loopStart + pass * period, kHitLevel), secondHit + (pass - 1) * period) << pass;
    }
}

TEST(MidiPerformance, ALoopWithRepeatsPlaysThemThenTheRestAndEnds) {
    MidiTuneWriter writer;
    // With no loop points the whole tune repeats, from tick 0 to its end at 1536, so each repeat
    // adds one 44100-frame pass.
    writer.AddTrack().Note(0, 48, kHiHatChannel, kHiHat).End(1536); // one hit a second
    MidiPlaySpec spec = PlayOf(SongOf(writer));
    std::vector<std::vector<float>> renderings;
    for (int repeats : {0, 1, 2}) {
        spec.repeats = repeats;
        // 132200 frames, a hundred short of the three passes that two repeats give.
        renderings.push_back(RenderPlay(spec, 3 * 44100 - 100));
    }
    // One repeat first differs from none where its second pass starts. Two repeats first differ
    // from one where the third pass starts, at 88200.
    EXPECT_EQ(FirstDifference(renderings[1], renderings[0]), 44100);
    EXPECT_EQ(FirstDifference(renderings[2], renderings[1]), 88200);

    // `spec` still holds repeats = 2 from the last round of the loop above.
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    const int play = performance->Start(spec);
    // At 132200 frames the third pass is still playing. The 200 more take it past its end at
    // 132300, and the play ends there.
    Pull(*performance, 3 * 44100 - 100);
    EXPECT_TRUE(performance->IsPlaying(play));
    Pull(*performance, 200);
    EXPECT_FALSE(performance->IsPlaying(play));
}

// An organ holds its note for as long as the key is down.
MidiTuneWriter HeldOrgan() {
    // Controller 64 at 127 holds the sustain pedal down, and the note lasts 100000 ticks, about 65
    // seconds at the default tempo. The sound would outlast every check unless the performance
    // releases it.
    MidiTuneWriter writer;
    writer.AddTrack().Program(0, 0, 19).Control(0, 0, 64, 127).Note(0, 100000, 0, 60);
    return writer;
}

TEST(MidiPerformance, NotesStillSoundingAreReleasedWhenAPlayStopsOrLoops) {
    {
        std::shared_ptr<CMidiPerformance> performance = MakePerformance();
        ASSERT_NE(performance, nullptr);
        const int play = performance->Start(PlayOf(SongOf(HeldOrgan())));
        // The organ is sounding in the second quarter second, so any later silence comes from the
        // release.
        EXPECT_GT(Peak(Pull(*performance, 22050), 11025, 22050), 1e-3f);
        // Up to half a block of events past the frames heard have been sent.
        EXPECT_NEAR(performance->Stop(play), 22050, CMidiPerformance::kBlockFrames / 2);
        // The handle of a stopped play no longer refers to a play, so a second Stop gives -1.
        EXPECT_EQ(performance->Stop(play), -1);
        // Two to three seconds after the stop the output is below 1e-5, though the tune still
        // holds the pedal and the key down.
        EXPECT_LT(Peak(Pull(*performance, 3 * 44100), 2 * 44100, 3 * 44100), 1e-5f);
    }
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    MidiPlaySpec spec = PlayOf(SongOf(HeldOrgan()));
    spec.repeats = -1;
    // Ticks 768 to 1536 are half a second to one second in.
    spec.loopStart = 768;
    spec.loopEnd = 1536; // the note's start lies before the loop
    const int play = performance->Start(spec);
    // Each jump from tick 1536 back to 768 must release the note struck at tick 0, because the
    // loop never strikes it again. The fourth second is then silent while the play goes on.
    EXPECT_LT(Peak(Pull(*performance, 4 * 44100), 3 * 44100, 4 * 44100), 1e-5f);
    EXPECT_TRUE(performance->IsPlaying(play));
}

TEST(MidiPerformance, AnOverlayStartsOnTheNextBeatOrMeasureOfThePrimaryTune) {
    MidiTuneWriter overlay;
    // A single hi-hat hit at the overlay's tick 0, so its first sound marks where the overlay
    // started.
    overlay.AddTrack().Note(0, 48, kHiHatChannel, kHiHat);
    const int64_t delay = SynthOnsetDelay(kHiHatChannel, kHiHat);
    struct Case {
        const char* what;
        uint8_t numerator;
        uint32_t boundary;
        int64_t loopEnd; // of the primary tune; 0 for none
        int64_t expected;
    };
    // The primary tune is silent and has played 20000 frames (tick 696) when
    // the overlay is asked for.
    const Case cases[] = {
        {"beat", 4, MIDI_START_BEAT, 0, 22050},
        {"measure of 4/4", 4, MIDI_START_MEASURE, 0, 88200},
        {"measure of 3/4", 3, MIDI_START_MEASURE, 0, 66150},
        {"at once", 4, MIDI_START_NOW, 0, 20000},
        {"after the primary loops from tick 2000", 4, MIDI_START_MEASURE, 2000, 57421},
    };
    // At the default 120 beats a minute a beat is 22050 frames. After frame 20000 the next beat is
    // at 22050, the next 4/4 measure at 88200 and the next 3/4 measure at 66150. Tick 2000 of a
    // looping primary is frame 57421 (57421.875 truncated), where the primary goes back to tick 0,
    // a measure start before 88200.
    for (const Case& c : cases) {
        MidiTuneWriter primary;
        // Power 2 makes the denominator a quarter note. The tune holds only this and a volume
        // controller, so it is silent, and it ends at tick 30000, far past the frames pulled.
        primary.AddTrack().TimeSignature(0, c.numerator, 2).Control(0, 0, 7, 100).End(30000);
        std::shared_ptr<CMidiPerformance> performance = MakePerformance();
        ASSERT_NE(performance, nullptr);
        MidiPlaySpec main = PlayOf(SongOf(primary));
        // The primary loops only in the case that gives it a loop end. With loopEnd 0 it plays
        // straight on.
        main.repeats = c.loopEnd != 0 ? -1 : 0;
        main.loopEnd = c.loopEnd;
        performance->Start(main);
        Pull(*performance, 20000);
        MidiPlaySpec over = PlayOf(SongOf(overlay));
        over.secondary = true;
        over.boundary = c.boundary;
        performance->Start(over);
        const std::vector<float> out = Pull(*performance, 100000, 777);
        // FirstSound counts from the overlay's Start, 20000 frames in, so those frames are added
        // back.
        EXPECT_EQ(FirstSound(out) + 20000, c.expected + delay) << c.what;
    }
}

TEST(MidiPerformance, AHostileTempoCannotMakeALoopSpin) {
    // A quarter note a microsecond: the whole tune lasts less than a frame.
    MidiTuneWriter writer;
    MidiTuneWriter::Track& track = writer.AddTrack().Tempo(0, 1);
    // A note every 100 ticks, 1000 notes in all.
    for (uint32_t tick = 0; tick < 100000; tick += 100) {
        track.Note(tick, 50, 0, 60);
    }
    MidiPlaySpec spec = PlayOf(SongOf(writer));
    // With no loop points, repeats = -1 asks for the whole tune to repeat. The test still requires
    // the play to have ended after one second.
    spec.repeats = -1;
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    const int play = performance->Start(spec);
    Pull(*performance, 44100);
    EXPECT_FALSE(performance->IsPlaying(play)); // played once, then ended

    // The shortest loop that repeats: one block of frames.
    MidiTuneWriter shortest;
    // At 1000 µs a quarter and 768 ticks a quarter, tick 49152 is 64 quarters, 64 ms.
    shortest.AddTrack().Tempo(0, 1000).Note(0, 1, kHiHatChannel, kHiHat).End(49152); // 64 ms
    spec = PlayOf(SongOf(shortest));
    spec.repeats = -1;
    // 3686 ticks of 1/768 ms each come to about 4.8 ms, 211.6 frames at 44100.
    spec.loopEnd = 3686; // 4.8 ms: 211 frames
    // The same performance is reused. Its first play has already ended.
    const int looping = performance->Start(spec);
    Pull(*performance, 44100);
    EXPECT_TRUE(performance->IsPlaying(looping));
    // The position keeps wrapping back inside the loop instead of running past its 211 frames.
    EXPECT_LT(performance->GetPosition(looping), 212);
}

TEST(MidiPerformance, APrimaryPlayReplacesThePrimaryBeforeItButNotAnOverlay) {
    MidiTuneWriter tune;
    tune.AddTrack().Note(0, 48, kHiHatChannel, kHiHat).End(30000);
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    const int first = performance->Start(PlayOf(SongOf(tune)));
    MidiPlaySpec over = PlayOf(SongOf(tune));
    over.secondary = true;
    const int overlay = performance->Start(over);
    // A new primary ends the earlier primary and leaves the overlay running, though the overlay
    // was started between the two.
    const int second = performance->Start(PlayOf(SongOf(tune)));
    EXPECT_FALSE(performance->IsPlaying(first));
    EXPECT_TRUE(performance->IsPlaying(overlay));
    EXPECT_TRUE(performance->IsPlaying(second));
}

TEST(MidiPerformance, MasterVolumeScalesTheOutputInHundredthsOfADecibel) {
    MidiTuneWriter writer;
    // A half-second note on channel 0, peaked over its 22050 frames at each volume.
    writer.AddTrack().Note(0, 768, 0, 60);
    std::vector<float> levels;
    // In hundredths of a decibel: 0 dB, -6 dB and -100 dB.
    for (int volume : {0, -600, -10000}) {
        std::shared_ptr<CMidiPerformance> performance = MakePerformance();
        ASSERT_NE(performance, nullptr);
        performance->SetMasterVolume(volume);
        performance->Start(PlayOf(SongOf(writer)));
        levels.push_back(Peak(Pull(*performance, 22050), 0, 22050));
        EXPECT_EQ(performance->GetMasterVolume(), volume);
    }
    ASSERT_GT(levels[0], 1e-3f);
    // -6 dB is a factor of 10^(-6/20), about 0.501187, between the two peaks.
    EXPECT_NEAR(levels[1] / levels[0], 0.501187f, 1e-4f);
    // At -100 dB the output must be exactly zero, not merely very quiet.
    EXPECT_EQ(levels[2], 0.0f);
}

TEST(MidiPerformance, AMainTuneStartsFromTheDefaultsNotFromTheTuneBeforeIt) {
    MidiTuneWriter quiet;
    // Program 19, expression (controller 11) 0 and volume (controller 7) 0 on channel 0. If the
    // zero levels carried over, the plain tune's note on that channel would come out silent.
    quiet.AddTrack().Program(0, 0, 19).Control(0, 0, 11, 0).Control(0, 0, 7, 0).End(768);
    MidiTuneWriter plain;
    plain.AddTrack().Note(0, 768, 0, 60).End(1536);
    // A performance that never played `quiet` gives the reference level.
    const std::vector<float> fresh = RenderPlay(PlayOf(SongOf(plain)), 44100);

    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    performance->Start(PlayOf(SongOf(quiet)));
    Pull(*performance, 44100);
    performance->Start(PlayOf(SongOf(plain)));
    const std::vector<float> after = Pull(*performance, 44100);
    ASSERT_GT(Peak(fresh, 0, 44100), 1e-3f);
    // Within 5% of the fresh peak.
    EXPECT_NEAR(Peak(after, 0, 44100), Peak(fresh, 0, 44100), 0.05f * Peak(fresh, 0, 44100));
}

} // namespace
