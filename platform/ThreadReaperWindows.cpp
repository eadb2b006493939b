#include "platform/ThreadReaper.h"

// Windows has no class that only gives up preemption on waking; a lower
// priority there would let busy threads starve the stream.
void CThreadReaper::MoveCallingThreadToBackground() {}
