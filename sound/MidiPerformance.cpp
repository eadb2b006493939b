/*
 * Sequences parsed tunes onto one synthesiser, timed in samples. Main-thread calls such as Start,
 * Stop, controls and volume meet the audio side (MixInto, or RenderInto on the render-ahead
 * thread) under lock_. The audio side drives Generate, which runs each play's due actions through
 * RunAction and Dispatch and renders the synthesiser in blocks. A play maps tune samples to the
 * global clock by its offset. It is marked ended on the audio side and erased only by PurgeEnded.
 * Starting a primary stops the previous one; secondary plays overlay it, aligned to its beats or
 * measures.
 */
#include "sound/MidiPerformance.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

#include "data/ErrorLog.h"
#include "sound/ControlTool.h"
#include "sound/MidiSong.h"
#include "sound/MidiDevice.h"
#include "sound/MidiSynth.h"
#include "sound/RenderAhead.h"
#include "sound/SampleRing.h"

namespace {

constexpr int kChannels = 16;
constexpr int kKeys = 128;
constexpr int kSustainPedal = 64;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
// Below half a step of 16-bit output: the synthesiser is heard as silence.
constexpr float kQuietLevel = 1.0f / 65536.0f;

} // namespace

struct CMidiPerformance::Play {
    int id = 0;
    std::shared_ptr<const CMidiSong> song;
    bool secondary = false;
    int64_t offset = 0;      // global sample = tune sample + offset
    int64_t startSample = 0; // tune sample where the play begins
    bool started = false;    // the start (and its chase) has run
    size_t next = 0;         // next event
    int repeatsLeft = 0;
    bool loopArmed = false;
    int64_t loopStartTick = 0;
    int64_t loopEndTick = 0;
    int64_t loopStartSample = 0;
    int64_t loopEndSample = 0;
    int64_t endSample = 0;
    // Bit channel * 128 + key is set while that note is on, so a stop or a loop wrap can send the
    // matching note offs.
    std::bitset<kChannels * kKeys> sounding;
    // One bit per channel whose sustain pedal this play left down.
    uint16_t sustained = 0;
    uint16_t channels = 0; // every channel the tune uses
    float synthGain = 0.0f; // what a main tune sets the synthesiser's gain to
    bool ended = false;     // set by the audio thread; freed by the main thread

    // A negative repeat count is never decremented to zero, so such a play loops until stopped.
    bool Loops() const { return loopArmed && repeatsLeft != 0; }
};

std::unique_ptr<CMidiPerformance> CMidiPerformance::Create(int sampleRate, std::unique_ptr<IMidiSynth> synth,
                                                           int periodFrames, CDirectSound* device) {
    std::unique_ptr<CMidiPerformance> made(new CMidiPerformance(sampleRate, std::move(synth)));
    if (periodFrames > 0) {
        CMidiPerformance* performance = made.get();
        // With a period, rendering runs ahead on its own thread into a ring of one period plus
        // kAheadMs of frames. Without one, MixInto renders in place. The callback holds a raw
        // pointer, and ahead_ is reset first in the destructor.
        made->ahead_ = std::make_unique<CRenderAhead>(
            periodFrames + sampleRate * kAheadMs / 1000,
            [performance](CSampleRing& ring, int frames) { performance->RenderInto(ring, frames); },
            [device] {
                if (device != nullptr) {
                    device->PrioritiseCallingThread();
                }
            });
    }
    return made;
}

std::shared_ptr<CMidiPerformance> CMidiPerformance::Acquire() {
    static std::mutex guard;
    static std::weak_ptr<CMidiPerformance> current;
    std::lock_guard<std::mutex> hold(guard);
    // Every caller shares one performance while any owner holds it. After the last release, or
    // after the device gave null, the next call tries the device again.
    if (std::shared_ptr<CMidiPerformance> existing = current.lock()) {
        return existing;
    }
    std::shared_ptr<CMidiPerformance> shared = MakeDevicePerformance();
    current = shared;
    return shared;
}

CMidiPerformance::CMidiPerformance(int sampleRate, std::unique_ptr<IMidiSynth> synth)
    : sampleRate_(sampleRate), synth_(std::move(synth)) {}

CMidiPerformance::~CMidiPerformance() {
    ahead_.reset(); // the render thread uses the synthesiser
}

int CMidiPerformance::Start(const MidiPlaySpec& spec) {
    if (spec.song == nullptr) {
        // A null tune starts nothing and returns 0 as its id.
        return 0;
    }
    std::lock_guard<std::mutex> hold(lock_);
    PurgeEnded();
    auto play = std::make_unique<Play>();
    const CMidiSong& song = *spec.song;
    for (const MidiEvent& event : song.events) {
        play->channels |= static_cast<uint16_t>(1u << (event.status & 0x0F));
    }
    // The tune's level in dB scales kSynthGain: a level of -6 gives about half of it.
    play->synthGain = static_cast<float>(kSynthGain * std::pow(10.0, song.levelDb / 20.0));
    play->id = nextPlayId_++;
    play->song = spec.song;
    play->secondary = spec.secondary;
    play->endSample = song.tempo.TickToSample(song.length, sampleRate_);
    // A start past the tune's end is held at the end.
    play->startSample = std::clamp<int64_t>(spec.startSample, 0, play->endSample);
    play->repeatsLeft = spec.repeats;
    play->loopStartTick = spec.loopStart;
    play->loopEndTick = spec.loopEnd == 0 ? song.length : spec.loopEnd;
    play->loopStartSample = song.tempo.TickToSample(play->loopStartTick, sampleRate_);
    play->loopEndSample = song.tempo.TickToSample(play->loopEndTick, sampleRate_);
    // Looping needs a non-empty range at least kMinLoopFrames long that the play reaches before
    // its loop end; otherwise the tune plays once.
    play->loopArmed = play->loopEndTick > play->loopStartTick &&
                      play->loopEndSample - play->loopStartSample >= kMinLoopFrames &&
                      play->startSample < play->loopEndSample;
    const int64_t startSample = play->startSample;
    // This finds the first event at or after the start sample. Chase replays the events before it,
    // without their notes.
    auto first = std::partition_point(song.events.begin(), song.events.end(), [&](const MidiEvent& event) {
        return song.tempo.TickToSample(event.tick, sampleRate_) < startSample;
    });
    play->next = static_cast<size_t>(first - song.events.begin());
    // Starting a primary tune stops the one playing and releases its notes; an overlay leaves it
    // alone.
    if (!spec.secondary) {
        for (size_t i = 0; i < plays_.size(); ++i) {
            if (!plays_[i]->secondary && !plays_[i]->ended) {
                StopLocked(*plays_[i]);
                break;
            }
        }
    }
    // A primary begins right after what has already been dispatched. The offset is chosen so that
    // startSample falls on that global sample.
    const int64_t startAt = spec.secondary ? AlignedStart(spec.boundary) : dispatched_;
    play->offset = startAt - play->startSample;
    plays_.push_back(std::move(play));
    return plays_.back()->id;
}

// The global sample of the primary play's next measure or beat, following
// it round its loop.
int64_t CMidiPerformance::AlignedStart(uint32_t boundary) const {
    auto primary = std::find_if(plays_.begin(), plays_.end(),
                                [](const auto& play) { return !play->secondary && !play->ended; });
    if (boundary == MIDI_START_NOW || primary == plays_.end()) {
        return dispatched_;
    }
    const Play& play = **primary;
    const CMidiSong& song = *play.song;
    const bool beat = (boundary & MIDI_START_BEAT) != 0;
    const int64_t position = PositionLocked(play);
    const int64_t tick = song.tempo.SampleToTick(position, sampleRate_);
    int64_t next = song.meter.NextBoundary(tick, beat);
    // Converting the position to a tick can yield a boundary whose sample lies before the
    // position; the boundary after that tick is taken instead.
    if (song.tempo.TickToSample(next, sampleRate_) < position) {
        next = song.meter.NextBoundary(tick + 1, beat);
    }
    // A boundary past the loop end would never be reached. The first boundary from the loop start
    // is used instead, on the next pass, when the offset has grown by the loop's length. Example:
    // loop samples 2000 to 10000, offset 0, boundary at tune sample 3000 gives 10000 + 1000 =
    // 11000.
    if (play.Loops() && next > play.loopEndTick) {
        const int64_t afterLoop = song.meter.NextBoundary(play.loopStartTick, beat);
        return play.offset + play.loopEndSample +
               (song.tempo.TickToSample(afterLoop, sampleRate_) - play.loopStartSample);
    }
    return play.offset + song.tempo.TickToSample(next, sampleRate_);
}

int64_t CMidiPerformance::Stop(int id) {
    std::lock_guard<std::mutex> hold(lock_);
    PurgeEnded();
    Play* play = FindPlay(id);
    if (play == nullptr) {
        return -1;
    }
    // Returns where the undispatched part began, or -1 for an unknown or ended id.
    const int64_t position = PositionLocked(*play);
    StopLocked(*play);
    return position;
}

void CMidiPerformance::StopLocked(Play& play) {
    ReleaseNotes(play);
    std::erase_if(plays_, [&](const std::unique_ptr<Play>& p) { return p.get() == &play; });
}

void CMidiPerformance::PurgeEnded() {
    std::erase_if(plays_, [](const std::unique_ptr<Play>& p) { return p->ended; });
}

// The pedal goes up too: a held pedal would keep the released notes sounding.
void CMidiPerformance::ReleaseNotes(Play& play) {
    // The loop stops as soon as no note is left sounding.
    for (size_t i = 0; play.sounding.any() && i < play.sounding.size(); ++i) {
        if (play.sounding.test(i)) {
            synth_->NoteOff(static_cast<int>(i / kKeys), static_cast<int>(i % kKeys));
            play.sounding.reset(i);
        }
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (play.sustained & (1u << channel)) {
            synth_->ControlChange(channel, kSustainPedal, 0);
        }
    }
    play.sustained = 0;
}

bool CMidiPerformance::IsPlaying(int id) const {
    std::lock_guard<std::mutex> hold(lock_);
    return FindPlay(id) != nullptr;
}

int64_t CMidiPerformance::GetPosition(int id) const {
    std::lock_guard<std::mutex> hold(lock_);
    const Play* play = FindPlay(id);
    return play != nullptr ? PositionLocked(*play) : -1;
}

// Where the play's not yet dispatched part begins.
int64_t CMidiPerformance::PositionLocked(const Play& play) const {
    // Until the play's start time is reached this gives startSample. After a loop wrap, the grown
    // offset brings it back inside the loop.
    return std::max(play.startSample, dispatched_ - play.offset);
}

CMidiPerformance::Play* CMidiPerformance::FindPlay(int id) {
    auto found = std::find_if(plays_.begin(), plays_.end(),
                              [id](const auto& play) { return play->id == id && !play->ended; });
    return found != plays_.end() ? found->get() : nullptr;
}

const CMidiPerformance::Play* CMidiPerformance::FindPlay(int id) const {
    return const_cast<CMidiPerformance*>(this)->FindPlay(id);
}

void CMidiPerformance::SendControlChange(int channel, int controller, int value) {
    std::lock_guard<std::mutex> hold(lock_);
    synth_->ControlChange(channel & 0x0F, controller & 0x7F, std::clamp(value, 0, 127));
}

void CMidiPerformance::UpdateControls(const std::function<void(const ControlSender&)>& update) {
    std::lock_guard<std::mutex> hold(lock_);
    // The callback runs under lock_, so all its changes land between two rendered blocks.
    update([this](int channel, int controller, int value) {
        synth_->ControlChange(channel & 0x0F, controller & 0x7F, std::clamp(value, 0, 127));
    });
}

int CMidiPerformance::GetControlValue(int channel, int controller) const {
    std::lock_guard<std::mutex> hold(lock_);
    return synth_->GetControl(channel & 0x0F, controller & 0x7F);
}

int CMidiPerformance::GetProgram(int channel) const {
    std::lock_guard<std::mutex> hold(lock_);
    return synth_->GetProgram(channel & 0x0F);
}

void CMidiPerformance::SetMasterVolume(int volume) {
    std::lock_guard<std::mutex> hold(lock_);
    volume_ = std::clamp(volume, -10000, 0);
    // Volume is in hundredths of a decibel: -2000 gives 0.1, and the floor of -10000 gives exact
    // silence. gain_ is atomic because the mixer reads it without the lock.
    gain_.store(volume_ <= -10000 ? 0.0f : static_cast<float>(std::pow(10.0, volume_ / 2000.0)));
}

int CMidiPerformance::GetMasterVolume() const {
    std::lock_guard<std::mutex> hold(lock_);
    return volume_;
}

void CMidiPerformance::SetTool(std::shared_ptr<CControlTool> tool) {
    std::lock_guard<std::mutex> hold(lock_);
    tool_ = std::move(tool);
}

// On the audio thread: an ended play is only marked, never freed here.
void CMidiPerformance::RunActionsBefore(int64_t until) {
    for (const std::unique_ptr<Play>& play : plays_) {
        // Each play in turn runs all its actions before `until`, so plays are not interleaved
        // within one call. A play whose RunAction returns false is ended.
        while (!play->ended && NextActionTime(*play) < until) {
            play->ended = !RunAction(*play);
        }
    }
    // dispatched_ only moves forward; Start and AlignedStart place new plays relative to it.
    dispatched_ = std::max(dispatched_, until);
}

int64_t CMidiPerformance::NextActionTime(const Play& play) const {
    if (!play.started) {
        return play.startSample + play.offset;
    }
    const CMidiSong& song = *play.song;
    if (play.next < song.events.size()) {
        const MidiEvent& event = song.events[play.next];
        if (!play.Loops() || event.tick < play.loopEndTick) {
            return song.tempo.TickToSample(event.tick, sampleRate_) + play.offset;
        }
    }
    // With no event left to send, the next action is the loop wrap or the end of the tune.
    return (play.Loops() ? play.loopEndSample : play.endSample) + play.offset;
}

bool CMidiPerformance::RunAction(Play& play) {
    const CMidiSong& song = *play.song;
    if (!play.started) {
        play.started = true;
        if (!play.secondary) {
            // Only a primary play resets channels and sets the tune's gain; an overlay sounds with
            // what the primary set.
            ResetChannels();
            synth_->SetGain(play.synthGain);
        }
        Chase(play);
        return true;
    }
    if (play.next < song.events.size() && (!play.Loops() || song.events[play.next].tick < play.loopEndTick)) {
        Dispatch(play, song.events[play.next++]);
        return true;
    }
    // Events past the loop end are held back while repeats remain. Once repeats run out, they play
    // on to the tune's end.
    if (!play.Loops()) {
        ReleaseNotes(play);
        return false;
    }
    ReleaseNotes(play);
    if (play.repeatsLeft > 0) {
        --play.repeatsLeft;
    }
    // The offset grows by the loop's length so the loop start's events follow the loop end. With a
    // loop of samples 1000 to 5000 and offset 0, the offset becomes 4000 and the event at tune
    // sample 1000 fires at global 5000.
    play.offset += play.loopEndSample - play.loopStartSample;
    auto first = std::partition_point(song.events.begin(), song.events.end(),
                                      [&](const MidiEvent& event) { return event.tick < play.loopStartTick; });
    play.next = static_cast<size_t>(first - song.events.begin());
    return true;
}

// A main tune starts from the General MIDI defaults, not from what the tune
// before it left on the channels (a lullaby channel at expression 0, say).
// The channels of an overlay still sounding (the spring jingle) keep theirs.
// Expression starts at 100, the level the game's own ramps treat as full.
// The control tool hears the defaults, so that ramps start from them.
void CMidiPerformance::ResetChannels() {
    constexpr int kResetAllControllers = 121;
    constexpr int kBankSelect = 0;
    uint16_t overlays = 0;
    for (const auto& play : plays_) {
        if (play->secondary && play->started && !play->ended) {
            overlays |= play->channels;
        }
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (overlays & (1u << channel)) {
            continue;
        }
        // Reset-all-controllers first clears what the last tune changed; then bank, program,
        // volume, pan and expression are set outright.
        synth_->ControlChange(channel, kResetAllControllers, 0);
        synth_->ControlChange(channel, kBankSelect, 0);
        synth_->ProgramChange(channel, 0);
        SetSongControl(channel, 7, 100);
        SetSongControl(channel, 10, 64);
        SetSongControl(channel, 11, 100);
    }
}

void CMidiPerformance::SetSongControl(int channel, int controller, int value) {
    synth_->ControlChange(channel, controller, value);
    if (tool_ != nullptr) {
        tool_->Report(channel, controller, value);
    }
}

// A play that starts inside its tune first sets the programs and controllers
// the tune has set by then.
void CMidiPerformance::Chase(Play& play) {
    const std::vector<MidiEvent>& events = play.song->events;
    for (size_t i = 0; i < play.next; ++i) {
        const uint8_t kind = events[i].status & 0xF0;
        // Notes and key pressure are skipped, so a mid-tune start sets up the channels without
        // sounding notes from before it.
        if (kind != 0x80 && kind != 0x90 && kind != 0xA0) {
            Dispatch(play, events[i]);
        }
    }
}

void CMidiPerformance::Dispatch(Play& play, const MidiEvent& event) {
    const int channel = event.status & 0x0F;
    const size_t note = static_cast<size_t>(channel * kKeys + event.data1);
    switch (event.status & 0xF0) {
    case 0x90:
        // A note on with velocity 0 acts as a note off.
        if (event.data2 != 0) {
            synth_->NoteOn(channel, event.data1, event.data2);
            play.sounding.set(note);
            // noteStarted_ is how StartsNote tells Generate to leave its silent skipping.
            noteStarted_ = true;
            break;
        }
        [[fallthrough]];
    case 0x80:
        synth_->NoteOff(channel, event.data1);
        play.sounding.reset(note);
        break;
    case 0xA0:
        synth_->KeyPressure(channel, event.data1, event.data2);
        break;
    case 0xB0:
        SetSongControl(channel, event.data1, event.data2);
        if (event.data1 == kSustainPedal) {
            // Pedal values of 64 and up count as down.
            play.sustained = event.data2 >= 64 ? play.sustained | (1u << channel) : play.sustained & ~(1u << channel);
        }
        break;
    case 0xC0:
        synth_->ProgramChange(channel, event.data1);
        break;
    case 0xD0:
        synth_->ChannelPressure(channel, event.data1);
        break;
    case 0xE0:
        // The two seven-bit data bytes join back into one 14-bit bend, low byte first.
        synth_->PitchBend(channel, event.data2 << 7 | event.data1);
        break;
    default:
        break;
    }
}

int64_t CMidiPerformance::EarliestAction() const {
    int64_t earliest = kNever;
    for (const auto& play : plays_) {
        if (!play->ended) {
            earliest = std::min(earliest, NextActionTime(*play));
        }
    }
    // Returns kNever when no play remains, so a quiet Generate skips the rest of the request.
    return earliest;
}

void CMidiPerformance::MixInto(float* mix, int frames, int /*sampleRate*/) {
    const float gain = gain_.load(std::memory_order_relaxed);
    if (ahead_ != nullptr) {
        // The render-ahead thread fills the ring; this path only mixes its frames and takes no
        // lock.
        ahead_->MixInto(mix, frames, gain);
        return;
    }
    std::lock_guard<std::mutex> hold(lock_);
    Generate(frames, [&](const float* from, int count) {
        // A null span is silence: nothing is added, but the mix pointer still advances.
        for (int i = 0; from != nullptr && i < 2 * count; ++i) {
            mix[i] += from[i] * gain;
        }
        mix += 2 * count;
    });
}

void CMidiPerformance::RenderInto(CSampleRing& ring, int frames) {
    std::lock_guard<std::mutex> hold(lock_);
    Generate(frames, [&](const float* from, int count) { ring.Write(from, count); });
}

int CMidiPerformance::GetRenderedAhead() const { return ahead_ != nullptr ? ahead_->Buffered() : 0; }

int64_t CMidiPerformance::GetUnderruns() const { return ahead_ != nullptr ? ahead_->GetUnderruns() : 0; }

// The tunes' control changes reach the tool as they are dispatched, under
// the performance's lock (the tool's lock is taken inside it, never the
// other way round).
template <class Emit>
void CMidiPerformance::Generate(int frames, Emit&& emit) {
    int done = 0;
    while (done < frames) {
        if (blockPos_ < blockEnd_) {
            const int count = std::min(blockEnd_ - blockPos_, frames - done);
            emit(block_.data() + 2 * blockPos_, count);
            blockPos_ += count;
            now_ += count;
            done += count;
        } else if (!voiceless_ || StartsNote()) {
            // Actions due before the middle of the coming block run before it renders, so each
            // lands within half a block of its time.
            RunActionsBefore(now_ + kBlockFrames / 2);
            RenderBlock(kBlockFrames);
        } else if (quiet_) {
            // Nothing sounds: the sequencer runs to its next action
            // without rendering.
            const int count = static_cast<int>(std::min<int64_t>(frames - done, EarliestAction() - now_));
            emit(nullptr, count);
            now_ += count;
            done += count;
            dispatched_ = std::max(dispatched_, now_);
        } else {
            // Only the effects' tail sounds: cut the block where the next
            // action falls, so that a note there starts a block of its own.
            RenderBlock(static_cast<int>(std::min<int64_t>(kBlockFrames, EarliestAction() - now_)));
        }
    }
}

// With no voice sounding, runs what is due now; true when that started a note.
bool CMidiPerformance::StartsNote() {
    noteStarted_ = false;
    RunActionsBefore(now_ + 1);
    return noteStarted_;
}

void CMidiPerformance::RenderBlock(int frames) {
    // The synthesiser always renders a whole block, of which only `frames` are emitted. The peak
    // and voice count over that block decide Generate's next branch.
    synth_->Render(block_.data(), kBlockFrames);
    float peak = 0.0f;
    for (float sample : block_) {
        peak = std::max(peak, std::fabs(sample));
    }
    blockPos_ = 0;
    blockEnd_ = frames;
    voiceless_ = synth_->ActiveVoices() == 0;
    quiet_ = peak < kQuietLevel;
}
