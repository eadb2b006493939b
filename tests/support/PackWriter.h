#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Builds pack archive files for tests: the entry table, then the members in
// order. A compressed member is LZSS-encoded (stored when it does not shrink,
// which only the "vuropkEx" and "vuropkDx" kinds can tell apart).
struct PackMember {
    std::string name; // backslashes as stored
    std::vector<uint8_t> bytes;
    bool compress = false;
};

std::vector<uint8_t> MakePackArchive(const std::string& magic, const std::vector<PackMember>& members);

// Offset of an entry's field in an archive MakePackArchive made.
enum class PackField { kOffset, kSize, kStoredSize };
size_t PackFieldOffset(const std::string& magic, size_t entry, PackField field);
size_t PackEntrySize(const std::string& magic);

void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
uint32_t GetLittleEndian32(const std::vector<uint8_t>& bytes, size_t offset);

// "VPK1" followed by the bytes, each with its halves swapped and XOR 0x99.
std::vector<uint8_t> Scramble(const std::vector<uint8_t>& plain);
