#include "platform/PixelRowOps.h"

// A build without Highway runs the reference loops everywhere; they give
// the same pixels, only slower.
const PixelRowOps& VectorRowOps() { return ScalarRowOps(); }
