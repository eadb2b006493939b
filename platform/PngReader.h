#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/DecodedImage.h"

// PNG through libpng, as an ordinary image: any alpha channel is dropped.
bool IsPng(const uint8_t* data, size_t size);
int ReadPng(const uint8_t* data, size_t size, IImageTarget& target);
