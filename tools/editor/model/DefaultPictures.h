#pragma once
#include "tools/editor/model/ChipImage.h"

// The pictures the editor takes from the game's resource folder: the chip
// image the game falls back on, which is also the middle layer's default
// here, and the sixteen marker pictures over their masks.
constexpr const char* kDefaultChipsFile = "Cave.bmp";
constexpr const char* kMarkersFile = "EditorMarkers.bmp";

// Plain stand-ins used when those files are missing, so the editor still
// shows every chip and marker apart.
ChipImage FallbackChips();
ChipImage FallbackMarkers();
