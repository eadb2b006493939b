#pragma once
#include "assets/compiler/IndexedCanvas.h"

// The navigation bar background (320 × 16) under the dark label text.
IndexedCanvas DrawNaviBar();
