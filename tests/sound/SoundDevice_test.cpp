/*
 * Tests the process-wide sound device and its mixer. AddSoundUser and ReleaseSoundUser count users
 * of the device, and the platform's start-up steps can fail one at a time, each with its own
 * result and log line. A real device mixes only in the platform callback, while the headless
 * device renders on request for the mixer tests: format conversion, resampling, volume glides,
 * one-shot and looping play, summing with sources, poll timing and refused formats. Helpers fill
 * buffers with a constant frame or a sine and measure the left channel's spectrum or RMS level.
 * The device, the platform and headless mode are global, so each test that changes them restores
 * them before it returns.
 */
#include "sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/ErrorLog.h"
#include "sound/AudioPlatform.h"
#include "sound/MixingDevice.h"
#include "sound/SoundBuffer.h"
#include "tests/sound/HeadlessDevice.h"

namespace {

TEST(SoundDevice, TwoUsersShareOneDeviceAndTheLastReleasesIt) {
    UseHeadlessSoundDevice(true);
    // A device still here would mean an earlier test left a user behind.
    ASSERT_EQ(GetDirectSound(), nullptr);
    AddSoundUser();
    CDirectSound* first = GetDirectSound();
    ASSERT_NE(first, nullptr);
    AddSoundUser();
    EXPECT_EQ(GetDirectSound(), first);
    ReleaseSoundUser();
    EXPECT_EQ(GetDirectSound(), first);
    ReleaseSoundUser();
    EXPECT_EQ(GetDirectSound(), nullptr);
    UseHeadlessSoundDevice(false);
}

// A platform whose steps fail on request, counting start-ups and shut-downs.
struct FakePlatform final : IAudioPlatform {
    // Keeps the mixing callback in the platform, so a test can call it the way hardware pulls a
    // period; failAt 3 fails Open and 4 fails Start.
    struct Output final : IAudioOutput {
        FakePlatform& platform;
        explicit Output(FakePlatform& p) : platform(p) {}
        int GetSampleRate() const override { return 44100; }
        int GetPeriodFrames() const override { return 1024; }
        void PrioritiseCallingThread() override {}
        bool Open(int, Callback callback) override {
            platform.callback = std::move(callback);
            return platform.failAt != 3;
        }
        bool Start() override { return platform.failAt != 4; }
    };
    bool Startup() override {
        ++startups;
        return failAt != 1;
    }
    void Shutdown() override { ++shutdowns; }
    std::unique_ptr<IAudioOutput> CreateOutput() override {
        return failAt == 2 ? nullptr : std::make_unique<Output>(*this);
    }
    // 0 lets every step succeed; 1 to 4 fail Startup, CreateOutput, Open and Start in that order.
    int failAt = 0;
    int startups = 0;
    int shutdowns = 0;
    IAudioOutput::Callback callback;
};

TEST(SoundDevice, EachFailingStartUpStepHasItsResultAndLogLineAndLeavesNoDevice) {
    struct Case {
        int failAt;
        const char* line;
    };
    const Case cases[] = {
        {1, "CDirectSound::CoInitializeに失敗"},
        {2, "CDirectSound objectの作成に失敗"},
        {3, "CDirectSound::Initializeに失敗"},
        {4, "CDirectSoundの初期化エラー。SetCooperativeLevelの失敗"},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        platform.failAt = c.failAt;
        std::vector<std::string> log;
        // The device lives in its own scope, closed before the listener is restored, so that
        // everything it logs while alive or being destroyed lands in `log`.
        auto previous = SetErrorLogListener([&](const std::string& line) { log.push_back(line); });
        {
            CMixingDevice device(&platform, false, 44100);
            // Initialize returns the number of the step that failed, so it equals failAt in each
            // case.
            EXPECT_EQ(device.Initialize(), c.failAt);
            EXPECT_FALSE(device.IsReady());
        }
        SetErrorLogListener(previous);
        ASSERT_EQ(log.size(), 2u) << c.failAt; // constructor and the second Initialize
        EXPECT_EQ(log[0], c.line);
        // A failed Startup leaves nothing to shut down; a failure in any later step undoes the
        // start-up exactly once.
        EXPECT_EQ(platform.shutdowns, c.failAt == 1 ? 0 : 1);
    }
}

TEST(SoundDevice, NoPlatformMeansNoDeviceAndSilence) {
    SetAudioPlatform(nullptr);
    AddSoundUser();
    EXPECT_EQ(GetDirectSound(), nullptr);
    ReleaseSoundUser();
}

TEST(SoundDevice, RealDeviceMixesInThePlatformCallbackAndDoesNotRender) {
    FakePlatform platform;
    SetAudioPlatform(&platform);
    AddSoundUser();
    CDirectSound* device = GetDirectSound();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsHeadless());
    int16_t out[8] = {};
    // Render must refuse on a real device, because only the platform callback may mix.
    EXPECT_FALSE(device->Render(out, 4));

    // 16 bytes hold 4 stereo 16-bit frames.
    auto buffer = device->CreateSoundBuffer(SoundBufferFormat{44100, 2, 16}, 16);
    uint8_t *a, *b;
    uint32_t na, nb;
    ASSERT_EQ(buffer->Lock(0, 16, &a, &na, &b, &nb), 0);
    // Little-endian samples: low byte 0x00, high byte 0x10.
    for (uint32_t i = 0; i < na; i += 2) {
        a[i] = 0x00;
        a[i + 1] = 0x10; // 4096
    }
    buffer->Unlock();
    buffer->Play(true);
    // Pulling 4 frames fills all 8 samples of `out`, each 4096 at full volume.
    platform.callback(out, 4);
    for (int16_t v : out) {
        EXPECT_EQ(v, 4096);
    }
    // The buffer goes before the last user is released; after that exactly one start-up and one
    // shut-down must have happened.
    buffer.reset();
    ReleaseSoundUser();
    SetAudioPlatform(nullptr);
    EXPECT_EQ(platform.startups, 1);
    EXPECT_EQ(platform.shutdowns, 1);
}

// Fills a buffer with one repeated frame.
void FillConstant(CSoundBuffer& buffer, int value) {
    uint8_t *a, *b;
    uint32_t na, nb;
    ASSERT_EQ(buffer.Lock(0, buffer.GetSize(), &a, &na, &b, &nb), 0);
    const SoundBufferFormat& f = buffer.GetFormat();
    // Steps one sample at a time; 8-bit data is unsigned around 128 (value -32 stores 96), 16-bit
    // data is signed little-endian.
    for (uint32_t i = 0; i < na; i += f.bitsPerSample / 8) {
        if (f.bitsPerSample == 8) {
            a[i] = static_cast<uint8_t>(value + 128);
        } else {
            a[i] = static_cast<uint8_t>(value & 0xFF);
            a[i + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
        }
    }
    buffer.Unlock();
}

// 16-bit values pass unchanged, 8-bit ones are scaled by 256 (64 becomes 16384, -32 becomes
// -8192), and mono must reach both channels because every output sample is checked.
TEST(SoundMixer, EveryFormatIsConvertedToTheDeviceFormatAtItsLevel) {
    HeadlessDevice device;
    struct Case {
        SoundBufferFormat format;
        int value;
        int expected;
    };
    const Case cases[] = {
        {{44100, 2, 16}, 1000, 1000},
        {{22050, 1, 16}, -2000, -2000},
        {{48000, 2, 8}, 64, 16384},
        {{11025, 1, 8}, -32, -8192},
    };
    for (const Case& c : cases) {
        auto buffer = device.Device().CreateSoundBuffer(c.format, 4000);
        ASSERT_NE(buffer, nullptr);
        FillConstant(*buffer, c.value);
        buffer->Play(true);
        const std::vector<int16_t> out = device.Render(3000);
        // Another rate passes a band-limited filter, whose step response
        // settles within its first few hundred frames.
        const bool resampled = c.format.sampleRate != 44100;
        // Resampled cases skip 500 frames (1000 interleaved samples) and allow 0.2 % of the level,
        // e.g. ±4 around -2000; the native rate must match exactly.
        for (size_t i = resampled ? 2 * 500 : 0; i < out.size(); ++i) {
            ASSERT_NEAR(out[i], c.expected, resampled ? std::abs(c.expected) / 500 : 0) << c.format.sampleRate;
        }
    }
}

// The 8-bit case matters because its silence is byte 128, not 0.
TEST(SoundMixer, ANewBufferHoldsSilenceInItsOwnFormat) {
    HeadlessDevice device;
    for (int bits : {8, 16}) {
        auto buffer = device.Device().CreateSoundBuffer(SoundBufferFormat{22050, 1, bits}, 1000);
        buffer->Play(true);
        for (int16_t v : device.Render(1000)) {
            ASSERT_EQ(v, 0) << bits;
        }
    }
}

TEST(SoundMixer, ResamplingKeepsThePitch) {
    // One second of a 441 Hz square wave at 22050 Hz mono: 441 cycles at 44.1 kHz.
    HeadlessDevice device;
    // 22050 * 2 bytes is one second of mono 16-bit audio.
    auto buffer = device.Device().CreateSoundBuffer(SoundBufferFormat{22050, 1, 16}, 22050 * 2);
    uint8_t *a, *b;
    uint32_t na, nb;
    buffer->Lock(0, buffer->GetSize(), &a, &na, &b, &nb);
    for (uint32_t i = 0; i < na / 2; ++i) {
        // 25 samples high then 25 low: a 50-sample period, 22050 / 50 = 441 Hz.
        const int16_t v = (i / 25) % 2 == 0 ? 8000 : -8000;
        std::memcpy(a + 2 * i, &v, 2);
    }
    buffer->Unlock();
    buffer->Play(false);
    const std::vector<int16_t> out = device.Render(44100);
    int rises = 0;
    // Counts rises in the left channel only, stepping over the interleaved right samples.
    for (size_t i = 2; i < out.size(); i += 2) {
        rises += out[i - 2] < 0 && out[i] >= 0;
    }
    EXPECT_EQ(rises, 440); // the first cycle starts high
}

// A buffer of a sine at `hz` (amplitude 0.5) at `rate`, playing in a loop.
std::unique_ptr<CSoundBuffer> Sine(CDirectSound& device, int rate, double hz) {
    // rate * 2 bytes is one second; an integer `hz` completes whole cycles in it, so the loop seam
    // has no jump. 16384 is half of full scale.
    auto buffer = device.CreateSoundBuffer(SoundBufferFormat{rate, 1, 16}, static_cast<uint32_t>(rate) * 2);
    uint8_t *a, *b;
    uint32_t na, nb;
    buffer->Lock(0, buffer->GetSize(), &a, &na, &b, &nb);
    for (uint32_t i = 0; i < na / 2; ++i) {
        const auto v = static_cast<int16_t>(std::lrint(16384.0 * std::sin(2.0 * M_PI * hz * i / rate)));
        std::memcpy(a + 2 * i, &v, 2);
    }
    buffer->Unlock();
    buffer->Play(true);
    return buffer;
}

// Levels in dB of the left channel's spectrum under a Blackman-Harris window
// (side lobes below -92 dB), bin k at k * rate / n Hz.
std::vector<double> SpectrumDb(const std::vector<int16_t>& stereo, size_t first, size_t n) {
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) {
        // The four coefficients are the Blackman-Harris window, spanning the n samples with their
        // ends at the same weight.
        const double t = 2.0 * M_PI * i / (n - 1);
        const double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        x[i] = w * stereo[2 * (first + i)];
    }
    std::vector<double> db(n / 2);
    for (size_t k = 0; k < n / 2; ++k) {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < n; ++i) {
            // Reducing k * i modulo n keeps the angle below 2π, which holds the precision of cos
            // and sin over this plain O(n²) DFT.
            const double phase = 2.0 * M_PI * static_cast<double>(k * i % n) / n;
            re += x[i] * std::cos(phase);
            im -= x[i] * std::sin(phase);
        }
        // The tiny term keeps log10 finite for an exactly zero bin.
        db[k] = 10.0 * std::log10(re * re + im * im + 1e-30);
    }
    return db;
}

// Mean square of the left channel in dB; `first + frames` must not pass the rendered frames.
double RmsDb(const std::vector<int16_t>& stereo, size_t first, size_t frames) {
    double sum = 0.0;
    for (size_t f = first; f < first + frames; ++f) {
        sum += static_cast<double>(stereo[2 * f]) * stereo[2 * f];
    }
    return 10.0 * std::log10(sum / frames);
}

TEST(SoundMixer, AnotherRateIsConvertedWithoutAliasesAndFlatTo18kHz) {
    HeadlessDevice device(44100);
    {
        auto tone = Sine(device.Device(), 48000, 10000.0);
        const std::vector<int16_t> out = device.Render(8192);
        const std::vector<double> db = SpectrumDb(out, 2048, 4096);
        // 10000 * 4096 / 44100 ≈ 928.8, so the tone lands in bin 929.
        const size_t toneBin = static_cast<size_t>(std::lround(10000.0 * 4096 / 44100));
        for (size_t k = 0; k < db.size(); ++k) {
            // Every bin more than 6 away from the tone must sit 60 dB under it, ruling out aliases
            // of the 48 kHz source.
            if (k + 6 < toneBin || k > toneBin + 6) {
                ASSERT_LT(db[k], db[toneBin] - 60.0) << "at " << k * 44100.0 / 4096 << " Hz";
            }
        }
    }
    device.Render(2000); // the fade of the buffer just dropped
    // RMS of a sine with amplitude 16384, in dB; conversion must keep each of the three tones
    // within 0.5 dB of it.
    const double reference = 20.0 * std::log10(16384.0 / std::sqrt(2.0));
    for (double hz : {1000.0, 10000.0, 18000.0}) {
        auto tone = Sine(device.Device(), 48000, hz);
        const std::vector<int16_t> out = device.Render(22050);
        EXPECT_NEAR(RmsDb(out, 2000, 20000), reference, 0.5) << hz << " Hz";
        tone.reset();
        device.Render(2000);
    }
}

TEST(SoundMixer, VolumeIsInHundredthsOfADecibel) {
    HeadlessDevice device;
    auto buffer = device.Device().CreateSoundBuffer(SoundBufferFormat{44100, 2, 16}, 400);
    FillConstant(*buffer, 20000);
    EXPECT_EQ(buffer->SetVolume(-600), 0);
    buffer->Play(true);
    // -600 hundredths is -6 dB, a factor of 10^-0.3 ≈ 0.501, so about 10024.
    EXPECT_NEAR(device.Render(10)[0], 20000 * std::pow(10.0, -0.3), 1.0) << "a stopped buffer starts at its level";
    // While playing, a change glides over kVolumeRampMs without a step.
    EXPECT_EQ(buffer->SetVolume(-10000), 0);
    // The ramp's length in frames plus 10 more; each left sample must fall by no more than 30 per
    // frame and end at 0, the level of -10000.
    const std::vector<int16_t> glide = device.Render(44100 * CSoundBuffer::kVolumeRampMs / 1000 + 10);
    for (size_t i = 2; i < glide.size(); i += 2) {
        ASSERT_LE(glide[i], glide[i - 2]);
        ASSERT_LE(glide[i - 2] - glide[i], 30);
    }
    EXPECT_EQ(glide.back(), 0);
    // Values outside -10000..0 return 1 and leave the volume as it was.
    EXPECT_EQ(buffer->SetVolume(1), 1);
    EXPECT_EQ(buffer->SetVolume(-10001), 1);
    EXPECT_EQ(buffer->GetVolume(), -10000);
}

TEST(SoundMixer, AOneShotBufferStopsAtItsEndAndALoopingOneWraps) {
    HeadlessDevice device;
    // 200 bytes of mono 16-bit audio are 100 frames.
    auto buffer = device.Device().CreateSoundBuffer(SoundBufferFormat{44100, 1, 16}, 200); // 100 frames
    FillConstant(*buffer, 5000);
    buffer->Play(false);
    std::vector<int16_t> out = device.Render(150);
    EXPECT_EQ(out[2 * 99], 5000);
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_FALSE(buffer->IsPlaying());
    uint32_t play = 1, write = 1;
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 0u);

    // The one-shot left its position at 0, so 130 frames are a full round plus 30 frames.
    buffer->Play(true);
    out = device.Render(130);
    EXPECT_EQ(out[2 * 129], 5000);
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 60u); // 30 frames into the second round
    EXPECT_EQ(write, play);
    // 200 equals the size, one past the last byte, so it is refused.
    EXPECT_EQ(buffer->SetCurrentPosition(200), 1);
}

// The source adds 0.75 to every float sample, which is 24576 in 16-bit terms; with the buffer's
// 4096 that makes 28672, and with 16384 it gives 40960, which clamps to 32767.
TEST(SoundMixer, BuffersAndSourcesAddUpAndSaturate) {
    struct Constant final : ISampleSource {
        void MixInto(float* mix, int frames, int) override {
            for (int i = 0; i < 2 * frames; ++i) {
                mix[i] += 0.75f;
            }
        }
    } source;
    HeadlessDevice device;
    auto buffer = device.Device().CreateSoundBuffer(SoundBufferFormat{44100, 2, 16}, 400);
    FillConstant(*buffer, 4096);
    buffer->Play(true);
    device.Device().AddSource(&source);
    EXPECT_EQ(device.Render(4)[0], 24576 + 4096);
    FillConstant(*buffer, 16384);
    EXPECT_EQ(device.Render(4)[0], 32767);
    device.Device().RemoveSource(&source);
    buffer.reset();
    EXPECT_EQ(device.Render(4)[0], 0);
}

// At 8000 Hz a 50 ms poll spans 400 frames; polls fall before frames 0, 400 and 800, so 1, then
// 400 and 801 rendered frames give 1, 1 and 3 polls. The client removes itself inside its third
// Poll, which must stop any later calls.
TEST(SoundDevice, HeadlessPollsEveryFiftyMillisecondsOfOutput) {
    struct Counter final : IPollClient {
        CDirectSound* device = nullptr;
        int polls = 0;
        void Poll() override {
            if (++polls == 3) {
                device->RemovePollClient(this);
            }
        }
    } counter;
    HeadlessDevice device(8000); // 400 frames a poll
    counter.device = &device.Device();
    device.Device().AddPollClient(&counter);
    device.Render(1);
    EXPECT_EQ(counter.polls, 1);
    device.Render(399);
    EXPECT_EQ(counter.polls, 1);
    device.Render(401);
    EXPECT_EQ(counter.polls, 3);
    device.Render(2000);
    EXPECT_EQ(counter.polls, 3);
}

TEST(SoundDevice, UnsupportedBufferFormatsAreRefused) {
    HeadlessDevice device;
    // Three channels, 24 bits, a zero rate and 3 bytes (less than one 4-byte frame) all yield no
    // buffer.
    EXPECT_EQ(device.Device().CreateSoundBuffer(SoundBufferFormat{44100, 3, 16}, 4000), nullptr);
    EXPECT_EQ(device.Device().CreateSoundBuffer(SoundBufferFormat{44100, 2, 24}, 4000), nullptr);
    EXPECT_EQ(device.Device().CreateSoundBuffer(SoundBufferFormat{0, 2, 16}, 4000), nullptr);
    EXPECT_EQ(device.Device().CreateSoundBuffer(SoundBufferFormat{44100, 2, 16}, 3), nullptr);
}

} // namespace
