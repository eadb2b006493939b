/*
 * Accepts every call without playing: operations report 0, position, length and volume changes
 * report -1, and the volume reads as silent.
 */
#include "sound/MIDIOutputSilent.h"

int CMIDIOutputSilent::Open(const char*) { return 0; }
int CMIDIOutputSilent::Close() { return 0; }
int CMIDIOutputSilent::Play() { return 0; }
int CMIDIOutputSilent::Replay() { return 0; }
int CMIDIOutputSilent::Stop() { return 0; }
int CMIDIOutputSilent::Pause() { return 0; }
bool CMIDIOutputSilent::IsPlay() { return false; }
// The loop flag is the only state kept, so IsLoopPlay reflects the last SetLoopPlayMode.
bool CMIDIOutputSilent::IsLoopPlay() { return loop_; }

int CMIDIOutputSilent::SetLoopPlayMode(bool loop) {
    loop_ = loop;
    return 0;
}

int CMIDIOutputSilent::GetCurrentPos() { return -1; }
int CMIDIOutputSilent::SetCurrentPos(int) { return -1; }
int CMIDIOutputSilent::GetLength() { return -1; }
int CMIDIOutputSilent::SetVolume(int) { return -1; }
int CMIDIOutputSilent::GetVolume() { return -10000; }
