#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/StageCollection.h"

// The hit bytes of a chip image, kept in "<image name>.hzh": up to 240
// bytes; chips past the end of a short file have the default byte.
namespace hit_file {

constexpr int kFrictionRows = 8;
// The tags of the friction rows, in the order the menu and the dialog list them.
constexpr std::array<uint8_t, kFrictionRows> kFrictionTags = {224, 192, 160, 0, 128, 96, 64, 32};
constexpr uint8_t kFrictionMask = 0xE0;
constexpr uint8_t kBitsMask = 0x1F;

HitTable Read(const std::string& path);
// Writes all 240 bytes; false when the file cannot be written.
bool Write(const std::string& path, const HitTable& table);

// The friction row of a hit byte, and the byte a row and the five hit bits give.
int FrictionRow(uint8_t hitByte);
uint8_t FromRow(uint8_t bits, int row); // row -1: none selected

} // namespace hit_file
