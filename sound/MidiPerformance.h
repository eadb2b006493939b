#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sound/SoundDevice.h"

class CRenderAhead;
class CSampleRing;
struct CMidiSong;
struct MidiEvent;
class CControlTool;
class IMidiSynth;

// Where a play starts: at once, or on the next measure or beat of the
// running primary tune (the flags' values are those of the segment flags).
enum MidiStartBoundary : uint32_t {
    MIDI_START_NOW = 0,
    MIDI_START_BEAT = 0x1000,
    MIDI_START_MEASURE = 0x2000,
};

// Sets a channel's controller at once.
using ControlSender = std::function<void(int channel, int controller, int value)>;

struct MidiPlaySpec {
    std::shared_ptr<const CMidiSong> song;
    int64_t startSample = 0; // position in the tune's own time, in samples
    int repeats = 0;         // how often the loop repeats; -1 endlessly
    int64_t loopStart = 0;   // music time; an end of 0 means the tune's end
    int64_t loopEnd = 0;
    bool secondary = false; // plays over the primary tune instead of replacing it
    uint32_t boundary = MIDI_START_NOW;
};

// The MIDI performance: one synthesiser (FluidSynth, or the system's MIDI
// output) and the tunes playing on it. The sequencer schedules every event
// itself, by sample, as audio is pulled: on a device with its own audio
// thread, by a render thread that keeps a short ring ahead of the callback
// (the synthesiser allocates and takes the performance's lock, which the
// callback must never do); headless, by the caller of MixInto itself, so that
// renders are exact and repeatable. The synthesiser starts voices only at the
// start of its blocks of 64 frames: while no voice sounds (silence, or only
// the effects' tail) a block starts on the exact sample of the next event;
// while notes sound, an event goes to the nearest block start (within 32
// frames).
class CMidiPerformance : public ISampleSource {
public:
    static constexpr int kBlockFrames = 64;
    // Loops shorter than one block would spin without making progress.
    static constexpr int64_t kMinLoopFrames = kBlockFrames;
    // General MIDI tunes peak near -10 dBFS on the bundled soundfont, with
    // room left for dense passages.
    static constexpr double kSynthGain = 0.4;

    // Rendered beyond one device period, against a late render thread.
    static constexpr int kAheadMs = 5;

    // A performance of its own; null when the synthesiser or the soundfont
    // cannot be set up, and where the build has no software synthesiser
    // (Windows). With `periodFrames` (what the device's callback asks for at
    // a time) it renders on its own thread one period and kAheadMs ahead, at
    // the priority of the `device`'s audio thread if one is given; with 0
    // MixInto renders (tools, tests, a headless device).
    static std::unique_ptr<CMidiPerformance> Create(int sampleRate, const std::string& soundFont,
                                                    int periodFrames = 0, CDirectSound* device = nullptr);
    // A performance playing on the given synthesiser, rendered as above.
    static std::unique_ptr<CMidiPerformance> Create(int sampleRate, std::unique_ptr<IMidiSynth> synth,
                                                    int periodFrames = 0, CDirectSound* device = nullptr);
    // The process-wide performance on the sound device, shared by every MIDI
    // output: made by its first user, released with the last; null when there
    // is no device or no soundfont.
    static std::shared_ptr<CMidiPerformance> Acquire();

    ~CMidiPerformance() override;
    CMidiPerformance(const CMidiPerformance&) = delete;
    CMidiPerformance& operator=(const CMidiPerformance&) = delete;

    int GetSampleRate() const { return sampleRate_; }

    // A new play (> 0). A primary play ends the primary play before it.
    int Start(const MidiPlaySpec& spec);
    // Ends a play, releasing its notes; the position it reached in the tune's
    // own samples, or -1 when it was not playing.
    int64_t Stop(int play);
    bool IsPlaying(int play) const;
    // The position a play has reached in the tune's own samples; -1 when it
    // is not playing.
    int64_t GetPosition(int play) const;

    // A control change sent at once, past the control tool.
    void SendControlChange(int channel, int controller, int value);
    // Runs `update` under the performance's lock with a sender of control
    // changes (past the tool): no control change of a tune can come between
    // what the update reads and what it sends.
    void UpdateControls(const std::function<void(const ControlSender&)>& update);
    // The value a channel's controller has in the synthesiser now.
    int GetControlValue(int channel, int controller) const;
    // The program (instrument) a channel plays now.
    int GetProgram(int channel) const;

    // Hundredths of a decibel, -10000 (silent) to 0.
    void SetMasterVolume(int volume);
    int GetMasterVolume() const;

    // The tool that hears the tunes' own control changes; null for none.
    void SetTool(std::shared_ptr<CControlTool> tool);

    void MixInto(float* mix, int frames, int sampleRate) override;
    // Frames the render thread has ready for the callback (0 without one).
    int GetRenderedAhead() const;
    // Audio callbacks that found the render thread behind (and played silence).
    int64_t GetUnderruns() const;

private:
    struct Play;

    CMidiPerformance(int sampleRate, std::unique_ptr<IMidiSynth> synth);

    void StopLocked(Play& play);
    // Frees the plays that have ended (the audio thread only marks them).
    void PurgeEnded();
    void ReleaseNotes(Play& play);
    int64_t PositionLocked(const Play& play) const;
    int64_t AlignedStart(uint32_t boundary) const;
    Play* FindPlay(int id);
    const Play* FindPlay(int id) const;

    // The sequencer: every action of every play due before global sample `until`.
    void RunActionsBefore(int64_t until);
    int64_t NextActionTime(const Play& play) const;
    // Runs the play's next action; false when the play has ended.
    bool RunAction(Play& play);
    // The General MIDI defaults on every channel no sounding overlay uses.
    void ResetChannels();
    // Sets a controller the tune's way: the control tool hears it.
    void SetSongControl(int channel, int controller, int value);
    void Chase(Play& play);
    void Dispatch(Play& play, const MidiEvent& event);
    int64_t EarliestAction() const;

    // The next `frames` frames of the performance, each run handed to
    // emit(frames, count), or emit(nullptr, count) for silence.
    template <class Emit>
    void Generate(int frames, Emit&& emit);
    // The render thread's share: the next `frames` frames into `ring`.
    void RenderInto(CSampleRing& ring, int frames);
    bool StartsNote();
    // Renders the next block, of which the first `frames` are used.
    void RenderBlock(int frames);

    const int sampleRate_;
    std::unique_ptr<IMidiSynth> synth_;

    mutable std::mutex lock_;
    std::vector<std::unique_ptr<Play>> plays_;
    int nextPlayId_ = 1;
    int64_t now_ = 0;        // global sample of the next frame handed to the mixer
    int64_t dispatched_ = 0; // every action before this global sample has run
    std::array<float, 2 * kBlockFrames> block_{};
    int blockPos_ = 0;
    int blockEnd_ = 0;
    bool voiceless_ = true; // no voice sounded at the end of the last block
    bool quiet_ = true;     // and its output was below 16-bit resolution
    bool noteStarted_ = false;
    int volume_ = 0;
    std::atomic<float> gain_{1.0f}; // the callback reads it without the lock
    std::shared_ptr<CControlTool> tool_;
    std::unique_ptr<CRenderAhead> ahead_; // null when MixInto renders
};
