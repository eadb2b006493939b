#pragma once
#include <cstdint>
#include <memory>

#include "data/DataFile.h"
#include "sound/ISoundOutput.h"

struct CMidiSong;
class CMidiPerformance;

// A Standard MIDI File played on the MIDI performance. Every operation gives
// -1 without a performance and -2 when it needs a tune and none is open.
// Pause and Stop are the same counted pause: Replay resumes once it has been
// called as often.
class CMIDIOutputSynth : public ISoundOutput {
public:
    // Without an argument the output shares the process-wide performance.
    explicit CMIDIOutputSynth(std::shared_ptr<CMidiPerformance> performance);
    CMIDIOutputSynth();
    ~CMIDIOutputSynth() override;
    CMIDIOutputSynth(const CMIDIOutputSynth&) = delete;
    CMIDIOutputSynth& operator=(const CMIDIOutputSynth&) = delete;

    // 0 loaded; 1 no such file; 2 not a MIDI file the sequencer can play.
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

    bool IsAvailable() const { return performance_ != nullptr; }

protected:
    // 0 when the output can act: a performance and, with `needsTune`, a tune.
    int CheckReady(bool needsTune) const;
    // Ends the current play without touching the pause count.
    void EndPlay();
    // Plays from the start as the primary tune or, with `secondary`, over it.
    int PlayFromStart(bool secondary, uint32_t boundary);
    // Starts a play from `startSample` of the tune.
    void StartAt(int64_t startSample);
    // Loop points in music time; an end of 0 loops the whole tune.
    void SetLoop(int64_t start, int64_t end);
    const CMidiSong* Song() const { return song_.get(); }

private:
    std::shared_ptr<CMidiPerformance> performance_;
    CDataFile file_;
    std::shared_ptr<const CMidiSong> song_;
    int play_ = 0;
    bool loop_ = false;
    int pauseCount_ = 0;
    int64_t savedSample_ = 0;
    int64_t loopStart_ = 0;
    int64_t loopEnd_ = 0;
    bool secondary_ = false;
    uint32_t boundary_ = 0;
};
