#include "sound/StreamOutput.h"

#include <algorithm>

#include "common/Clock.h"
#include "platform/Stopwatch.h"

int CStreamOutput::Open(const char* fileName) {
    Stop();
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
    if (stream_.GetStartPos() == stream_.GetLength()) {
        stream_.SetStartPos(0);
    }
    StartStream();
    return 0;
}

void CStreamOutput::StartStream() {
    stream_.Play();
    stream_.SetVolume(volume_);
    paused_ = false;
    savedPos_ = 0;
    playing_ = stream_.IsPlay();
}

int CStreamOutput::Stop() {
    FadeOut();
    playing_ = false;
    paused_ = false;
    stream_.SetStartPos(0);
    return 0;
}

// Down to silence over kFadeMs, so that stopping never clicks; the volume
// setting is kept for the next Play.
void CStreamOutput::FadeOut() {
    const int volume = stream_.GetVolume();
    if (stream_.IsPlay()) {
        const int step = (volume + 10000) / kFadeMs;
        CStopwatch watch;
        for (uint32_t elapsed = watch.Get(); elapsed < kFadeMs; elapsed = watch.Get()) {
            stream_.SetVolume(volume - step * static_cast<int>(elapsed));
            SystemClock().Sleep(1);
        }
        stream_.SetVolume(-10000);
    }
    stream_.Stop();
    stream_.SetVolume(volume);
}

int CStreamOutput::Pause() {
    if (!playing_ || paused_) {
        return kNothingToDo;
    }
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

bool CStreamOutput::IsPlay() {
    if (!stream_.IsLoop() && playing_ && stream_.GetLength() - stream_.GetCurrentPos() <= 100) {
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
    return paused_ ? savedPos_ : stream_.GetStartPos();
}

int CStreamOutput::SetCurrentPos(int ms) {
    ms = std::clamp(ms, 0, std::max(0, stream_.GetLength()));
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
    volume_ = volume;
    return stream_.SetVolume(volume);
}
