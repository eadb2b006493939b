#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/DecodedImage.h"

// JPEG through libjpeg. Corrupt or truncated data is refused, never shown
// half-decoded, and nothing is printed.
bool IsJpeg(const uint8_t* data, size_t size);
int ReadJpeg(const uint8_t* data, size_t size, IImageTarget& target);
