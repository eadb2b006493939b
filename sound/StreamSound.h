#pragma once
#include <memory>
#include <string>

#include "sound/PCMReader.h"
#include "sound/PCMReaderFactory.h"
#include "sound/SoundDevice.h"
#include "sound/StreamPlay.h"

// A music file played from a ring of a few seconds that is refilled as the
// device plays it: each play by a stream thread of its own on a real device,
// by the device's polls when headless.
class CStreamSound : private IPollClient {
public:
    CStreamSound();
    ~CStreamSound() override;

    bool Open(const std::string& name, bool loop);
    // From the start position. On a real device the play's thread opens the
    // file again and fills the ring, so that Play returns at once whatever
    // the file's size; the sound starts once the ring is filled.
    void Play();
    // The sound fades out over 25 ms in the mix. Never waits for the play's
    // thread: it frees the play when it sees the stop.
    void Stop();
    bool IsPlay() const { return play_ != nullptr && !play_->IsFinished(); }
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
    // The factory is shared with the plays, which may outlive this object.
    void SetReaderFactory(std::shared_ptr<CPCMReaderFactory> factory) { factory_ = std::move(factory); }
    void SetStartPos(int ms) { startPos_ = ms; }
    int GetStartPos() const { return startPos_; }
    void SetLoop(bool loop);
    bool IsLoop() const { return loop_; }

private:
    void Poll() override;
    void StopPolling();

    std::shared_ptr<CPCMReaderFactory> factory_ = std::make_shared<CPCMReaderFactory>();
    std::string name_;
    // The file as opened, for its length and format; each play has its own reader.
    std::unique_ptr<IPCMReader> reader_;
    CDirectSound* device_;
    std::shared_ptr<CStreamPlay> play_;
    int volume_ = 0;
    int frequency_ = 0;
    int startPos_ = 0;
    bool opened_ = false;
    bool loop_ = true;
    bool polled_ = false;
};
