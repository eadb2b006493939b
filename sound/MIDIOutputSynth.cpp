/*
 * Plays a MIDI file through a shared performance. Open reads and parses the file into a song, Play
 * and the overlay path start it, and Pause, Stop and Replay stop it and restart it at a saved
 * sample. Each call checks readiness first, returning -1 without a performance and -2 when it
 * needs a tune and none is open. play_ is the performance's handle for the current play and is 0
 * when there is none.
 */
#include "sound/MIDIOutputSynth.h"

#include <algorithm>

#include "data/ErrorLog.h"
#include "sound/MidiFile.h"
#include "sound/MidiPerformance.h"
#include "sound/MidiSong.h"

namespace {
constexpr int kUnavailable = -1;
constexpr int kNoTune = -2;
} // namespace

CMIDIOutputSynth::CMIDIOutputSynth(std::shared_ptr<CMidiPerformance> performance)
    : performance_(std::move(performance)) {}

CMIDIOutputSynth::CMIDIOutputSynth() : CMIDIOutputSynth(CMidiPerformance::Acquire()) {}

CMIDIOutputSynth::~CMIDIOutputSynth() { Close(); }

int CMIDIOutputSynth::CheckReady(bool needsTune) const {
    if (performance_ == nullptr) {
        return kUnavailable;
    }
    return needsTune && song_ == nullptr ? kNoTune : 0;
}

int CMIDIOutputSynth::Open(const char* fileName) {
    if (const int ready = CheckReady(false); ready != 0) {
        return ready;
    }
    // Closing first ends any play of the previous tune and clears its pause count and loop points
    // before the new file is read.
    Close();
    const std::string name = fileName != nullptr ? fileName : "";
    if (file_.Read(name) != 0) {
        ErrorLog("CMIDIOutputDM::Openで読み込むファイルが無い%s", name.c_str());
        return 1;
    }
    auto song = std::make_shared<CMidiSong>();
    // Returns 1 when the file cannot be read and 2 when it does not parse; in both cases the
    // earlier tune is already closed, so no tune remains.
    const MidiFileResult result = ReadMidiFile(file_.GetData(), file_.GetSize(), *song);
    file_.Close();
    if (result != MIDIFILE_OK) {
        return 2;
    }
    song_ = std::move(song);
    return 0;
}

int CMIDIOutputSynth::Close() {
    if (const int ready = CheckReady(false); ready != 0) {
        return ready;
    }
    file_.Close();
    EndPlay();
    song_.reset();
    pauseCount_ = 0;
    savedSample_ = 0;
    loopStart_ = 0;
    loopEnd_ = 0;
    return 0;
}

void CMIDIOutputSynth::EndPlay() {
    if (play_ != 0) {
        performance_->Stop(play_);
        play_ = 0;
    }
}

int CMIDIOutputSynth::Play() { return PlayFromStart(false, MIDI_START_NOW); }

int CMIDIOutputSynth::PlayFromStart(bool secondary, uint32_t boundary) {
    if (const int ready = CheckReady(true); ready != 0) {
        return ready;
    }
    // A restart clears the pause count: the play it ends is no pause.
    pauseCount_ = 0;
    EndPlay();
    secondary_ = secondary;
    boundary_ = boundary;
    savedSample_ = 0;
    StartAt(0);
    return 0;
}

void CMIDIOutputSynth::StartAt(int64_t startSample) {
    MidiPlaySpec spec;
    spec.song = song_;
    spec.startSample = startSample;
    // Repeats of -1 mean loop play and 0 means once; the loop points go to the performance as they
    // were set.
    spec.repeats = loop_ ? -1 : 0;
    spec.loopStart = loopStart_;
    spec.loopEnd = loopEnd_;
    spec.secondary = secondary_;
    spec.boundary = boundary_;
    play_ = performance_->Start(spec);
    // A resumed overlay goes on at once, not on the next boundary.
    boundary_ = MIDI_START_NOW;
}

int CMIDIOutputSynth::Pause() {
    if (const int ready = CheckReady(true); ready != 0) {
        return ready;
    }
    // Only the first of nested Pause calls stops the play; later calls only count.
    if (pauseCount_++ > 0) {
        return 0;
    }
    if (IsPlay()) {
        // The sample that Stop returns is kept as the resume point, clamped at 0; a play that has
        // already ended keeps the old value.
        savedSample_ = std::max<int64_t>(0, performance_->Stop(play_));
    }
    play_ = 0;
    return 0;
}

// Stop is a pause, so a Replay after Stop continues where the tune stopped.
int CMIDIOutputSynth::Stop() { return Pause(); }

int CMIDIOutputSynth::Replay() {
    if (const int ready = CheckReady(true); ready != 0) {
        return ready;
    }
    if (pauseCount_ == 0) {
        return 0;
    }
    // Restarts only when the last pending pause is undone and nothing is playing: two Pauses and
    // then two Replays restart once, at savedSample_.
    if (--pauseCount_ == 0 && !IsPlay()) {
        StartAt(savedSample_);
    }
    return 0;
}

bool CMIDIOutputSynth::IsPlay() { return CheckReady(true) == 0 && play_ != 0 && performance_->IsPlaying(play_); }

bool CMIDIOutputSynth::IsLoopPlay() { return loop_; }

int CMIDIOutputSynth::SetLoopPlayMode(bool loop) {
    if (const int ready = CheckReady(false); ready != 0) {
        return ready;
    }
    loop_ = loop;
    return 0;
}

// A paused or stopped tune tells where Replay would go on.
int CMIDIOutputSynth::GetCurrentPos() {
    if (const int ready = CheckReady(true); ready != 0) {
        return ready;
    }
    const int64_t position = IsPlay() ? performance_->GetPosition(play_) : savedSample_;
    // Samples turn into ticks through the song's tempo map at the performance's sample rate, then
    // into milliseconds capped at INT32_MAX.
    const int64_t tick = song_->tempo.SampleToTick(position, performance_->GetSampleRate());
    return static_cast<int>(std::min<int64_t>(song_->tempo.TickToMs(tick), INT32_MAX));
}

int CMIDIOutputSynth::SetCurrentPos(int ms) {
    if (const int ready = CheckReady(true); ready != 0) {
        return ready;
    }
    Pause();
    // Negative times count as 0 and times past the end as the song's length. The Pause and Replay
    // around the change restart a playing tune at the new sample; a tune that was already paused
    // stays paused and resumes there later.
    const int64_t tick = std::min(song_->tempo.MsToTick(std::max(ms, 0)), song_->length);
    savedSample_ = song_->tempo.TickToSample(tick, performance_->GetSampleRate());
    return Replay();
}

int CMIDIOutputSynth::GetLength() {
    if (const int ready = CheckReady(true); ready != 0) {
        return ready;
    }
    return static_cast<int>(std::min<int64_t>(song_->tempo.TickToMs(song_->length), INT32_MAX));
}

int CMIDIOutputSynth::SetVolume(int volume) {
    if (const int ready = CheckReady(false); ready != 0) {
        return ready;
    }
    performance_->SetMasterVolume(volume);
    return 0;
}

int CMIDIOutputSynth::GetVolume() {
    if (const int ready = CheckReady(false); ready != 0) {
        return ready;
    }
    return performance_->GetMasterVolume();
}

void CMIDIOutputSynth::SetLoop(int64_t start, int64_t end) {
    loopStart_ = start;
    loopEnd_ = end;
}
