#pragma once
#include <functional>

// The vector instruction sets the Highway loops are compiled for. Included
// before any Highway header: the 128-bit targets without SSE4 and the 512-bit
// ones beyond plain AVX-512 would only lengthen the build, and CPUs without
// SSE4 run the one-lane baseline.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SSSE3 | HWY_AVX3_DL)
#endif

// Calls visit once for each compiled set this CPU runs, with the dispatch
// picking that set; the usual choice is back afterwards. For tests that hold
// every set to the reference.
void ForEachVectorTarget(const std::function<void(const char* name)>& visit);
