#include "sound/MidiDevice.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "data/ErrorLog.h"
#include "sound/MidiMessageSynth.h"
#include "sound/MidiPerformance.h"

// Windows plays tunes on its own General MIDI synthesiser through the MIDI
// mapper. Nothing is mixed: a thread of our own advances the performance in
// real time, and its events leave as short messages.

namespace {

// Only the sequencer's clock: nothing is rendered at this rate.
constexpr int kClockRate = 44100;
constexpr int kMaxPullFrames = 4096;

// Every note off and every controller back to its default: a stopped tune
// must not leave notes hanging on the system's synthesiser.
class CWinmmOutput {
public:
    explicit CWinmmOutput(HMIDIOUT out) : out_(out) {}
    ~CWinmmOutput() {
        midiOutReset(out_);
        midiOutClose(out_);
    }
    CWinmmOutput(const CWinmmOutput&) = delete;
    CWinmmOutput& operator=(const CWinmmOutput&) = delete;

    void Send(uint32_t message) { midiOutShortMsg(out_, message); }

private:
    HMIDIOUT out_;
};

// Pulls the performance as a sound device would, at the pace of the clock.
class CMidiClock {
public:
    explicit CMidiClock(CMidiPerformance& performance) : performance_(performance) {
        timeBeginPeriod(1);
        thread_ = std::thread([this] { Run(); });
    }
    ~CMidiClock() {
        running_ = false;
        thread_.join();
        timeEndPeriod(1);
    }
    CMidiClock(const CMidiClock&) = delete;
    CMidiClock& operator=(const CMidiClock&) = delete;

private:
    void Run() {
        std::vector<float> scratch(2 * kMaxPullFrames);
        const auto start = std::chrono::steady_clock::now();
        int64_t pulled = 0;
        while (running_) {
            const auto elapsed = std::chrono::steady_clock::now() - start;
            const int64_t due = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
                                kClockRate / 1000000;
            while (pulled < due) {
                const int frames = static_cast<int>(std::min<int64_t>(due - pulled, kMaxPullFrames));
                performance_.MixInto(scratch.data(), frames, kClockRate);
                pulled += frames;
            }
            Sleep(1);
        }
    }

    CMidiPerformance& performance_;
    std::atomic<bool> running_{true};
    std::thread thread_;
};

HMIDIOUT OpenMapper() {
    HMIDIOUT out = nullptr;
    if (midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        return nullptr;
    }
    return out;
}

struct DevicePerformance {
    std::unique_ptr<CMidiPerformance> performance;
    std::unique_ptr<CMidiClock> clock;
};

} // namespace

bool ProbeMIDIDevice() {
    HMIDIOUT out = OpenMapper();
    if (out == nullptr) {
        return false;
    }
    midiOutClose(out);
    return true;
}

std::shared_ptr<CMidiPerformance> MakeDevicePerformance() {
    HMIDIOUT out = OpenMapper();
    if (out == nullptr) {
        ErrorLog("CMIDIOutput::MIDIデバイスがオープンできない。");
        return nullptr;
    }
    auto output = std::make_shared<CWinmmOutput>(out);
    auto synth = std::make_unique<CMidiMessageSynth>([output](uint32_t message) { output->Send(message); });
    auto device = std::make_shared<DevicePerformance>();
    device->performance = CMidiPerformance::Create(kClockRate, std::move(synth));
    device->clock = std::make_unique<CMidiClock>(*device->performance);
    // The clock stops before the performance goes; the output closes with
    // the synthesiser, the last holder of it.
    return std::shared_ptr<CMidiPerformance>(device, device->performance.get());
}
