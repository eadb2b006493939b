/*
 * Holds the run's one music event sink in a file-level pointer, which is null until it is set.
 */
#include "world/BgmEventSink.h"

namespace {
IBgmEventSink* g_sink = nullptr;
} // namespace

void SetBgmEventSink(IBgmEventSink* sink) { g_sink = sink; }

IBgmEventSink* GetBgmEventSink() { return g_sink; }
