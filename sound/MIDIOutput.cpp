/*
 * Chooses one MIDI back-end kind for the process and gives each CMIDIOutput front its own back end
 * of that kind. The first front built probes the device; if that probe fails, every later front is
 * silent until ResetMIDIBackEndSelection clears it. All of this state, the list of living fronts
 * included, sits in one function-local static guarded by its own mutex.
 */
#include "sound/MIDIOutput.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "sound/MIDIOutputSilent.h"
#include "sound/MIDIOutputSynth.h"
#include "sound/MidiDevice.h"

namespace {

struct MIDISelection {
    std::mutex lock;
    MIDIBackEndKind kind = MIDI_BACKEND_SYNTH;
    bool firstUse = true;
    bool noDevice = false;
    std::vector<CMIDIOutput*> fronts;
};

MIDISelection& Selection() {
    // A function-local static is built on first use, so the selection exists before any front
    // touches it, whatever the order of static initialisation.
    static MIDISelection selection;
    return selection;
}

MIDIBackEndKind SelectKind() {
    MIDISelection& selection = Selection();
    // The caller holds the selection lock; the probe runs at most once until the selection is
    // reset.
    if (selection.firstUse) {
        selection.firstUse = false;
        if (!ProbeMIDIDevice()) {
            selection.kind = MIDI_BACKEND_SILENT;
            selection.noDevice = true;
        }
    }
    return selection.kind;
}

// There is no second player to fall back on: a synthesiser that cannot start
// leaves the tune silent.
std::shared_ptr<ISoundOutput> MakeBackEnd(MIDIBackEndKind kind) {
    if (kind == MIDI_BACKEND_SYNTH) {
        auto synth = std::make_shared<CMIDIOutputSynth>();
        // With the synth kind, an unavailable synthesiser still yields a silent back end, while
        // the process-wide kind stays synth.
        if (synth->IsAvailable()) {
            return synth;
        }
    }
    return std::make_shared<CMIDIOutputSilent>();
}

} // namespace

CMIDIOutput::CMIDIOutput() {
    MIDIBackEndKind kind;
    {
        std::lock_guard<std::mutex> hold(Selection().lock);
        kind = SelectKind();
        Selection().fronts.push_back(this);
    }
    // Built after the lock is released; the front is already listed, so CountLiving counts it
    // while its back end is being made.
    backEnd_ = MakeBackEnd(kind);
}

CMIDIOutput::~CMIDIOutput() {
    // The back end is released before the front leaves the list.
    backEnd_.reset();
    std::lock_guard<std::mutex> hold(Selection().lock);
    std::erase(Selection().fronts, this);
}

int CMIDIOutput::CountLiving() {
    std::lock_guard<std::mutex> hold(Selection().lock);
    return static_cast<int>(Selection().fronts.size());
}

int CMIDIOutput::Open(const char* fileName) { return backEnd_->Open(fileName); }
int CMIDIOutput::Close() { return backEnd_->Close(); }
int CMIDIOutput::Play() { return backEnd_->Play(); }
int CMIDIOutput::Replay() { return backEnd_->Replay(); }
int CMIDIOutput::Stop() { return backEnd_->Stop(); }
int CMIDIOutput::Pause() { return backEnd_->Pause(); }
bool CMIDIOutput::IsPlay() { return backEnd_->IsPlay(); }
bool CMIDIOutput::IsLoopPlay() { return backEnd_->IsLoopPlay(); }
int CMIDIOutput::SetLoopPlayMode(bool loop) { return backEnd_->SetLoopPlayMode(loop); }
int CMIDIOutput::GetCurrentPos() { return backEnd_->GetCurrentPos(); }
int CMIDIOutput::SetCurrentPos(int ms) { return backEnd_->SetCurrentPos(ms); }
int CMIDIOutput::GetLength() { return backEnd_->GetLength(); }
int CMIDIOutput::SetVolume(int volume) { return backEnd_->SetVolume(volume); }
int CMIDIOutput::GetVolume() { return backEnd_->GetVolume(); }

MIDIBackEndKind GetMIDIBackEndKind() {
    std::lock_guard<std::mutex> hold(Selection().lock);
    return Selection().kind;
}

bool HasNoMIDIDevice() {
    std::lock_guard<std::mutex> hold(Selection().lock);
    return Selection().noDevice;
}

void ResetMIDIBackEndSelection() {
    std::lock_guard<std::mutex> hold(Selection().lock);
    Selection().kind = MIDI_BACKEND_SYNTH;
    Selection().firstUse = true;
    Selection().noDevice = false;
}
