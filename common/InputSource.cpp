/*
 * GetInputSource returns whichever source SetInputSource last chose. With null, or before any
 * choice, it falls back to the live source. The live source reads the process-wide CKeyInput,
 * while the replay source answers from the bits its last SetFrame gave.
 */
#include "common/InputSource.h"

#include "common/KeyInput.h"

namespace {
CInputSource* g_current = nullptr;
}

bool CLiveInputSource::IsPressed(int id) const { return keys_.IsPressed(id); }
bool CLiveInputSource::IsHeld(int id) const { return keys_.IsHeld(id); }

void CReplayInputSource::SetFrame(uint8_t pressedBits, uint8_t heldBits) {
    pressedBits_ = pressedBits;
    // These bits stay in effect until the next SetFrame.
    heldBits_ = heldBits;
}

CLiveInputSource& GetLiveInputSource() {
    static CLiveInputSource source(GetKeyInput());
    return source;
}

CReplayInputSource& GetReplayInputSource() {
    static CReplayInputSource source;
    return source;
}

void SetInputSource(CInputSource* source) { g_current = source; }

CInputSource& GetInputSource() { return g_current != nullptr ? *g_current : GetLiveInputSource(); }
