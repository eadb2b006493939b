#pragma once
#include "platform/DesktopDialog.h"
#include "platform/video/VideoCompression.h"

// Lets the user pick the codec and, where the codec has them, its quality,
// data rate and key-frame interval, starting from the given choice. 0 chosen
// (the choice holds the answer), 1 cancelled (the choice is unchanged).
// Without a desktop dialog the given choice stands, unasked.
int ChooseCompressor(const CDesktopDialog& dialog, VideoCompression& choice);
