#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// A pack archive: a ".dat" file standing in for the folder of the same name,
// holding that folder's files as members, stored or LZSS-compressed. Entries
// are read one at a time, so a table that breaks off still yields the
// entries before the break and a forged entry count costs no memory.
class PackArchive {
public:
    enum Kind { kPack, kPackEx, kPackDx };

    struct Entry {
        std::string name; // UTF-8 (stored as CP932), backslashes kept
        uint32_t offset = 0;
        uint32_t size = 0;       // once read
        uint32_t storedSize = 0; // bytes at offset
    };

    PackArchive() = default;
    PackArchive(const PackArchive&) = delete;
    PackArchive& operator=(const PackArchive&) = delete;
    ~PackArchive();

    // 0 an archive with its entry count read; 1 cannot be opened; 2 not an
    // archive (no magic or no entry count).
    int Open(const std::string& path);
    // 0 closed, else the stream's close failed.
    int Close();
    bool IsOpen() const { return file_ != nullptr; }
    Kind GetKind() const { return kind_; }

    // 0 an entry; 1 no entries left; 2 the table breaks off.
    int NextEntry(Entry& entry);
    // Scans the remaining entries for the first whose name equals member,
    // ignoring ASCII case and the kind of separators: 0 found, 1 not found.
    int FindEntry(const std::string& member, Entry& entry);

    // 0 when the entry's bytes lie inside the archive and its size is one
    // its stored bytes can decode to; 4 otherwise. Check before allocating.
    int CheckEntry(const Entry& entry) const;
    // Reads the member's entry.size bytes into dest: 0 read; 4 failed
    // (outside the archive, short read, or a body that ends too early).
    int ReadMember(const Entry& entry, uint8_t* dest);

    bool IsCompressed(const Entry& entry) const { return kind_ != kPack && entry.storedSize != entry.size; }

private:
    FILE* file_ = nullptr;
    Kind kind_ = kPack;
    uint64_t fileSize_ = 0;
    uint32_t entriesLeft_ = 0;
};
