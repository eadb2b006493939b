#pragma once
#include "assets/compiler/IndexedCanvas.h"

// The hit overlay (384 × 32, black is empty): ground markers by friction
// code at x = code·32, then ceiling (256), left wall (288), right wall (320)
// and spikes (352).
IndexedCanvas DrawHitOverlay();
// The fallback chip image (512 × 480, 16 × 15 chips) matching the default hit
// table: column 0 passable scenery (chip 0 empty), column 1 solid blocks,
// columns 2–15 spikes. Black is the key and the empty darkness.
IndexedCanvas DrawCaveChips();
