/*
 * Checks that MP3 files play for their decoded length and loop without gaps. Each test writes a
 * stereo 44.1 kHz wave holding optional silence and then a 440 Hz sine, and encodes it by running
 * the lame program with the given options. Play opens a CStreamOutput and renders a fixed time
 * from the headless device. The left channel of the result is then measured: where the sound last
 * rises above kQuiet, and the longest run of quiet frames. Positions may differ by up to one MP3
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sound/StreamOutput.h"
#include "tests/sound/AudioFixtures.h"
#include "tests/sound/HeadlessDevice.h"
#include "tests/support/TempDir.h"

namespace {

using namespace audio_fixtures;

constexpr int kRate = 44100;
constexpr int kMp3Frame = 1152;
// A rendered sample this small counts as silence; the test tone's
// zero crossings stay below it for two samples at most.
constexpr int kQuiet = 1000;

class Mp3Stream : public ::testing::Test {
protected:
    // `silence` frames of silence, then `tone` frames of a 440 Hz sine,
    // encoded by lame with `options`.
    std::string Mp3(const std::string& name, int silence, int tone, const std::vector<std::string>& options) {
        // Interleaved stereo, with both channels of a frame holding the same value at amplitude
        // 16000.
        std::vector<int16_t> samples(2 * static_cast<size_t>(silence + tone), 0);
        for (int i = 0; i < tone; ++i) {
            const double value = 16000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate);
            samples[2 * static_cast<size_t>(silence + i)] = static_cast<int16_t>(value);
            samples[2 * static_cast<size_t>(silence + i) + 1] = static_cast<int16_t>(value);
        }
        const std::string wave = temp.Write(name + ".wav", PcmWave({kRate, 2, 16}, Samples16(samples)));
        std::vector<std::string> args = {"lame", "--quiet"};
        args.insert(args.end(), options.begin(), options.end());
        const std::string mp3 = temp.File(name);
        args.insert(args.end(), {wave, mp3});
        EXPECT_TRUE(RunProgram(args)) << name;
        return mp3;
    }

    // Renders kRate * ms / 1000 frames; the output is destroyed when this returns.
    std::vector<int16_t> Play(const std::string& file, bool loop, int ms) {
        CStreamOutput output;
        output.SetLoopPlayMode(loop);
        EXPECT_EQ(output.Open(file.c_str()), 0) << file;
        output.Play();
        return device.Render(kRate * ms / 1000);
    }

    // Walks back from the end and returns how many frames lead up to and include the last loud
    // one; 0 if every frame is quiet.
    static size_t LastLoudFrame(const std::vector<int16_t>& stereo) {
        size_t frame = stereo.size() / 2;
        while (frame > 0 && std::abs(stereo[2 * (frame - 1)]) < kQuiet) {
            --frame;
        }
        return frame;
    }

    // The longest run of quiet frames within [first, first + frames).
    static int LongestQuietRun(const std::vector<int16_t>& stereo, size_t first, size_t frames) {
        int longest = 0;
        int run = 0;
        // Also stops at the end of the rendered data when the window reaches past it.
        for (size_t f = first; f < first + frames && f < stereo.size() / 2; ++f) {
            run = std::abs(stereo[2 * f]) < kQuiet ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

    TempDir temp;
    HeadlessDevice device{kRate};
};

TEST_F(Mp3Stream, AVbrFilePlaysForItsDecodedLength) {
    struct Case {
        const char* name;
        int silence;
        int tone;
    };
    // Quiet frames at the start get small VBR frames, which misled any
    // estimate from the first frame's bit rate.
    const Case cases[] = {{"plain.mp3", 0, 2 * kRate}, {"late.mp3", kRate, kRate}};
    for (const Case& c : cases) {
        // Three seconds is longer than any case's two seconds of content, so the end falls inside
        // the render.
        const std::vector<int16_t> out = Play(Mp3(c.name, c.silence, c.tone, {"-V2"}), false, 3000);
        const size_t end = LastLoudFrame(out);
        EXPECT_NEAR(static_cast<double>(end), c.silence + c.tone, kMp3Frame) << c.name;
        if (c.silence > 0) {
            // The bound leaves out the last MP3 frame before the tone.
            EXPECT_LT(Peak(out, 0, c.silence - kMp3Frame), kQuiet) << c.name << ": the silence stays in front";
        }
    }
}

TEST_F(Mp3Stream, CbrAndVbrFilesLoopWithoutAGap) {
    const int tone = kRate;
    for (const char* options : {"-b128", "-V2"}) {
        const std::vector<int16_t> out = Play(Mp3(std::string("loop") + options + ".mp3", 0, tone, {options}), true, 2500);
        for (size_t seam : {static_cast<size_t>(tone), static_cast<size_t>(2 * tone)}) {
            // Looks 50 ms either side of each seam at 1 s and 2 s; up to 4 quiet frames are
            // allowed for the sine's zero crossings.
            EXPECT_LE(LongestQuietRun(out, seam - kRate / 20, kRate / 10), 4) << options << " at " << seam;
        }
        EXPECT_LE(LongestQuietRun(out, 2000, 2 * tone), 4) << options;
    }
}

} // namespace
