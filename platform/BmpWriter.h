#pragma once
#include <cstdint>
#include <string>

#include "platform/ISurface.h"

class CSurface;

// Writes a 24-bit bottom-up BMP through CDataFile. 0 on success (an empty
// surface writes nothing and also gives 0), 1 when the rectangle holds no
// pixels or the picture is too large, otherwise the file writer's result.
int SaveBmp(const CSurface& surface, const std::string& name, const HzRect* rect = nullptr);
// The same from any 0xAARRGGBB pixel block (pitch in bytes).
int SaveBmp(const uint32_t* pixels, int width, int height, int pitch, const std::string& name,
            const HzRect* rect = nullptr);
