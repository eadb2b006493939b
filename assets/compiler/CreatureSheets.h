#pragma once
#include "assets/compiler/IndexedCanvas.h"

// The needle: one 30 × 30 picture, drawn whole.
IndexedCanvas DrawNeedleSheet();
// Gear springs (256 × 96): body frames 0–7 looking left (row 0) and right
// (row 1); row 2 holds the side coil (0..32) and the top coil (32..64).
IndexedCanvas DrawGearSpringSheet();
// Eel pitchers (192 × 96): the seed at (0, 0); for the plain plant (u = 0)
// and the frozen one (u = 96): the stem tile in column u, heads closed and
// open in columns u + 32 (left) and u + 64 (right), the leaves below them.
IndexedCanvas DrawEelPitcherSheet();
