/*
 * Tests CBGMDefault, the music player over the built game folder's tunes, on a headless device.
 * Frames calls Update and then renders one frame of audio, so tests can check segment play state,
 * control ramp targets and MIDI controller values after a known number of frames. The tests cover
 * the tune-to-segment mapping, replaying the current tune, the sleep and wake events, channel 5's
 * volume and pan, and the spring jingle. They also check that Init fails when a tune is missing or
 * broken or when there is no device.
 */
#include "sound/BGMDefault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "data/Paths.h"
#include "sound/ControlRamps.h"
#include "sound/ISoundOutput.h"
#include "sound/MidiPerformance.h"
#include "tests/sound/AudioFixtures.h"
#include "tests/sound/HeadlessDevice.h"
#include "tests/support/TempDir.h"

namespace {

// A fortieth of a second at 44100 Hz: 1102 samples, because integer division drops the half.
constexpr int kFrameSamples = 44100 / 40;

// The default player over the built game folder's tunes, on a headless device.
class BGMDefaultTest : public ::testing::Test {
protected:
    // Set after bgm is built but before any test calls Init.
    BGMDefaultTest() { SetBaseFolder(std::string(HZ_BUILT_GAME_DIR) + "/"); }
    ~BGMDefaultTest() override { SetBaseFolderToCurrent(); }

    bool Playing(int segment) const { return bgm.GetSegment(segment)->IsPlay(); }
    // Which segments play, as a bit per segment.
    int PlayingSet() const {
        int set = 0;
        // Bit s is set while segment s plays. For example, only the main segment playing gives 1
        // << kMain.
        for (int s = 0; s < CBGMDefault::kSegmentCount; ++s) set |= Playing(s) ? 1 << s : 0;
        return set;
    }
    void Frames(int count) {
        // Update comes first in each frame, so the player acts on that frame's calls before the
        // device renders.
        for (int i = 0; i < count; ++i) {
            bgm.Update();
            device.Render(kFrameSamples);
        }
    }
    CControlRamps::Ramp Ramp(CControlRamps::Table table, int channel) const {
        return bgm.GetControlRamps()->GetRamp(table, channel);
    }

    // Declared before bgm, so the device is built first and destroyed last, outliving the player.
    HeadlessDevice device;
    CBGMDefault bgm;
};

TEST_F(BGMDefaultTest, LoadsTheSixTunes) {
    ASSERT_TRUE(bgm.Init());
    EXPECT_STREQ(bgm.GetName(), "CBGMDefault");
    for (int s = 0; s < CBGMDefault::kSegmentCount; ++s) {
        ASSERT_NE(bgm.GetSegment(s), nullptr);
        EXPECT_GT(bgm.GetSegment(s)->GetLength(), 0) << s;
        EXPECT_EQ(bgm.GetSegment(s)->IsLoopPlay(), s != CBGMDefault::kGeasprin) << s;
    }
    EXPECT_NE(bgm.GetControlRamps(), nullptr);
}

TEST_F(BGMDefaultTest, TunesPlayTheirSegmentsAndTheOthersStopTheMusic) {
    ASSERT_TRUE(bgm.Init());
    const int main = 1 << CBGMDefault::kMain;
    const struct {
        int tune;
        int playing;
    } cases[] = {
        {2, main}, {3, main}, {4, main}, {5, main}, {6, main}, {7, main}, {8, main}, {9, main}, {10, main},
        {11, 1 << CBGMDefault::kClear}, {13, 1 << CBGMDefault::kMiss}, {15, 1 << CBGMDefault::kExplain},
        {1, 0}, {12, 0}, {14, 0}, {0, 0},
    };
    // Every case starts from tune 2 and runs two frames before and after the change, so each tune
    // is reached from a playing main segment.
    for (const auto& c : cases) {
        bgm.Play(2);
        Frames(2);
        bgm.Play(c.tune);
        Frames(2);
        EXPECT_EQ(PlayingSet(), c.playing) << "tune " << c.tune;
        EXPECT_EQ(bgm.GetTune(), c.tune);
    }
    bgm.Stop();
    EXPECT_EQ(PlayingSet(), 0);
}

TEST_F(BGMDefaultTest, AskingForTheCurrentTuneAgainDoesNotRestartIt) {
    ASSERT_TRUE(bgm.Init());
    bgm.Play(3);
    Frames(40);
    const int before = bgm.GetSegment(CBGMDefault::kMain)->GetCurrentPos();
    // The position must have moved well past the start, so that a restart would show as a drop.
    ASSERT_GT(before, 900);
    bgm.Play(3);
    Frames(1);
    // GE rather than GT: one more frame must not lower the position, which is what a restart would
    // do.
    EXPECT_GE(bgm.GetSegment(CBGMDefault::kMain)->GetCurrentPos(), before);
    EXPECT_EQ(bgm.GetTune(), 3);
}

TEST_F(BGMDefaultTest, SleepLeavesOnlyTheLullabyAndWakingBringsTheTuneBack) {
    ASSERT_TRUE(bgm.Init());
    bgm.Play(2);
    Frames(2);
    bgm.OnEvent(0, 0.0);
    for (int channel = 0; channel < 16; ++channel) {
        const CControlRamps::Ramp ramp = Ramp(CControlRamps::kExpression, channel);
        // Event 0 aims expression at 100 on channel 15 and at 0 on every other channel, each with
        // a step of 1.
        EXPECT_EQ(ramp.target, channel == 15 ? 100.0f : 0.0f) << channel;
        EXPECT_EQ(ramp.step, 1.0f);
    }
    Frames(110);
    std::shared_ptr<CMidiPerformance> performance = CMidiPerformance::Acquire();
    // Controller 11 is expression. After 110 frames the ramps have reached their targets.
    EXPECT_EQ(performance->GetControlValue(15, 11), 100);
    EXPECT_EQ(performance->GetControlValue(0, 11), 0);
    // The lullaby is all there is, and it is heard.
    EXPECT_GT(audio_fixtures::Peak(device.Render(2 * 44100), 0, 2 * 44100), 1000);
    // Event 1 swaps the targets back, silencing channel 15.
    bgm.OnEvent(1, 0.0);
    for (int channel = 0; channel < 16; ++channel) {
        EXPECT_EQ(Ramp(CControlRamps::kExpression, channel).target, channel == 15 ? 0.0f : 100.0f) << channel;
    }
    Frames(110);
    EXPECT_EQ(performance->GetControlValue(15, 11), 0);
    EXPECT_EQ(performance->GetControlValue(5, 11), 100);
}

TEST_F(BGMDefaultTest, ChannelFiveLeansTowardsTheBananas) {
    ASSERT_TRUE(bgm.Init());
    // The targets fit these rules. Event 3 takes a distance d and sets volume to 20 e^(-d/20000) +
    // 90, so 0 gives 110 and a far distance gives 90. Event 4 takes an offset x and sets pan to 64
    // + 100 atan(x/10) / pi, so 10 gives 64 + 25 = 89 and the limits are 14 and 114.
    const struct {
        int event;
        double value;
        CControlRamps::Table table;
        float target;
    } cases[] = {
        {3, 0.0, CControlRamps::kVolume, 110.0f},
        {3, 1e10, CControlRamps::kVolume, 90.0f},
        {3, 20000.0, CControlRamps::kVolume, static_cast<float>(20.0 * std::exp(-1.0) + 90.0)},
        {4, 0.0, CControlRamps::kPan, 64.0f},
        {4, 10.0, CControlRamps::kPan, 89.0f},   // atan(1) = pi / 4: a quarter turn of the 100
        {4, -10.0, CControlRamps::kPan, 39.0f},
        {4, 1e9, CControlRamps::kPan, 114.0f},
        {4, -1e9, CControlRamps::kPan, 14.0f},
    };
    for (const auto& c : cases) {
        bgm.OnEvent(c.event, c.value);
        const CControlRamps::Ramp ramp = Ramp(c.table, CBGMDefault::kBananaChannel);
        EXPECT_NEAR(ramp.target, c.target, 1e-3) << c.event << " " << c.value;
        EXPECT_EQ(ramp.step, 1.0f);
    }
    // Unknown events change nothing.
    bgm.OnEvent(5, 0.0);
    // Pan still holds 14, the target from the last case, -1e9.
    EXPECT_NEAR(Ramp(CControlRamps::kPan, 5).target, 14.0f, 1e-3);

    // Distance 0 sends volume (controller 7) toward 110, which it reaches within 130 frames.
    bgm.OnEvent(3, 0.0);
    Frames(130);
    EXPECT_EQ(CMidiPerformance::Acquire()->GetControlValue(5, 7), 110);
}

TEST_F(BGMDefaultTest, TheSpringJinglePlaysOverTheRunningTune) {
    ASSERT_TRUE(bgm.Init());
    bgm.Play(4);
    Frames(10);
    bgm.OnEvent(2, 0.0);
    Frames(20); // a beat at 144 a minute is 17 frames
    EXPECT_TRUE(Playing(CBGMDefault::kGeasprin));
    EXPECT_TRUE(Playing(CBGMDefault::kMain));
    Frames(120);
    EXPECT_FALSE(Playing(CBGMDefault::kGeasprin)); // it does not repeat
    EXPECT_TRUE(Playing(CBGMDefault::kMain));
}

// The stage start as the game plays it: the tune begins and the player
// character reports the bananas every frame. Channel 5 leans from where the
// tune put it, never from silence.
TEST_F(BGMDefaultTest, TheBananaChannelKeepsItsLevelFromTheStageStart) {
    ASSERT_TRUE(bgm.Init());
    std::shared_ptr<CMidiPerformance> performance = CMidiPerformance::Acquire();
    bgm.Play(2);
    int lowestVolume = 127;
    int lowestExpression = 127;
    for (int frame = 0; frame < 80; ++frame) {
        // Reported every frame, so the ramps start from the tune's own levels rather than from a
        // one-off event.
        bgm.OnEvent(3, 1e6); // far from every banana: 90
        bgm.OnEvent(4, 0.0);
        Frames(1);
        lowestVolume = std::min(lowestVolume, performance->GetControlValue(CBGMDefault::kBananaChannel, 7));
        lowestExpression = std::min(lowestExpression, performance->GetControlValue(CBGMDefault::kBananaChannel, 11));
        // Pan (controller 10) must stay within 1 of the centre on every frame.
        ASSERT_NEAR(performance->GetControlValue(CBGMDefault::kBananaChannel, 10), 64, 1) << frame;
    }
    // Neither controller dips under its level on any frame, including the first.
    EXPECT_EQ(lowestVolume, 90);
    EXPECT_EQ(lowestExpression, 100);
}

// A clear or a miss during the spring jingle starts a new main tune; the
// jingle's own channels keep their instruments and levels to its end.
TEST_F(BGMDefaultTest, TheJinglesChannelsKeepTheirProgramsThroughATuneChange) {
    ASSERT_TRUE(bgm.Init());
    std::shared_ptr<CMidiPerformance> performance = CMidiPerformance::Acquire();
    bgm.Play(2);
    Frames(10);
    bgm.OnEvent(2, 0.0);
    Frames(20);
    ASSERT_TRUE(Playing(CBGMDefault::kGeasprin));
    // Channels 12 and 13 are read while the jingle plays.
    const int programs[2] = {performance->GetProgram(12), performance->GetProgram(13)};
    const int volumes[2] = {performance->GetControlValue(12, 7), performance->GetControlValue(13, 7)};
    // A nonzero program is needed, so that a reset to the defaults would show as a change.
    ASSERT_NE(programs[0], 0);
    // Tune 11 is the clear, which starts its own segment over the jingle.
    bgm.Play(11);
    Frames(2);
    ASSERT_TRUE(Playing(CBGMDefault::kGeasprin));
    EXPECT_EQ(performance->GetProgram(12), programs[0]);
    EXPECT_EQ(performance->GetProgram(13), programs[1]);
    EXPECT_EQ(performance->GetControlValue(12, 7), volumes[0]);
    EXPECT_EQ(performance->GetControlValue(13, 7), volumes[1]);
    EXPECT_EQ(performance->GetControlValue(15, 11), 100) << "other channels start from the defaults";
}

// A folder with the built tunes, of which one is missing or broken.
class BrokenTunes : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenTunes, MakeThePlayerUnusable) {
    HeadlessDevice device;
    TempDir folder;
    // Copies all six built tunes. The parameter's tune is then removed or, for Clear, replaced
    // with junk that begins like a MIDI header.
    for (const char* name : {"Reset", "Main", "Geasprin", "Clear", "Miss", "Explain"}) {
        std::filesystem::create_directories(folder.Path() / "resource");
        std::filesystem::copy_file(std::string(HZ_BUILT_GAME_DIR) + "/resource/" + name + ".mid",
                                   folder.Path() / "resource" / (std::string(name) + ".mid"));
    }
    const std::string damaged = folder.File(std::string("resource/") + GetParam() + ".mid");
    std::filesystem::remove(damaged);
    if (std::string(GetParam()) == "Clear") {
        folder.Write("resource/Clear.mid", "MThd but not really a tune");
    }
    SetBaseFolder(folder.Path().string() + "/");
    CBGMDefault bgm;
    // Init must fail and leave no control ramps behind.
    EXPECT_FALSE(bgm.Init());
    EXPECT_EQ(bgm.GetControlRamps(), nullptr);
    SetBaseFolderToCurrent();
}

INSTANTIATE_TEST_SUITE_P(MissingOrCorrupt, BrokenTunes, ::testing::Values("Reset", "Geasprin", "Clear", "Explain"));

TEST(BGMDefaultWithoutDevice, IsUnusable) {
    SetBaseFolder(std::string(HZ_BUILT_GAME_DIR) + "/");
    // No HeadlessDevice is alive here. Init fails, and the calls after it must not fail.
    CBGMDefault bgm;
    EXPECT_FALSE(bgm.Init());
    bgm.Play(2); // harmless
    bgm.OnEvent(3, 0.0);
    bgm.Update();
    SetBaseFolderToCurrent();
}

} // namespace
