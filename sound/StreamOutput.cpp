/*
 * Wraps a CStreamSound with play, pause and resume state kept in playing_, paused_ and savedPos_.
 * Pause records the position and stops the stream; Replay restarts from that saved position; Stop
 * sends the start position back to 0. Positions are milliseconds, clamped against the stream's
 * length.
 */
#include "sound/StreamOutput.h"

#include <algorithm>


int CStreamOutput::Open(const char* fileName) {
    Stop();
    // Reopening keeps the stream's current loop setting.
    const bool opened = stream_.Open(fileName, stream_.IsLoop());
    name_ = fileName;
    stream_.SetStartPos(0);
    return opened ? 0 : 1;
}

int CStreamOutput::Close() {
    Stop();
    stream_.Close();
    name_.clear();
    return 0;
}

int CStreamOutput::Play() {
    if (name_.empty()) {
        return 1;
    }
    if (paused_) {
        return Replay();
    }
    if (playing_) {
        Stop();
    }
    // A tune resting at its end (see IsPlay) starts again from 0.
    if (stream_.GetStartPos() == stream_.GetLength()) {
        stream_.SetStartPos(0);
    }
    StartStream();
    return 0;
}

void CStreamOutput::StartStream() {
    stream_.Play();
    // The volume is applied after Play so that the freshly started stream gets the remembered
    // setting.
    stream_.SetVolume(volume_);
    paused_ = false;
    savedPos_ = 0;
    // playing_ follows the stream's own state, so a start that fails leaves it false.
    playing_ = stream_.IsPlay();
}

// The stream fades out over 25 ms in the mix, so that stopping never
// clicks; the volume setting is kept for the next Play.
int CStreamOutput::Stop() {
    stream_.Stop();
    playing_ = false;
    paused_ = false;
    stream_.SetStartPos(0);
    return 0;
}


int CStreamOutput::Pause() {
    if (!playing_ || paused_) {
        return kNothingToDo;
    }
    // Pausing stops the stream outright; resuming is a fresh start from the saved position.
    savedPos_ = stream_.GetCurrentPos();
    stream_.Stop();
    stream_.SetStartPos(savedPos_);
    playing_ = false;
    paused_ = true;
    return 0;
}

int CStreamOutput::Replay() {
    if (playing_ || !paused_) {
        return kNothingToDo;
    }
    stream_.Stop();
    stream_.SetStartPos(savedPos_);
    StartStream();
    return 0;
}

// A tune that is not looping plays to its last sample and then rests at its end.
bool CStreamOutput::IsPlay() {
    // This detects a non-looping stream that ended by itself. Stop resets the start position to 0,
    // so the length is read first and set again afterwards.
    if (!stream_.IsLoop() && playing_ && !stream_.IsPlay()) {
        const int length = stream_.GetLength();
        Stop();
        stream_.SetStartPos(length);
    }
    return playing_;
}

int CStreamOutput::SetLoopPlayMode(bool loop) {
    stream_.SetLoop(loop);
    return 0;
}

int CStreamOutput::GetCurrentPos() {
    if (playing_) {
        return stream_.GetCurrentPos();
    }
    // A paused output reports the saved position and a stopped one its start position.
    return paused_ ? savedPos_ : stream_.GetStartPos();
}

int CStreamOutput::SetCurrentPos(int ms) {
    // The max keeps the clamp's bounds in order when the length is negative. A request of 5000 ms
    // on a 3000 ms tune becomes 3000.
    ms = std::clamp(ms, 0, std::max(0, stream_.GetLength()));
    // While paused, only the saved position moves, and Replay starts from it.
    if (paused_) {
        savedPos_ = ms;
        return 0;
    }
    const bool wasPlaying = playing_;
    Stop();
    stream_.SetStartPos(ms);
    if (wasPlaying) {
        StartStream();
    }
    return 0;
}

int CStreamOutput::SetVolume(int volume) {
    // The value is remembered whatever the stream returns, so StartStream applies it again on the
    // next start.
    volume_ = volume;
    return stream_.SetVolume(volume);
}
