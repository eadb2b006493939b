#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/DecodedImage.h"

// The game's own alpha image: a 24-byte header (magic, width, height,
// compressed flag, pixel data size, body size) and a body of 0xAARRGGBB
// pixels, stored or LZSS-compressed.
constexpr size_t kVraHeaderSize = 24;

// 0 read; 1 shorter than its header; 2 no usable size (or the storage could
// not be made); 3 the body does not hold width x height pixels.
int ReadVra(const uint8_t* data, size_t size, IImageTarget& target);
