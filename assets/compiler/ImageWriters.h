#pragma once
#include <string>

#include "assets/compiler/AlphaCanvas.h"
#include "assets/compiler/IndexedCanvas.h"

// Both return an empty string on success, else a message for the build log.
std::string WriteGif(const IndexedCanvas& canvas, const std::string& path);
// An 8-bit palette BMP, bottom-up, uncompressed.
std::string WriteBmp8(const IndexedCanvas& canvas, const std::string& path);
// An 8-bit palette PNG whose index 0 is fully transparent.
std::string WritePng(const IndexedCanvas& canvas, const std::string& path);
// The alpha image format: a 24-byte header and the 0xAARRGGBB pixels,
// LZSS-compressed when that makes the body smaller.
std::string WriteVra(const AlphaCanvas& canvas, const std::string& path);
