#include "tools/editor/model/HitFile.h"

#include <fstream>

namespace hit_file {

HitTable Read(const std::string& path) {
    HitTable table = DefaultHitTable();
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(table.data()), table.size());
    return table;
}

bool Write(const std::string& path, const HitTable& table) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(table.data()), table.size());
    file.close();
    return !file.fail();
}

int FrictionRow(uint8_t hitByte) {
    for (int row = 0; row < kFrictionRows; ++row)
        if (kFrictionTags[row] == (hitByte & kFrictionMask)) return row;
    return 3;
}

uint8_t FromRow(uint8_t bits, int row) {
    const uint8_t tag = row >= 0 && row < kFrictionRows ? kFrictionTags[row] : 0;
    return static_cast<uint8_t>((bits & kBitsMask) | tag);
}

} // namespace hit_file
