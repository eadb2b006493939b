#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/DecodedImage.h"

// GIF through giflib: the first frame, placed on the logical screen.
bool IsGif(const uint8_t* data, size_t size);
int ReadGif(const uint8_t* data, size_t size, IImageTarget& target);
