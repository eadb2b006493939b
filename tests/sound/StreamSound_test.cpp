#include "sound/StreamOutput.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "data/DataFile.h"
#include "data/Paths.h"
#include "sound/AudioPlatform.h"
#include "sound/PCMReaderFactory.h"
#include "tests/sound/AudioFixtures.h"
#include "tests/sound/HeadlessDevice.h"
#include "tests/support/PackWriter.h"
#include "tests/support/TempDir.h"

namespace {

using namespace audio_fixtures;

constexpr int kRate = 44100;
const SoundBufferFormat kCd{kRate, 2, 16};

constexpr int Frames(int ms) { return static_cast<int>(static_cast<int64_t>(ms) * kRate / 1000); }

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override { SetBaseFolder(temp.Path().string()); }

    // A file of `frames` self-naming frames.
    std::string IndexWave(const std::string& name, int frames) {
        return temp.Write(name, PcmWave(kCd, Samples16(IndexFrames(frames))));
    }

    // Renders `ms` in 10 ms blocks, asking IsPlay after each; returns the
    // rendered time at which it first answered false (-1: never).
    int RenderUntilStopped(CStreamOutput& output, int ms) {
        int stoppedAt = -1;
        for (int t = 10; t <= ms; t += 10) {
            const std::vector<int16_t> block = device.Render(Frames(10));
            rendered.insert(rendered.end(), block.begin(), block.end());
            if (stoppedAt < 0 && !output.IsPlay()) {
                stoppedAt = t;
            }
        }
        return stoppedAt;
    }

    // Frames from the start of `rendered` that name 0, 1, 2, ... in order.
    size_t InOrderFrames(size_t from = 0, int firstIndex = 0) const {
        size_t frame = from;
        while (frame < rendered.size() / 2 && FrameIndex(rendered, frame) == firstIndex + static_cast<int>(frame - from)) {
            ++frame;
        }
        return frame - from;
    }

    TempDir temp;
    HeadlessDevice device;
    std::vector<int16_t> rendered;
};

TEST_F(StreamTest, AOneShotStreamPlaysEveryFrameInOrderAndStopsWithinAHundredMsOfItsEnd) {
    // Longer than the ring, so that refills, the carry and the ring's wrap all take part.
    const int frames = 6 * kRate + 1234;
    CStreamOutput output;
    output.SetLoopPlayMode(false);
    ASSERT_EQ(output.Open(IndexWave("long.wav", frames).c_str()), 0);
    ASSERT_EQ(output.Play(), 0);
    EXPECT_TRUE(output.IsPlay());

    const int stoppedAt = RenderUntilStopped(output, 8000);
    EXPECT_EQ(InOrderFrames(), static_cast<size_t>(frames)) << "every frame to the last";
    EXPECT_EQ(Peak(rendered, frames, rendered.size() / 2 - frames), 0) << "nothing after the end";
    // The stream notices its end at its next refill round.
    const int endMs = frames * 1000 / kRate;
    EXPECT_GE(stoppedAt, endMs);
    EXPECT_LE(stoppedAt, endMs + CDirectSound::kPollMilliseconds + 10);
    EXPECT_EQ(output.GetCurrentPos(), output.GetLength()) << "a finished tune rests at its end";
}

TEST_F(StreamTest, ALoopingStreamReturnsToItsFirstFrameSampleExactly) {
    const int frames = 3 * kRate / 2;
    CStreamOutput output;
    ASSERT_TRUE(output.IsLoopPlay());
    ASSERT_EQ(output.Open(IndexWave("loop.wav", frames).c_str()), 0);
    output.Play();
    EXPECT_EQ(RenderUntilStopped(output, 5000), -1);
    for (size_t frame = 0; frame < rendered.size() / 2; ++frame) {
        ASSERT_EQ(FrameIndex(rendered, frame), static_cast<int>(frame % frames)) << frame;
    }
    EXPECT_EQ(output.GetCurrentPos(), 500);
}

TEST_F(StreamTest, PauseThenReplayContinuesWithinOnePollOfThePausedPlace) {
    CStreamOutput output;
    ASSERT_EQ(output.Pause(), CStreamOutput::kNothingToDo) << "not playing";
    ASSERT_EQ(output.Open(IndexWave("pause.wav", 6 * kRate).c_str()), 0);
    output.Play();
    RenderUntilStopped(output, 2300);
    ASSERT_EQ(output.Pause(), 0);
    EXPECT_EQ(output.Pause(), CStreamOutput::kNothingToDo) << "pauses are not counted";
    EXPECT_EQ(output.GetCurrentPos(), 2300);
    EXPECT_FALSE(output.IsPlay());
    rendered.clear();
    RenderUntilStopped(output, 500);
    EXPECT_EQ(Peak(rendered, Frames(25) + 1, rendered.size() / 2), 0) << "silent after the pause's fade";

    ASSERT_EQ(output.Replay(), 0);
    EXPECT_EQ(output.Replay(), CStreamOutput::kNothingToDo) << "already playing";
    rendered.clear();
    RenderUntilStopped(output, 200);
    const int resumedAt = FrameIndex(rendered, 0);
    EXPECT_NEAR(resumedAt, Frames(2300), Frames(CDirectSound::kPollMilliseconds));
    EXPECT_EQ(InOrderFrames(0, resumedAt), rendered.size() / 2);

    // Play on a paused output resumes too.
    ASSERT_EQ(output.Pause(), 0);
    const int pausedAt = output.GetCurrentPos();
    RenderUntilStopped(output, 30);
    ASSERT_EQ(output.Play(), 0);
    rendered.clear();
    RenderUntilStopped(output, 20);
    EXPECT_NEAR(FrameIndex(rendered, 0), Frames(pausedAt), Frames(CDirectSound::kPollMilliseconds));
}

TEST_F(StreamTest, SetCurrentPosMovesAPlayingStreamAndAStoppedOnesStart) {
    CStreamOutput output;
    ASSERT_EQ(output.Open(IndexWave("seek.wav", 3 * kRate).c_str()), 0);
    EXPECT_EQ(output.GetLength(), 3000);
    output.SetCurrentPos(1250);
    EXPECT_EQ(output.GetCurrentPos(), 1250);
    output.Play();
    RenderUntilStopped(output, 10);
    EXPECT_EQ(FrameIndex(rendered, 0), Frames(1250)) << "Play starts at the set place";
    output.Stop();
    EXPECT_EQ(output.GetCurrentPos(), 0);
    output.SetCurrentPos(99999);
    EXPECT_EQ(output.GetCurrentPos(), 3000) << "clamped to the length";
}

TEST_F(StreamTest, VolumeIsKeptAcrossStopsAndFades) {
    CStreamOutput output;
    ASSERT_EQ(output.Open(temp.Write("level.wav", PcmWave(kCd, Samples16(std::vector<int16_t>(2 * kRate, 20000))))
                              .c_str()),
              0);
    output.SetVolume(-600);
    output.Play();
    RenderUntilStopped(output, 100);
    EXPECT_NEAR(Peak(rendered, 0, 4410), 20000 * 0.501, 20);
    output.Stop();
    EXPECT_EQ(output.GetVolume(), -600);
    output.Play();
    EXPECT_EQ(output.GetVolume(), -600);
}

// A stop, a pause and the end of the player (a change of music mode) all
// glide from the level to silence in 25 ms, on every sample.
TEST_F(StreamTest, StopsPausesAndTheEndOfThePlayerFadeOutOver25Ms) {
    const std::string level = temp.Write("dc.wav", PcmWave(kCd, Samples16(std::vector<int16_t>(4 * kRate, 20000))));
    struct Case {
        const char* what;
        void (*end)(std::unique_ptr<CStreamOutput>&);
    };
    const Case cases[] = {
        {"Stop", [](std::unique_ptr<CStreamOutput>& o) { o->Stop(); }},
        {"Pause", [](std::unique_ptr<CStreamOutput>& o) { o->Pause(); }},
        {"destroyed", [](std::unique_ptr<CStreamOutput>& o) { o.reset(); }},
    };
    for (const Case& c : cases) {
        auto output = std::make_unique<CStreamOutput>();
        ASSERT_EQ(output->Open(level.c_str()), 0);
        output->Play();
        device.Render(Frames(100));
        c.end(output);
        const std::vector<int16_t> fade = device.Render(Frames(40));
        size_t silentFrom = 0;
        while (silentFrom < fade.size() / 2 && fade[2 * silentFrom] != 0) {
            ++silentFrom;
        }
        EXPECT_NEAR(static_cast<double>(silentFrom), Frames(25), Frames(2)) << c.what;
        EXPECT_EQ(Peak(fade, silentFrom, fade.size() / 2), 0) << c.what;
        int previous = 20000;
        for (size_t f = 0; f < silentFrom; ++f) {
            ASSERT_LE(fade[2 * f], previous) << c.what << " rises at " << f;
            ASSERT_LE(previous - fade[2 * f], 20000 / Frames(25) + 1) << c.what << " steps at " << f;
            previous = fade[2 * f];
        }
    }
}

TEST_F(StreamTest, AWaveInAPackArchiveOrARegisteredMemoryBlockPlays) {
    const Bytes wave = PcmWave(kCd, Samples16(IndexFrames(kRate)));
    temp.Write("music.dat", MakePackArchive("vuropkEx", {{"theme.wav", wave, true}}));
    const std::string memoryName = RegisterMemoryBlock(wave.data(), static_cast<uint32_t>(wave.size()));
    for (const std::string& name : {std::string("music/theme.wav"), memoryName}) {
        {
            CStreamOutput output;
            output.SetLoopPlayMode(false);
            ASSERT_EQ(output.Open(name.c_str()), 0) << name;
            output.Play();
            rendered.clear();
            RenderUntilStopped(output, 500);
            EXPECT_EQ(InOrderFrames(), rendered.size() / 2) << name;
        }
        device.Render(Frames(30)); // the stop's fade
    }
    UnregisterMemoryBlock(wave.data());
}

TEST_F(StreamTest, AWaveWithSizesPastItsEndPlaysTheDataItHas) {
    const int frames = kRate / 2;
    Bytes wave = PcmWave(kCd, Samples16(IndexFrames(frames)));
    for (size_t sizeField : {size_t{4}, size_t{40}}) {
        for (int i = 0; i < 4; ++i) {
            wave[sizeField + i] = 0xFF;
        }
    }
    CStreamOutput output;
    output.SetLoopPlayMode(false);
    ASSERT_EQ(output.Open(temp.Write("piped.wav", wave).c_str()), 0);
    EXPECT_EQ(output.GetLength(), 500);
    output.Play();
    RenderUntilStopped(output, 700);
    EXPECT_EQ(InOrderFrames(), static_cast<size_t>(frames));
}

// Resident memory of the process in bytes.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Fifteen slots naming one ten-minute wave (at a small format, so the file
// stays small; the whole of it would be 72 MB for the fifteen) cost a few
// MB: the file is read as it plays.
TEST_F(StreamTest, ALongWaveOnDiskIsReadAsItPlays) {
    const SoundBufferFormat small{8000, 1, 8};
    const int frames = 10 * 60 * small.sampleRate;
    Bytes data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        data[static_cast<size_t>(i)] = static_cast<uint8_t>(128 + (i % 80 < 40 ? 60 : -60));
    }
    const std::string name = temp.Write("long.wav", PcmWave(small, data));
    data = Bytes();
    const int64_t before = ResidentBytes();
    std::vector<std::unique_ptr<CStreamOutput>> slots;
    for (int slot = 1; slot <= 15; ++slot) {
        slots.push_back(std::make_unique<CStreamOutput>());
        ASSERT_EQ(slots.back()->Open(name.c_str()), 0);
    }
    EXPECT_EQ(slots[0]->GetLength(), 10 * 60 * 1000);
    slots[0]->SetCurrentPos(9 * 60 * 1000);
    slots[0]->Play();
    RenderUntilStopped(*slots[0], 2000);
    EXPECT_GT(Peak(rendered, 0, rendered.size() / 2), 10000) << "it plays";
    EXPECT_LT(ResidentBytes() - before, 12 << 20);
}

TEST_F(StreamTest, AFileNoReaderTakesLeavesThePlayerClosedAndSilent) {
    CStreamOutput output;
    EXPECT_EQ(output.Open(temp.Write("noise.wav", std::string("RIFF....WAVEjunk")).c_str()), 1);
    EXPECT_EQ(output.Play(), 0);
    EXPECT_FALSE(output.IsPlay());
    EXPECT_EQ(output.GetLength(), -1);
    RenderUntilStopped(output, 100);
    EXPECT_EQ(Peak(rendered, 0, rendered.size() / 2), 0);
    CStreamOutput empty;
    EXPECT_EQ(empty.Play(), 1) << "no name";
}

// A platform whose "hardware" pulls 10 ms blocks about in real time on a
// thread of its own, so that the stream's worker thread does the refilling.
class PacedPlatform final : public IAudioPlatform {
public:
    struct Output final : IAudioOutput {
        PacedPlatform& platform;
        std::thread pacer;
        std::atomic<bool> running = false;
        explicit Output(PacedPlatform& p) : platform(p) {}
        ~Output() override {
            running = false;
            if (pacer.joinable()) {
                pacer.join();
            }
        }
        int GetSampleRate() const override { return kRate; }
        int GetPeriodFrames() const override { return Frames(10); }
        void PrioritiseCallingThread() override {}
        bool Open(int, Callback callback) override {
            platform.callback = std::move(callback);
            return true;
        }
        bool Start() override {
            running = true;
            pacer = std::thread([this] {
                std::vector<int16_t> block(2 * Frames(10));
                while (running) {
                    platform.callback(block.data(), Frames(10));
                    {
                        std::lock_guard guard(platform.lock);
                        platform.output.insert(platform.output.end(), block.begin(), block.end());
                    }
                    // Never faster than real time, even after a stall: like hardware.
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            });
            return true;
        }
    };
    bool Startup() override { return true; }
    void Shutdown() override {}
    std::unique_ptr<IAudioOutput> CreateOutput() override { return std::make_unique<Output>(*this); }

    IAudioOutput::Callback callback;
    std::mutex lock;
    std::vector<int16_t> output;
};

TEST(StreamThread, OnARealDeviceTheWorkerThreadStreamsTheFileAndEnds) {
    TempDir temp;
    PacedPlatform platform;
    SetAudioPlatform(&platform);
    AddSoundUser();
    {
        const int frames = kRate;
        CStreamSound stream;
        ASSERT_TRUE(stream.Open(temp.Write("t.wav", PcmWave(kCd, Samples16(IndexFrames(frames)))), false));
        stream.Play();
        EXPECT_TRUE(stream.IsPlay());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (stream.IsPlay() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(stream.IsPlay());
        std::lock_guard guard(platform.lock);
        size_t first = 0;
        while (first < platform.output.size() / 2 && FrameIndex(platform.output, first) != 0) {
            ++first;
        }
        size_t frame = first;
        while (frame < platform.output.size() / 2 && FrameIndex(platform.output, frame) == static_cast<int>(frame - first)) {
            ++frame;
        }
        EXPECT_GE(frame - first, static_cast<size_t>(frames - Frames(150)));
    }
    ReleaseSoundUser();
    SetAudioPlatform(nullptr);
}

// Polls `done` until it holds or ten seconds pass.
template <class Predicate>
bool Eventually(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The usual readers, which decode only while the gate is open: a test can
// hold a stream thread inside a decode for as long as it likes. Counts the
// readers alive, so that one a play forgot to free shows.
class GatedFactory final : public CPCMReaderFactory {
public:
    std::unique_ptr<IPCMReader> CreateReader(const std::string& name) override {
        std::unique_ptr<IPCMReader> reader = CPCMReaderFactory::CreateReader(name);
        return reader != nullptr ? std::make_unique<Reader>(*this, std::move(reader)) : nullptr;
    }
    void Close() {
        std::lock_guard guard(lock_);
        open_ = false;
    }
    void Open() {
        std::lock_guard guard(lock_);
        open_ = true;
        changed_.notify_all();
    }
    // A reader waits in Read at the closed gate.
    bool WaitUntilHeld() {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return held_ > 0; });
    }
    int LiveReaders() const { return live_; }

private:
    class Reader final : public IPCMReader {
    public:
        Reader(GatedFactory& gate, std::unique_ptr<IPCMReader> inner) : gate_(gate), inner_(std::move(inner)) {
            ++gate_.live_;
        }
        ~Reader() override { --gate_.live_; }
        bool Open(const std::string& name) override { return inner_->Open(name); }
        uint32_t Read(void* buffer, uint32_t bytes) override {
            gate_.Pass();
            return inner_->Read(buffer, bytes);
        }
        int GetCurrentPos() override { return inner_->GetCurrentPos(); }
        int GetLength() override { return inner_->GetLength(); }
        bool SetPos(uint32_t byteOffset) override { return inner_->SetPos(byteOffset); }
        bool SetLoop(bool loop) override { return inner_->SetLoop(loop); }
        const SoundBufferFormat& GetFormat() const override { return inner_->GetFormat(); }
        uint32_t GetSize() override { return inner_->GetSize(); }

    private:
        GatedFactory& gate_;
        std::unique_ptr<IPCMReader> inner_;
    };

    void Pass() {
        std::unique_lock lock(lock_);
        ++held_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --held_;
    }

    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = true;
    int held_ = 0;
    std::atomic<int> live_ = 0;
};

// The paced device for one test, with a gated reader factory.
class StreamThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAudioPlatform(&platform);
        AddSoundUser();
    }
    void TearDown() override {
        gate->Open();
        ReleaseSoundUser();
        SetAudioPlatform(nullptr);
    }

    std::string Wave(const std::string& name, const std::vector<int16_t>& samples) {
        return temp.Write(name, PcmWave(kCd, Samples16(samples)));
    }

    // Runs `action` and waits for it while the gate holds a stream thread;
    // false when it did not return within ten seconds (it waited for the
    // thread). The gate opens afterwards either way, so a failure cannot hang.
    bool ReturnsWhileHeld(const std::function<void()>& action) {
        auto done = std::async(std::launch::async, action);
        const bool returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!returned) {
            gate->Open();
        }
        done.wait();
        return returned;
    }

    size_t OutputFrames() {
        std::lock_guard guard(platform.lock);
        return platform.output.size() / 2;
    }

    TempDir temp;
    PacedPlatform platform;
    std::shared_ptr<GatedFactory> gate = std::make_shared<GatedFactory>();
};

// A change of tune never waits for the old tune's thread, however long its
// decoding takes: the thread finishes the piece, sees the stop, and frees
// what it holds by itself, even after the stream object has gone.
TEST_F(StreamThreadTest, StopPlayAndDestructionReturnWhileTheOldPlayIsHeldInADecode) {
    const std::string name = Wave("t.wav", IndexFrames(8 * kRate));
    auto stream = std::make_unique<CStreamSound>();
    stream->SetReaderFactory(gate);
    ASSERT_TRUE(stream->Open(name, true));
    gate->Close();
    stream->Play();
    ASSERT_TRUE(gate->WaitUntilHeld());

    EXPECT_TRUE(ReturnsWhileHeld([&] { stream->Stop(); })) << "Stop";
    EXPECT_FALSE(stream->IsPlay());
    EXPECT_EQ(gate->LiveReaders(), 2) << "the held play keeps its reader until it sees the stop";
    EXPECT_TRUE(ReturnsWhileHeld([&] { stream->Play(); })) << "Play after Stop";
    EXPECT_TRUE(stream->IsPlay());
    EXPECT_TRUE(ReturnsWhileHeld([&] { stream.reset(); })) << "the stream's destruction";

    gate->Open();
    EXPECT_TRUE(Eventually([&] { return gate->LiveReaders() == 0; })) << "every play freed its reader";
}

// Changes of tune as fast as they come: every stopped play frees its reader,
// and only the last tune asked for sounds, sample for sample.
TEST_F(StreamThreadTest, RapidChangesOfUserMusicEndWithTheLastTuneAloneAndNothingLeft) {
    CStreamSound level;
    CStreamSound counting;
    level.SetReaderFactory(gate);
    counting.SetReaderFactory(gate);
    ASSERT_TRUE(level.Open(Wave("dc.wav", std::vector<int16_t>(2 * 3 * kRate, 8000)), true));
    ASSERT_TRUE(counting.Open(Wave("index.wav", IndexFrames(20 * kRate)), true));
    for (int change = 0; change < 40; ++change) {
        CStreamSound& next = change % 2 == 0 ? level : counting;
        CStreamSound& previous = change % 2 == 0 ? counting : level;
        previous.Stop();
        next.Play();
    }
    counting.Play(); // a restart of the same tune too
    EXPECT_TRUE(Eventually([&] { return gate->LiveReaders() == 3; })) << "two files open, one play";

    const auto startsCounting = [&] {
        std::lock_guard guard(platform.lock);
        const size_t frames = platform.output.size() / 2;
        return frames > 0 && FrameIndex(platform.output, frames - 1) > 0 &&
               FrameIndex(platform.output, frames - 1) < Frames(1000);
    };
    ASSERT_TRUE(Eventually(startsCounting));
    const size_t from = OutputFrames();
    ASSERT_TRUE(Eventually([&] { return OutputFrames() > from + Frames(400); }));
    std::lock_guard guard(platform.lock);
    const size_t last = platform.output.size() / 2 - 1;
    const int lastIndex = FrameIndex(platform.output, last);
    for (size_t back = 0; back < static_cast<size_t>(Frames(200)); ++back) {
        ASSERT_EQ(FrameIndex(platform.output, last - back), lastIndex - static_cast<int>(back)) << back;
    }
}

// Stop starts the fade itself; the thread, held in a decode meanwhile,
// retires the ring later, and that must neither restart nor slow the fade.
TEST_F(StreamThreadTest, AStopFadesOver25MsWhileTheThreadIsHeld) {
    CStreamSound stream;
    stream.SetReaderFactory(gate);
    ASSERT_TRUE(stream.Open(Wave("dc.wav", std::vector<int16_t>(2 * 6 * kRate, 20000)), true));
    stream.Play();
    const auto sounding = [&] {
        std::lock_guard guard(platform.lock);
        return !platform.output.empty() && platform.output.back() == 20000;
    };
    ASSERT_TRUE(Eventually(sounding));
    gate->Close();
    ASSERT_TRUE(gate->WaitUntilHeld());
    const size_t stoppedAt = OutputFrames();
    stream.Stop();
    // One block into the fade, the thread lets go of the ring.
    ASSERT_TRUE(Eventually([&] { return OutputFrames() > stoppedAt + Frames(10); }));
    gate->Open();
    ASSERT_TRUE(Eventually([&] { return OutputFrames() > stoppedAt + Frames(100); }));

    std::lock_guard guard(platform.lock);
    const std::vector<int16_t>& out = platform.output;
    size_t fadeFrom = stoppedAt;
    while (fadeFrom < out.size() / 2 && out[2 * fadeFrom] == 20000) {
        ++fadeFrom;
    }
    size_t silentFrom = fadeFrom;
    int previous = 20000;
    while (silentFrom < out.size() / 2 && out[2 * silentFrom] != 0) {
        ASSERT_LE(out[2 * silentFrom], previous) << "rises at " << silentFrom - fadeFrom;
        previous = out[2 * silentFrom];
        ++silentFrom;
    }
    EXPECT_NEAR(static_cast<double>(silentFrom - fadeFrom), Frames(25), Frames(2));
    EXPECT_EQ(Peak(out, silentFrom, out.size() / 2 - silentFrom), 0);
}

// Closing the device (the game's end) waits for a stream thread still inside
// a decode, which then frees what it holds while the device is still there.
TEST_F(StreamThreadTest, ClosingTheDeviceWaitsForAThreadHeldInADecode) {
    {
        CStreamSound stream;
        stream.SetReaderFactory(gate);
        ASSERT_TRUE(stream.Open(Wave("t.wav", IndexFrames(8 * kRate)), true));
        gate->Close();
        stream.Play();
        ASSERT_TRUE(gate->WaitUntilHeld());
    }
    auto closed = std::async(std::launch::async, [] { ReleaseSoundUser(); });
    // A close that returned now would have left the thread on a freed device.
    EXPECT_EQ(closed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    gate->Open();
    closed.wait();
    EXPECT_EQ(GetDirectSound(), nullptr);
    EXPECT_EQ(gate->LiveReaders(), 0);
    AddSoundUser(); // for TearDown
}

} // namespace
