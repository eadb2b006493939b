#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/DecodedImage.h"

// Windows bitmaps: 1, 4, 8, 16, 24 and 32 bits per pixel, palettes, bit
// fields, RLE4 and RLE8, bottom-up and top-down rows, and the old 12-byte
// core header.
bool IsBmp(const uint8_t* data, size_t size);
int ReadBmp(const uint8_t* data, size_t size, IImageTarget& target);
