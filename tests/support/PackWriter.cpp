/*
 * Builds pack archives in memory for tests, in three layouts picked by the magic string.
 * MakePackArchive writes the 8-byte magic and a 4-byte member count, then a fixed-size table entry
 * per member, then the member bodies in order. Each entry holds the name and, after it, 32-bit
 * little-endian offset, size and (outside "vuropack") stored-size fields. PackFieldOffset and the
 * endian helpers let tests read or corrupt those fields afterwards. Scramble is a separate byte
 * transform with a 4-byte tag.
 */
#include "tests/support/PackWriter.h"

#include "data/LzssCodec.h"

#include <algorithm>
#include <memory>

namespace {

// Only "vuropkDx" has a 256-byte name field; the other two layouts share 32 bytes.
size_t NameFieldSize(const std::string& magic) { return magic == "vuropkDx" ? 256 : 32; }

std::vector<uint8_t> Body(const std::string& magic, const PackMember& member) {
    // "vuropack" has no stored-size field to tell a packed body from a plain one, so it never
    // compresses. If Encode returns nonzero, the member is stored as it is.
    if (!member.compress || magic == "vuropack")
        return member.bytes;
    auto codec = std::make_unique<LzssCodec>();
    uint8_t* out = nullptr;
    uint32_t compressedSize = 0;
    if (codec->Encode(member.bytes.data(), static_cast<uint32_t>(member.bytes.size()), &out, &compressedSize, true) != 0)
        return member.bytes;
    // The buffer Encode hands back is copied out and released with delete[].
    std::vector<uint8_t> body(out, out + compressedSize);
    delete[] out;
    return body;
}

} // namespace

// Entry size is the name field plus 4 bytes per field: "vuropack" 32+4+4 = 40, "vuropkEx" 32+12 =
// 44, "vuropkDx" 256+12 = 268.
size_t PackEntrySize(const std::string& magic) {
    return magic == "vuropack" ? 40 : magic == "vuropkEx" ? 44 : 268;
}

// The 12 skips the magic and the count. Example: "vuropkEx", entry 1, kStoredSize gives 12 + 44 +
// 32 + 8 = 96.
size_t PackFieldOffset(const std::string& magic, size_t entry, PackField field) {
    return 12 + entry * PackEntrySize(magic) + NameFieldSize(magic) + 4 * static_cast<size_t>(field);
}

// Lowest byte first, so 0x01020304 is written as 04 03 02 01. The offset must leave 4 bytes inside
// the vector.
void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLittleEndian32(const std::vector<uint8_t>& bytes, size_t offset) {
    // The top byte is widened to uint32_t before the 24-bit shift; the promoted int would overflow
    // for bytes of 0x80 and above.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t(bytes[offset + 3]) << 24;
}

std::vector<uint8_t> MakePackArchive(const std::string& magic, const std::vector<PackMember>& members) {
    std::vector<uint8_t> archive(magic.begin(), magic.end());
    // The resize zero-fills the whole table, which pads short names and leaves "vuropack"'s absent
    // field zero.
    archive.resize(12 + members.size() * PackEntrySize(magic));
    PutLittleEndian32(archive, 8, static_cast<uint32_t>(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const PackMember& member = members[i];
        size_t nameAt = 12 + i * PackEntrySize(magic);
        // Names longer than the field are cut off without a terminator.
        std::copy_n(member.name.begin(), std::min(member.name.size(), NameFieldSize(magic)), archive.begin() + nameAt);
        std::vector<uint8_t> body = Body(magic, member);
        // The current size is where this body is about to be appended. With two "vuropack" members
        // the first body starts at 12 + 2 × 40 = 92.
        PutLittleEndian32(archive, PackFieldOffset(magic, i, PackField::kOffset), static_cast<uint32_t>(archive.size()));
        // Size is always the unpacked length; the stored size below is the body actually written.
        PutLittleEndian32(archive, PackFieldOffset(magic, i, PackField::kSize), static_cast<uint32_t>(member.bytes.size()));
        if (magic != "vuropack")
            PutLittleEndian32(archive, PackFieldOffset(magic, i, PackField::kStoredSize),
                              static_cast<uint32_t>(body.size()));
        archive.insert(archive.end(), body.begin(), body.end());
    }
    return archive;
}

std::vector<uint8_t> Scramble(const std::vector<uint8_t>& plain) {
    std::vector<uint8_t> scrambled{'V', 'P', 'K', '1'};
    for (uint8_t b : plain)
        scrambled.push_back(static_cast<uint8_t>(((b << 4) | (b >> 4)) ^ 0x99));
    return scrambled;
}
