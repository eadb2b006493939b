#pragma once
#include "tests/support/TempDir.h"

// The default player's tunes, as the build compiled them, copied into a
// test's game folder so that BGM 1 can start there.
void CopyBuiltTunes(TempDir& folder);
