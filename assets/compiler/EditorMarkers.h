#pragma once
#include "assets/compiler/IndexedCanvas.h"

// The stage editor's sixteen object-marker pictures (32 x 32 each, side by
// side) over their masks: black where a picture covers, white where it
// lets the chip below show. Pictures are black where transparent.
IndexedCanvas DrawEditorMarkers();
