// The hz_render tool, run as a developer runs it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/sound/MidiTestTunes.h"
#include "tests/support/TempDir.h"

// The test's environment, handed to the spawned tool by posix_spawn.
extern char** environ;

namespace {

// Runs the tool at HZ_RENDER_PATH with `args` after argv[0], waits for it and returns its exit
// code. Gives -1 when the tool cannot be spawned or does not exit normally. The casts only fit
// posix_spawn's char* array type.
int RunRender(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(HZ_RENDER_PATH)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // posix_spawn needs the argument list to end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, HZ_RENDER_PATH, nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The samples of a 16-bit stereo WAV file as hz_render writes it.
std::vector<int16_t> ReadWave(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    // Assumes a plain 44-byte header with the data right after it. A shorter file, or one without
    // the RIFF tag, gives no samples.
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
        return {};
    }
    // Two bytes a sample; a trailing odd byte is dropped.
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

TEST(MidiRender, RendersATuneLoopingAsOftenAsAsked) {
    TempDir dir;
    MidiTuneWriter writer; // a hit at 0 and at 0.5 s of a one-second tune
    // At the default tempo 768 ticks are half a second, so the hits fall at frames 0 and 22050 of
    // each 44100-frame pass.
    writer.AddTrack().Note(0, 48, 9, 42).Note(768, 48, 9, 42).End(1536);
    const std::string tune = dir.Write("hits.mid", writer.Bytes());
    const std::string wave = dir.File("hits.wav");
    // Two loops after the first pass make three passes, and a one-second tail follows.
    ASSERT_EQ(RunRender({"--loops", "2", "--tail", "1", tune, wave}), 0);
    const std::vector<int16_t> out = ReadWave(wave);
    // Three passes, stopped within one piece of 64 frames of the third loop,
    // then the tail.
    const int64_t frames = static_cast<int64_t>(out.size() / 2);
    EXPECT_GE(frames, 3 * 44100 + 44100);
    EXPECT_LE(frames, 3 * 44100 + 64 + 44100);
    int64_t from = 0;
    for (int hit = 0; hit < 6; ++hit) {
        // Level 300 is in 16-bit sample units. Each hit may come up to 128 frames after its
        // nominal frame.
        const int64_t at = FirstSound(out, from, 300);
        EXPECT_GE(at, hit * 22050) << hit;
        EXPECT_LT(at, hit * 22050 + 64 + 64) << hit;
        // The next search starts a quarter second after this hit's nominal frame, past its onset
        // and before the next hit.
        from = hit * 22050 + 11025;
    }
    EXPECT_EQ(FirstSound(out, 3 * 44100 + 64 + 11025, 300), -1); // no fourth pass
}

TEST(MidiRender, RendersAMusicFileThroughTheStreamPlayer) {
    TempDir dir;
    MidiTuneWriter writer;
    writer.AddTrack().Note(0, 48, 9, 42).End(768);
    const std::string tune = dir.Write("hit.mid", writer.Bytes());
    const std::string music = dir.File("hit.wav");
    // No loops and no tail, so only the half-second tune itself.
    ASSERT_EQ(RunRender({"--tail", "0", tune, music}), 0); // half a second
    const std::vector<int16_t> once = ReadWave(music);
    const std::string twice = dir.File("twice.wav");
    // The WAV just written is used as input and looped once, so the output should be twice as
    // long.
    ASSERT_EQ(RunRender({"--loops", "1", "--tail", "0", music, twice}), 0);
    const std::vector<int16_t> out = ReadWave(twice);
    // Sizes count samples, two a frame, hence the doubled tolerances.
    EXPECT_NEAR(static_cast<double>(out.size()), 2.0 * static_cast<double>(once.size()), 2 * 64 + 2 * 441);
    const int64_t onceFrames = static_cast<int64_t>(once.size() / 2);
    EXPECT_EQ(FirstSound(out, 0, 300), FirstSound(once, 0, 300));
    // The hit again where the second pass begins (the first has died away).
    EXPECT_NEAR(static_cast<double>(FirstSound(out, onceFrames - 2205, 300)),
                static_cast<double>(onceFrames + FirstSound(once, 0, 300)), 2205);
}

TEST(MidiRender, WrongCommandLinesAndFilesGiveAClearOutcome) {
    TempDir dir;
    const std::string wave = dir.File("out.wav");
    // Exit code 2 for command lines the tool refuses: no arguments, a non-number for --loops, an
    // unknown option.
    EXPECT_EQ(RunRender({}), 2);
    EXPECT_EQ(RunRender({"--loops", "x", dir.File("a.mid"), wave}), 2);
    EXPECT_EQ(RunRender({"--bogus", dir.File("a.mid"), wave}), 2);
    // Exit code 1 for file trouble: a missing or unreadable tune, loop points past the tune's end
    // (3072 against an end at 768), or an output folder that does not exist.
    EXPECT_EQ(RunRender({dir.File("missing.mid"), wave}), 1);
    const std::string corrupt = dir.Write("bad.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\0", 14));
    EXPECT_EQ(RunRender({corrupt, wave}), 1);
    MidiTuneWriter writer;
    writer.AddTrack().Note(0, 48, 9, 42).End(768);
    const std::string tune = dir.Write("short.mid", writer.Bytes());
    EXPECT_EQ(RunRender({"--loop-points", "0", "3072", tune, wave}), 1);
    EXPECT_EQ(RunRender({tune, dir.File("no such folder/out.wav")}), 1);
    EXPECT_EQ(RunRender({"--tail", "0", tune, wave}), 0);
    // A half-second tune with no tail gives 22050 frames, within one piece of 64.
    EXPECT_NEAR(static_cast<double>(ReadWave(wave).size() / 2), 22050, 64);
}

} // namespace
