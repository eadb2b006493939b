#pragma once
#include "assets/compiler/IndexedCanvas.h"

// The window's icon: Hobun facing the viewer (front frame 0 of the
// character sheet), doubled to 64 x 64; index 0 stays the transparent key.
IndexedCanvas DrawWindowIcon();
