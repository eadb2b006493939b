#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/WorkerThread.h"
#include "sound/PCMReader.h"
#include "sound/PCMReaderFactory.h"
#include "sound/SoundDevice.h"
#include "sound/StreamSoundHelper.h"

// A music file played from a ring of a few seconds that is refilled as the
// device plays it: by a worker thread on a real device, by the device's
// polls when headless.
class CStreamSound : private CWorkerThread, private IPollClient {
public:
    static constexpr int kBufferSeconds = 4;

    CStreamSound();
    ~CStreamSound() override;

    bool Open(const std::string& name, bool loop);
    // From the start position. On a real device the worker thread opens the
    // file again and fills the ring, so that Play returns at once whatever
    // the file's size; the sound starts once the ring is filled.
    void Play();
    // The sound fades out over 25 ms in the mix.
    void Stop();
    bool IsPlay() const { return playing_; }
    int GetFrequency();
    // 100 to 100000 Hz, or 0 for the file's own rate: 0 set, 1 refused.
    int SetFrequency(int hz);
    // ms; -1 when nothing is open.
    int GetLength();
    int GetVolume();
    int SetVolume(int volume);
    // ms from the file's beginning.
    int GetCurrentPos();
    SoundBufferFormat GetFormat();
    void Close();
    void SetReaderFactory(CPCMReaderFactory* factory) { factory_ = factory; }
    CPCMReaderFactory* GetReaderFactory() const { return factory_; }
    void SetStartPos(int ms) { startPos_ = ms; }
    int GetStartPos() const { return startPos_; }
    void SetLoop(bool loop);
    bool IsLoop() const { return loop_; }

private:
    enum class Phase { kStreaming, kDraining, kDone };

    void ThreadProc() override;
    void Poll() override;
    // Creates the ring and fills it from the start position; false when
    // there is nothing to play.
    bool Prepare();
    void StartBuffer();
    // One refill round; true when the ring's cursors had moved.
    bool Advance();
    // Refills what was played since the last round; true at the data's end.
    bool Pump(bool& moved);
    void Finish();

    CPCMReaderFactory defaultFactory_;
    CPCMReaderFactory* factory_ = &defaultFactory_;
    std::string name_;
    std::mutex lock_;
    // The file as opened, for its length and format; the play has its own
    // reader, made by whoever fills the ring.
    std::unique_ptr<IPCMReader> reader_;
    std::unique_ptr<IPCMReader> playReader_;
    CDirectSound* device_;
    std::unique_ptr<StreamSoundHelper> helper_;
    uint32_t lastWrite_ = 0;
    uint64_t totalWritten_ = 0;
    int length_ = 0;
    Phase phase_ = Phase::kDone;
    int volume_ = 0;
    int frequency_ = 0;
    int startPos_ = 0;
    bool opened_ = false;
    bool loop_ = true;
    std::atomic<bool> finished_ = true;
    bool polled_ = false;
    std::atomic<bool> playing_ = false;
};
