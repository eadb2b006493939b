#pragma once
#include <string>

#include "sound/ISoundOutput.h"
#include "sound/StreamSound.h"

// A user's music file as a sound output: a stream with pausing (not
// counted) and a short fade on stop (in the mix).
class CStreamOutput : public ISoundOutput {
public:
    // The result of Pause and Replay when there is nothing to do.
    static constexpr int kNothingToDo = 99;

    int Open(const char* fileName) override;
    int Close() override;
    int Play() override;
    int Replay() override;
    int Stop() override;
    int Pause() override;
    bool IsPlay() override;
    bool IsLoopPlay() override { return stream_.IsLoop(); }
    int SetLoopPlayMode(bool loop) override;
    int GetCurrentPos() override;
    int SetCurrentPos(int ms) override;
    int GetLength() override { return stream_.GetLength(); }
    int SetVolume(int volume) override;
    int GetVolume() override { return stream_.GetVolume(); }

    CStreamSound& GetStream() { return stream_; }

private:
    void StartStream();

    CStreamSound stream_;
    std::string name_;
    bool playing_ = false;
    bool paused_ = false;
    int savedPos_ = 0;
    int volume_ = 0;
};
