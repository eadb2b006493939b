/*
 * Reads pack archives as a stream. Open checks the 8-byte magic against the three layouts and
 * reads the entry count. NextEntry then takes one fixed-size table record per call from wherever
 * the stream stands, and FindEntry drives NextEntry forward. CheckEntry bounds an entry by the
 * file size measured in Open and by the LZSS expansion limit. ReadMember seeks to the member, so
 * after it the stream no longer sits at the next table record.
 */
#include "data/PackArchive.h"

#include "data/LzssCodec.h"
#include "data/Paths.h"
#include "data/TextCodec.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

// Each record is a name field of nameField bytes followed by 4-byte little-endian offset and size,
// plus a stored size when hasStoredSize is set: 32+8=40, 32+12=44, 256+12=268.
struct KindLayout {
    const char* magic;
    uint32_t entrySize;
    uint32_t nameField;
    bool hasStoredSize;
};

// The index is the Kind value, since Open casts the matching index to Kind.
constexpr KindLayout kLayouts[] = {
    {"vuropack", 40, 32, false},
    {"vuropkEx", 44, 32, true},
    {"vuropkDx", 268, 256, true},
};
constexpr size_t kMagicSize = 8;
// The largest entrySize, so NextEntry's stack buffer holds a record of any kind.
constexpr uint32_t kLargestEntry = 268;
// An LZSS body never expands more than this: a 2-byte match gives 18 bytes.
constexpr uint64_t kMaxExpansion = 9;

// Assembled byte by byte, so the result does not depend on the host's byte order.
uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

PackArchive::~PackArchive() { Close(); }

int PackArchive::Open(const std::string& path) {
    Close();
    file_ = OpenRegularFile(path);
    if (!file_)
        return 1;
    struct stat info {};
    if (fstat(fileno(file_), &info) != 0) {
        Close();
        return 1;
    }
    // Kept for CheckEntry, which compares member ends against it without touching the stream.
    fileSize_ = static_cast<uint64_t>(info.st_size);
    uint8_t header[kMagicSize + 4];
    if (std::fread(header, 1, sizeof header, file_) != sizeof header) {
        Close();
        return 2;
    }
    for (size_t k = 0; k < std::size(kLayouts); ++k) {
        if (std::memcmp(header, kLayouts[k].magic, kMagicSize) == 0) {
            kind_ = static_cast<Kind>(k);
            entriesLeft_ = LittleEndian32(header + kMagicSize);
            return 0;
        }
    }
    Close();
    return 2;
}

int PackArchive::Close() {
    int result = 0;
    if (file_)
        result = std::fclose(file_);
    file_ = nullptr;
    entriesLeft_ = 0;
    fileSize_ = 0;
    return result;
}

int PackArchive::NextEntry(Entry& entry) {
    if (!file_ || entriesLeft_ == 0)
        return 1;
    // Counted before the read; on failure the count is zeroed anyway, so a broken table ends
    // iteration and later calls give 1.
    --entriesLeft_;
    const KindLayout& layout = kLayouts[kind_];
    uint8_t raw[kLargestEntry];
    if (std::fread(raw, 1, layout.entrySize, file_) != layout.entrySize) {
        entriesLeft_ = 0;
        return 2;
    }
    const char* name = reinterpret_cast<const char*>(raw);
    // Stored in CP932; listed and looked up the way the file system spells names.
    entry.name = Cp932ToUtf8(std::string_view(name, strnlen(name, layout.nameField)));
    const uint8_t* fields = raw + layout.nameField;
    entry.offset = LittleEndian32(fields);
    entry.size = LittleEndian32(fields + 4);
    // Packs without a stored size get storedSize equal to size, which makes IsCompressed false.
    entry.storedSize = layout.hasStoredSize ? LittleEndian32(fields + 8) : entry.size;
    return 0;
}

int PackArchive::FindEntry(const std::string& member, Entry& entry) {
    // Only the entries not yet consumed are searched, and a table that breaks off reads as not
    // found.
    while (NextEntry(entry) == 0) {
        if (SameName(entry.name, member))
            return 0;
    }
    return 1;
}

int PackArchive::CheckEntry(const Entry& entry) const {
    // Summed in 64 bits so that offset 0xFFFFFFF0 plus 0x20 exceeds the file size instead of
    // wrapping to a small end.
    uint64_t end = uint64_t(entry.offset) + entry.storedSize;
    if (end > fileSize_)
        return 4;
    // With storedSize 100, any size above 900 is refused.
    if (IsCompressed(entry) && entry.size > uint64_t(entry.storedSize) * kMaxExpansion)
        return 4;
    return 0;
}

int PackArchive::ReadMember(const Entry& entry, uint8_t* dest) {
    if (!file_ || CheckEntry(entry) != 0)
        return 4;
    // Returns before the seek, so a zero-size member at any offset reads as success.
    if (entry.size == 0)
        return 0;
    if (std::fseek(file_, static_cast<long>(entry.offset), SEEK_SET) != 0)
        return 4;
    if (!IsCompressed(entry))
        return std::fread(dest, 1, entry.size, file_) == entry.size ? 0 : 4;

    // nothrow turns a failed allocation into code 4 rather than an exception.
    std::unique_ptr<uint8_t[]> body(new (std::nothrow) uint8_t[entry.storedSize]);
    if (!body || std::fread(body.get(), 1, entry.storedSize, file_) != entry.storedSize)
        return 4;
    LzssCodec codec;
    // Decode writes into dest without allocating, and its short-body result 2 is reported as 4;
    // size 0 cannot reach it.
    return codec.Decode(body.get(), entry.storedSize, &dest, entry.size, false) == 0 ? 0 : 4;
}
