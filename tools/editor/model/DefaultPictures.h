#pragma once
#include "tools/editor/model/ChipImage.h"

// The editor's own pictures in the resource folder: the default chip image
// of the middle layer and the sixteen marker pictures over their masks.
constexpr const char* kDefaultChipsFile = "EditorChips.bmp";
constexpr const char* kMarkersFile = "EditorMarkers.bmp";

// Plain stand-ins used when those files are missing, so the editor still
// shows every chip and marker apart.
ChipImage FallbackChips();
ChipImage FallbackMarkers();
