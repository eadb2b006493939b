#pragma once
#include "assets/compiler/AlphaCanvas.h"
#include "assets/compiler/IndexedCanvas.h"

// 64 stars of 5 × 5 (80 × 20): star s at ((s >> 2)·5, (s & 3)·5).
IndexedCanvas DrawStarSheet();
// Ice and fire (1024 × 128, 64 × 64 frames, real alpha): row 0 column k is
// an ice ball of size 15 − k (columns 0–3 double as the ice zone); row 1
// column k is a fire at frame 15 − k (10–13 burning, 0–3 out, between them
// the flame dying down or flaring up).
AlphaCanvas DrawIceFireSheet();
