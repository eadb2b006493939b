/*
 * Reads and writes a chip image's table of hit bytes, and splits each byte into a friction tag in
 * its top three bits and five hit bits.
 */
#include "tools/editor/model/HitFile.h"

#include <fstream>

#include "common/FileReplace.h"

namespace hit_file {

HitTable Read(const std::string& path) {
    // Starting from the default table means a missing or short file leaves the remaining chips at
    // their defaults.
    HitTable table = DefaultHitTable();
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(table.data()), table.size());
    return table;
}

bool Write(const std::string& path, const HitTable& table) {
    return ReplaceFileContents(path, std::string(table.begin(), table.end())) == 0;
}

int FrictionRow(uint8_t hitByte) {
    for (int row = 0; row < kFrictionRows; ++row)
        if (kFrictionTags[row] == (hitByte & kFrictionMask)) return row;
    return 3;
}

uint8_t FromRow(uint8_t bits, int row) {
    // A row outside 0..7, such as -1, adds no tag: FromRow(5, 0) gives 224 | 5 = 229, while
    // FromRow(5, -1) gives 5.
    const uint8_t tag = row >= 0 && row < kFrictionRows ? kFrictionTags[row] : 0;
    return static_cast<uint8_t>((bits & kBitsMask) | tag);
}

} // namespace hit_file
