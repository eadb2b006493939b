#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "sound/PCMReader.h"
#include "sound/PCMReaderFactory.h"
#include "sound/StreamSoundHelper.h"

class CDirectSound;
class CSoundBuffer;

// One play of a music file from a start position: a reader of its own and a
// ring of a few seconds, refilled as the device plays it. The filler (a
// stream thread of its own, or the device's polls when headless) owns the
// reader and the ring and frees them in Release. The game thread only asks
// and signals: Stop starts the fade at once and returns; the filler sees the
// stop after the piece it is decoding. Decoding never holds the lock the
// game thread's calls take.
class CStreamPlay {
public:
    struct Setup {
        std::string name;
        std::shared_ptr<CPCMReaderFactory> factory;
        bool loop = true;
        int startPos = 0; // ms
        int volume = 0;
        int frequency = 0;
    };

    static constexpr int kBufferSeconds = 4;

    CStreamPlay(CDirectSound& device, Setup setup);
    ~CStreamPlay();
    CStreamPlay(const CStreamPlay&) = delete;
    CStreamPlay& operator=(const CStreamPlay&) = delete;

    // The filler's side.
    // The whole play on a stream thread: Start, refills until the end or a
    // stop, Release.
    void Run();
    // Opens the file, fills the ring from the start position and plays it;
    // false when there is nothing to play or the play was stopped meanwhile.
    bool Start();
    // One refill round; true when the play cursor had moved.
    bool Advance();
    // Played to the end of data that does not loop.
    bool IsDone() const { return phase_ == Phase::kDone; }
    // The ring fades out and leaves the mix, the reader is freed.
    void Release();

    // The game thread's side.
    void Stop();
    bool IsStopped() const { return stopped_; }
    // Released: played out, stopped, or never started.
    bool IsFinished() const { return finished_; }
    // ms from the file's beginning.
    int GetCurrentPos();
    int SetVolume(int volume);
    int GetVolume();
    int SetFrequency(int hz);
    int GetFrequency();
    void SetLoop(bool loop) { loop_ = loop; }

private:
    enum class Phase { kStreaming, kDraining, kDone };

    // Refills what was played since the last round; true at the data's end.
    bool Pump(bool& moved);
    // Sleeps until the next refill round or a stop.
    void WaitForStop();

    CDirectSound& device_;
    const Setup setup_;
    std::atomic<bool> loop_;
    std::atomic<bool> stopped_ = false;
    std::atomic<bool> finished_ = false;

    // The filler's own.
    std::unique_ptr<IPCMReader> reader_;
    std::unique_ptr<StreamSoundHelper> helper_;
    Phase phase_ = Phase::kDone;
    uint32_t lastWrite_ = 0;
    uint64_t totalWritten_ = 0;

    // Shared with the game thread, under lock_.
    std::mutex lock_;
    std::condition_variable stopSignal_;
    CSoundBuffer* buffer_ = nullptr; // while it plays in the mix
    int volume_;
    int frequency_;
    int64_t bytesPerSecond_ = 0;
    int64_t dataSize_ = 0;
    uint32_t startBytes_ = 0;
    uint32_t sharedWriteOffset_ = 0;
    uint64_t sharedWritten_ = 0;
};
