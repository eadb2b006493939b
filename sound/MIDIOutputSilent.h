#pragma once
#include "sound/ISoundOutput.h"

// The MIDI back end of a machine without a synthesiser: accepts everything,
// plays nothing.
class CMIDIOutputSilent : public ISoundOutput {
public:
    int Open(const char* fileName) override;
    int Close() override;
    int Play() override;
    int Replay() override;
    int Stop() override;
    int Pause() override;
    bool IsPlay() override;
    bool IsLoopPlay() override;
    int SetLoopPlayMode(bool loop) override;
    int GetCurrentPos() override;
    int SetCurrentPos(int ms) override;
    int GetLength() override;
    int SetVolume(int volume) override;
    int GetVolume() override;

private:
    bool loop_ = false;
};
