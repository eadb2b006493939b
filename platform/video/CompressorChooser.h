#pragma once
#include "platform/DesktopDialog.h"
#include "platform/video/VideoCompression.h"
#include "platform/video/VideoContainer.h"

// Lets the user pick the codec and, where the codec has them, its quality,
// data rate and key-frame interval, starting from the given choice. Only the
// codecs the container holds are offered; a given choice it cannot hold
// starts from the container's default codec instead. 0 chosen (the choice
// holds the answer), 1 cancelled (the choice is unchanged). Without a
// desktop dialog the given choice stands, unasked, when the container holds it.
int ChooseCompressor(const CDesktopDialog& dialog, VideoCompression& choice,
                     VideoContainer container = VideoContainer::Avi);
