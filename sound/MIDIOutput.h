#pragma once
#include <memory>

#include "sound/ISoundOutput.h"

// Back-end kinds of the process-wide MIDI selection.
enum MIDIBackEndKind : int {
    MIDI_BACKEND_SILENT = 0,
    MIDI_BACKEND_SYNTH = 3,
};

// A MIDI tune for any caller: forwards every operation to the back end the
// process-wide selection gives it, the synthesiser or the silent one. Every
// front is listed process-wide while it lives.
class CMIDIOutput : public ISoundOutput {
public:
    CMIDIOutput();
    ~CMIDIOutput() override;
    CMIDIOutput(const CMIDIOutput&) = delete;
    CMIDIOutput& operator=(const CMIDIOutput&) = delete;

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

    // How many fronts exist now.
    static int CountLiving();

private:
    std::shared_ptr<ISoundOutput> backEnd_;
};

// The kind the next front gets. The first front probes the platform's MIDI
// device (a soundfont and a sound device, or the system's MIDI output);
// without one the kind becomes silent for the process.
MIDIBackEndKind GetMIDIBackEndKind();
bool HasNoMIDIDevice();
// Forgets the probe, so that the next front probes again (after the soundfont
// setting changed).
void ResetMIDIBackEndSelection();
