/*
 * Tests the game's sound device on the SDL audio driver named by SDL_AUDIODRIVER. OpenOn installs
 * the SDL platform and then takes a sound user, which opens the device. Close releases that user
 * once, and TearDown also clears the platform and restores the dummy driver. Level builds a
 * half-second stereo buffer of one constant sample, and WaitUntilStopped polls it for up to five
 * seconds. The tests check real-time playback on the dummy driver, that the disk driver's file
 * holds every sample played, and that an unknown driver leaves no device and one log line.
 */
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "data/ErrorLog.h"
#include "sound/AudioPlatform.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundDevice.h"
#include "tests/support/TempDir.h"

namespace {

// The game's device on SDL with the audio driver `driver`, for one test.
class SdlDeviceTest : public ::testing::Test {
protected:
    void OpenOn(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        // The platform must be set before AddSoundUser, which opens the device on it.
        SetAudioPlatform(&SdlAudioPlatform());
        AddSoundUser();
        holding_ = true;
    }
    void Close() {
        // holding_ lets a test call Close itself while TearDown calls it again, without releasing
        // the user twice.
        if (holding_) {
            ReleaseSoundUser();
            holding_ = false;
        }
    }
    void TearDown() override {
        Close();
        SetAudioPlatform(nullptr);
        // Resets to the dummy driver instead of leaving the last test's driver set for later
        // tests.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Half a second of a constant stereo level, played once.
    std::unique_ptr<CSoundBuffer> Level(int16_t level) {
        // 44100 Hz × 2 channels × 2 bytes is 176400 bytes a second, so 44100 × 2 = 88200 bytes is
        // half a second, or 44100 samples.
        auto buffer = GetDirectSound()->CreateSoundBuffer(SoundBufferFormat{44100, 2, 16}, 44100 * 2);
        uint8_t *part1, *part2;
        uint32_t bytes1, bytes2;
        buffer->Lock(0, buffer->GetSize(), &part1, &bytes1, &part2, &bytes2);
        // Stores each 16-bit sample little-endian: the low byte first, then the high byte.
        for (uint32_t i = 0; i < bytes1; i += 2) {
            part1[i] = static_cast<uint8_t>(level & 0xFF);
            part1[i + 1] = static_cast<uint8_t>(level >> 8);
        }
        buffer->Unlock();
        return buffer;
    }

    static bool WaitUntilStopped(CSoundBuffer& buffer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Polls every 10 ms; the five-second deadline turns a hang into a failed assertion.
        while (buffer.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !buffer.IsPlaying();
    }

private:
    bool holding_ = false;
};

TEST_F(SdlDeviceTest, TheDeviceOpensOnTheDummyDriverAndPlaysInRealTime) {
    OpenOn("dummy");
    ASSERT_NE(GetDirectSound(), nullptr);
    EXPECT_FALSE(GetDirectSound()->IsHeadless());
    auto buffer = Level(1000);
    const auto start = std::chrono::steady_clock::now();
    buffer->Play(false);
    ASSERT_TRUE(WaitUntilStopped(*buffer));
    const auto took = std::chrono::steady_clock::now() - start;
    // The 400 ms lower bound leaves slack under the nominal 500 ms.
    EXPECT_GE(took, std::chrono::milliseconds(400)) << "half a second of sound plays in about half a second";
}

TEST_F(SdlDeviceTest, WhatTheMixerPlaysReachesTheDiskDriversFile) {
    TempDir temp;
    const std::string raw = temp.File("out.raw");
    // The disk driver writes its output to the file named by SDL_DISKAUDIOFILE.
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    OpenOn("disk");
    ASSERT_NE(GetDirectSound(), nullptr);
    auto buffer = Level(-12345);
    buffer->Play(false);
    ASSERT_TRUE(WaitUntilStopped(*buffer));
    // The buffer is destroyed before the sound user is released.
    buffer.reset();
    Close(); // closes the file
    unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<uint8_t> bytes = ReadWholeFile(raw);
    size_t level = 0;
    // Reads the file as little-endian 16-bit samples and counts those equal to -12345, so any
    // silence around the sound is not counted; 88200 bytes of level should give 44100 matches.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        level += static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)) == -12345;
    }
    EXPECT_EQ(level, 44100u) << "every sample of the half second, both channels";
}

TEST_F(SdlDeviceTest, AnUnusableAudioSystemLeavesTheGameSilent) {
    std::vector<std::string> log;
    // Captures log lines while the device fails to open; the previous listener is restored right
    // after.
    auto previous = SetErrorLogListener([&](const std::string& line) { log.push_back(line); });
    OpenOn("no-such-driver");
    SetErrorLogListener(previous);
    EXPECT_EQ(GetDirectSound(), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "CDirectSound::CoInitializeに失敗");
}

} // namespace
