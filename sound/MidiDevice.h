#pragma once
#include <memory>

class CMidiPerformance;

// The MIDI device of this build's platform: a software synthesiser mixed
// into the sound device, or the system's own MIDI output.

// Whether tunes can sound at all; the first MIDI front asks once.
bool ProbeMIDIDevice();
// A performance on the device, released by the last shared owner; null when
// the device cannot be opened.
std::shared_ptr<CMidiPerformance> MakeDevicePerformance();
