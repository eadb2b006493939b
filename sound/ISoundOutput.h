#pragma once

// A playable piece of music: a MIDI tune or a streamed music file. Results
// are 0 for success unless stated; times are milliseconds; volumes are
// hundredths of a decibel from -10000 (silent) to 0 (full).
class ISoundOutput {
public:
    virtual int Open(const char* fileName) = 0;
    virtual int Close() = 0;
    // From the beginning.
    virtual int Play() = 0;
    // Undoes one Pause; resumes where the first Pause stopped once none is pending.
    virtual int Replay() = 0;
    virtual int Stop() = 0;
    // Nestable: Replay must be called as often.
    virtual int Pause() = 0;
    virtual bool IsPlay() = 0;
    virtual bool IsLoopPlay() = 0;
    virtual int SetLoopPlayMode(bool loop) = 0;
    // -1 when not available.
    virtual int GetCurrentPos() = 0;
    virtual int SetCurrentPos(int ms) = 0;
    // -1 when not available.
    virtual int GetLength() = 0;
    virtual int SetVolume(int volume) = 0;
    virtual int GetVolume() = 0;
    virtual ~ISoundOutput() = default;
};
