#include "sound/MidiPerformance.h"

#include <fluidsynth.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

#include "data/ErrorLog.h"
#include "sound/ControlTool.h"
#include "sound/MidiSong.h"
#include "sound/RenderAhead.h"
#include "sound/SampleRing.h"
#include "sound/SoundFont.h"

namespace {

constexpr int kChannels = 16;
constexpr int kKeys = 128;
constexpr int kSustainPedal = 64;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
// Below half a step of 16-bit output: the synthesiser is heard as silence.
constexpr float kQuietLevel = 1.0f / 65536.0f;

void SilenceSynthesiserLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = 0; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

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
    std::bitset<kChannels * kKeys> sounding;
    uint16_t sustained = 0;
    uint16_t channels = 0; // every channel the tune uses
    float synthGain = 0.0f; // what a main tune sets the synthesiser's gain to
    bool ended = false;     // set by the audio thread; freed by the main thread

    bool Loops() const { return loopArmed && repeatsLeft != 0; }
};

std::unique_ptr<CMidiPerformance> CMidiPerformance::Create(int sampleRate, const std::string& soundFont,
                                                           int periodFrames, CDirectSound* device) {
    SilenceSynthesiserLog();
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) {
        ErrorLog("CMidiPerformance: no synthesiser settings");
        return nullptr;
    }
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    // The performance's own lock guards every call.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid_settings_setnum(settings, "synth.gain", kSynthGain);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) {
        ErrorLog("CMidiPerformance: the synthesiser cannot be made");
        delete_fluid_settings(settings);
        return nullptr;
    }
    if (soundFont.empty() || fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        ErrorLog("CMidiPerformance: no soundfont %s", soundFont.c_str());
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return nullptr;
    }
    std::unique_ptr<CMidiPerformance> made(new CMidiPerformance(sampleRate, settings, synth));
    if (periodFrames > 0) {
        CMidiPerformance* performance = made.get();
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
    if (std::shared_ptr<CMidiPerformance> existing = current.lock()) {
        return existing;
    }
    AddSoundUser();
    CDirectSound* device = GetDirectSound();
    std::unique_ptr<CMidiPerformance> made =
        device != nullptr ? Create(device->GetSampleRate(), FindSoundFont(), device->GetPeriodFrames(), device) : nullptr;
    if (made == nullptr) {
        ReleaseSoundUser();
        return nullptr;
    }
    device->AddSource(made.get());
    // The last user's release fades the synthesiser out (released notes,
    // reverb) instead of cutting it.
    std::shared_ptr<CMidiPerformance> shared(made.release(), [device](CMidiPerformance* performance) {
        device->RetireSource(std::unique_ptr<ISampleSource>(performance));
        ReleaseSoundUser();
    });
    current = shared;
    return shared;
}

CMidiPerformance::CMidiPerformance(int sampleRate, fluid_settings_t* settings, fluid_synth_t* synth)
    : sampleRate_(sampleRate), settings_(settings), synth_(synth) {}

CMidiPerformance::~CMidiPerformance() {
    ahead_.reset(); // the render thread uses the synthesiser
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

int CMidiPerformance::Start(const MidiPlaySpec& spec) {
    if (spec.song == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> hold(lock_);
    PurgeEnded();
    auto play = std::make_unique<Play>();
    const CMidiSong& song = *spec.song;
    for (const MidiEvent& event : song.events) {
        play->channels |= static_cast<uint16_t>(1u << (event.status & 0x0F));
    }
    play->synthGain = static_cast<float>(kSynthGain * std::pow(10.0, song.levelDb / 20.0));
    play->id = nextPlayId_++;
    play->song = spec.song;
    play->secondary = spec.secondary;
    play->endSample = song.tempo.TickToSample(song.length, sampleRate_);
    play->startSample = std::clamp<int64_t>(spec.startSample, 0, play->endSample);
    play->repeatsLeft = spec.repeats;
    play->loopStartTick = spec.loopStart;
    play->loopEndTick = spec.loopEnd == 0 ? song.length : spec.loopEnd;
    play->loopStartSample = song.tempo.TickToSample(play->loopStartTick, sampleRate_);
    play->loopEndSample = song.tempo.TickToSample(play->loopEndTick, sampleRate_);
    play->loopArmed = play->loopEndTick > play->loopStartTick &&
                      play->loopEndSample - play->loopStartSample >= kMinLoopFrames &&
                      play->startSample < play->loopEndSample;
    const int64_t startSample = play->startSample;
    auto first = std::partition_point(song.events.begin(), song.events.end(), [&](const MidiEvent& event) {
        return song.tempo.TickToSample(event.tick, sampleRate_) < startSample;
    });
    play->next = static_cast<size_t>(first - song.events.begin());
    if (!spec.secondary) {
        for (size_t i = 0; i < plays_.size(); ++i) {
            if (!plays_[i]->secondary && !plays_[i]->ended) {
                StopLocked(*plays_[i]);
                break;
            }
        }
    }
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
    if (song.tempo.TickToSample(next, sampleRate_) < position) {
        next = song.meter.NextBoundary(tick + 1, beat);
    }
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
    for (size_t i = 0; play.sounding.any() && i < play.sounding.size(); ++i) {
        if (play.sounding.test(i)) {
            fluid_synth_noteoff(synth_, static_cast<int>(i / kKeys), static_cast<int>(i % kKeys));
            play.sounding.reset(i);
        }
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (play.sustained & (1u << channel)) {
            fluid_synth_cc(synth_, channel, kSustainPedal, 0);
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
    fluid_synth_cc(synth_, channel & 0x0F, controller & 0x7F, std::clamp(value, 0, 127));
}

void CMidiPerformance::UpdateControls(const std::function<void(const ControlSender&)>& update) {
    std::lock_guard<std::mutex> hold(lock_);
    update([this](int channel, int controller, int value) {
        fluid_synth_cc(synth_, channel & 0x0F, controller & 0x7F, std::clamp(value, 0, 127));
    });
}

int CMidiPerformance::GetControlValue(int channel, int controller) const {
    std::lock_guard<std::mutex> hold(lock_);
    int value = 0;
    fluid_synth_get_cc(synth_, channel & 0x0F, controller & 0x7F, &value);
    return value;
}

int CMidiPerformance::GetProgram(int channel) const {
    std::lock_guard<std::mutex> hold(lock_);
    int font = 0;
    int bank = 0;
    int program = 0;
    fluid_synth_get_program(synth_, channel & 0x0F, &font, &bank, &program);
    return program;
}

void CMidiPerformance::SetMasterVolume(int volume) {
    std::lock_guard<std::mutex> hold(lock_);
    volume_ = std::clamp(volume, -10000, 0);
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
        while (!play->ended && NextActionTime(*play) < until) {
            play->ended = !RunAction(*play);
        }
    }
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
    return (play.Loops() ? play.loopEndSample : play.endSample) + play.offset;
}

bool CMidiPerformance::RunAction(Play& play) {
    const CMidiSong& song = *play.song;
    if (!play.started) {
        play.started = true;
        if (!play.secondary) {
            ResetChannels();
            fluid_synth_set_gain(synth_, play.synthGain);
        }
        Chase(play);
        return true;
    }
    if (play.next < song.events.size() && (!play.Loops() || song.events[play.next].tick < play.loopEndTick)) {
        Dispatch(play, song.events[play.next++]);
        return true;
    }
    if (!play.Loops()) {
        ReleaseNotes(play);
        return false;
    }
    ReleaseNotes(play);
    if (play.repeatsLeft > 0) {
        --play.repeatsLeft;
    }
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
        fluid_synth_cc(synth_, channel, kResetAllControllers, 0);
        fluid_synth_cc(synth_, channel, kBankSelect, 0);
        fluid_synth_program_change(synth_, channel, 0);
        SetSongControl(channel, 7, 100);
        SetSongControl(channel, 10, 64);
        SetSongControl(channel, 11, 100);
    }
}

void CMidiPerformance::SetSongControl(int channel, int controller, int value) {
    fluid_synth_cc(synth_, channel, controller, value);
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
        if (event.data2 != 0) {
            fluid_synth_noteon(synth_, channel, event.data1, event.data2);
            play.sounding.set(note);
            noteStarted_ = true;
            break;
        }
        [[fallthrough]];
    case 0x80:
        fluid_synth_noteoff(synth_, channel, event.data1);
        play.sounding.reset(note);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth_, channel, event.data1, event.data2);
        break;
    case 0xB0:
        SetSongControl(channel, event.data1, event.data2);
        if (event.data1 == kSustainPedal) {
            play.sustained = event.data2 >= 64 ? play.sustained | (1u << channel) : play.sustained & ~(1u << channel);
        }
        break;
    case 0xC0:
        fluid_synth_program_change(synth_, channel, event.data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, event.data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth_, channel, event.data2 << 7 | event.data1);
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
    return earliest;
}

void CMidiPerformance::MixInto(float* mix, int frames, int /*sampleRate*/) {
    const float gain = gain_.load(std::memory_order_relaxed);
    if (ahead_ != nullptr) {
        ahead_->MixInto(mix, frames, gain);
        return;
    }
    std::lock_guard<std::mutex> hold(lock_);
    Generate(frames, [&](const float* from, int count) {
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
    fluid_synth_write_float(synth_, kBlockFrames, block_.data(), 0, 2, block_.data(), 1, 2);
    float peak = 0.0f;
    for (float sample : block_) {
        peak = std::max(peak, std::fabs(sample));
    }
    blockPos_ = 0;
    blockEnd_ = frames;
    voiceless_ = fluid_synth_get_active_voice_count(synth_) == 0;
    quiet_ = peak < kQuietLevel;
}
