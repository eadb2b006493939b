#pragma once
#include <string>

#include "assets/compiler/IndexedCanvas.h"

// Both return an empty string on success, else a message for the build log.
std::string WriteGif(const IndexedCanvas& canvas, const std::string& path);
// An 8-bit palette BMP, bottom-up, uncompressed.
std::string WriteBmp8(const IndexedCanvas& canvas, const std::string& path);
