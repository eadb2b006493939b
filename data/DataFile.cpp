/*
 * Loads whole files into memory from several places and serves them as bytes or as CRLF lines.
 * Read looks for a name first under the user folder, on disk and then inside .dat archives named
 * after its enclosing folders. Only when nothing is found there does it try the shared data
 * folder. Relative names also match ignoring letter case. A name starting with '!' refers instead
 * to a memory block registered in a mutex-guarded table, which is borrowed without copying. After
 * a load, a block that starts with the scramble mark is unscrambled in place, and the mark is
 * hidden from GetData and GetSize.
 */
#include "data/DataFile.h"

#include "data/DataFolders.h"
#include "data/PackArchive.h"
#include "data/Paths.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

namespace {

// The only result that lets a lookup move on to the next place: archives after disk, and the
// shared folder after the user folder.
constexpr int kNotFound = 1;
constexpr char kScrambleMark[4] = {'V', 'P', 'K', '1'};

std::mutex g_blocksMutex;

// Maps each address to its registered size and is shared by all threads; it is touched only under
// g_blocksMutex.
std::map<uintptr_t, uint32_t>& RegisteredBlocks() {
    static std::map<uintptr_t, uint32_t> blocks;
    return blocks;
}

// A block the program registered, covering at least size bytes at address.
bool IsRegisteredBlock(uintptr_t address, uint64_t size) {
    std::lock_guard<std::mutex> lock(g_blocksMutex);
    auto found = RegisteredBlocks().find(address);
    // The address must match a registration exactly, and the size asked for may not exceed the
    // registered size.
    return found != RegisteredBlocks().end() && size <= found->second;
}

// Opens with mode, or for reading only a regular file; a name missing as
// written is looked up ignoring case when asked.
template <class OpenFunction>
FILE* OpenWithCaseFallback(const std::string& full, bool ignoreCase, std::string* opened, OpenFunction open) {
    *opened = full;
    // On return, opened holds the name actually tried last, or is empty when the case-insensitive
    // search found nothing.
    FILE* file = open(full);
    if (file || !ignoreCase)
        return file;
    *opened = FindIgnoringCase(full);
    return opened->empty() ? nullptr : open(*opened);
}

} // namespace

// Names the block as '!', its address in hex, a comma and its size in hex: address 0x1000 with 32
// bytes gives !1000,20. Registering the same address again replaces its size. A null pointer gives
// an empty name, which Read rejects with -1.
std::string RegisterMemoryBlock(const void* data, uint32_t size) {
    if (!data)
        return {};
    uintptr_t address = reinterpret_cast<uintptr_t>(data);
    {
        std::lock_guard<std::mutex> lock(g_blocksMutex);
        RegisteredBlocks()[address] = size;
    }
    char name[48];
    std::snprintf(name, sizeof name, "!%" PRIxPTR ",%" PRIx32, address, size);
    return name;
}

void UnregisterMemoryBlock(const void* data) {
    std::lock_guard<std::mutex> lock(g_blocksMutex);
    RegisteredBlocks().erase(reinterpret_cast<uintptr_t>(data));
}

CDataFile::~CDataFile() { Close(); }

int CDataFile::Open(const std::string& name, const char* mode) {
    Close();
    std::string opened;
    // Only reads of relative names fall back to case-insensitive matching and to the shared
    // folder. Writes go to the resolved path alone.
    const bool readRelative = mode[0] == 'r' && !IsAbsoluteName(name);
    const auto open = [mode](const std::string& path) { return OpenFile(path, mode); };
    stream_ = OpenWithCaseFallback(ResolvePath(name), readRelative, &opened, open);
    if (!stream_ && readRelative && !GetSharedDataFolder().empty())
        stream_ = OpenWithCaseFallback(ResolveSharedPath(name), true, &opened, open);
    if (!stream_)
        return 1;
    name_ = opened;
    return 0;
}

int CDataFile::Write(const std::string& name, const void* bytes, uint32_t count) {
    FILE* file = OpenFile(ResolvePath(name), "wb");
    if (!file)
        return 1;
    // A count of 0 still creates or truncates the file.
    if (count > 0 && std::fwrite(bytes, 1, count, file) != count) {
        std::fclose(file);
        return 2;
    }
    return std::fclose(file) == 0 ? 0 : 3;
}

int CDataFile::Close() {
    int result = 0;
    if (stream_)
        result = std::fclose(stream_);
    stream_ = nullptr;
    // A borrowed block belongs to whoever registered it and is not deleted here.
    if (!borrowed_)
        delete[] block_;
    block_ = nullptr;
    size_ = 0;
    cursor_ = 0;
    scrambled_ = false;
    borrowed_ = false;
    fromArchive_ = false;
    return result;
}

FILE* CDataFile::GetStream() const { return stream_; }

int CDataFile::Read(const std::string& name) {
    if (name.empty())
        return -1;
    Close();
    name_ = name;
    if (name[0] == '!')
        return ReadMemoryBlock(name);
    const bool relative = !IsAbsoluteName(name);
    int result = ReadFrom(ResolvePath(name), relative);
    // What the user folder lacks comes from the shared data folder.
    if (result == kNotFound && relative && !GetSharedDataFolder().empty())
        result = ReadFrom(ResolveSharedPath(name), relative);
    if (result == 0)
        Unscramble();
    return result;
}

int CDataFile::ReadFrom(const std::string& full, bool ignoreCase) {
    const int result = ReadFromDisk(full, ignoreCase);
    // Only a not-found result on disk goes on to the archives; any other disk error is returned as
    // it is.
    return result == kNotFound ? ReadFromArchives(full, ignoreCase) : result;
}

int CDataFile::ReadMemoryBlock(const std::string& name) {
    unsigned long long address = 0;
    unsigned long long size = 0;
    // A name that does not parse as two hex numbers, or that names an unregistered block or asks
    // for more than was registered, gives 6.
    if (std::sscanf(name.c_str(), "!%llx,%llx", &address, &size) != 2)
        return 6;
    if (address > UINTPTR_MAX || size > UINT32_MAX || !IsRegisteredBlock(static_cast<uintptr_t>(address), size))
        return 6;
    block_ = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
    size_ = static_cast<uint32_t>(size);
    borrowed_ = true;
    return 0;
}

int CDataFile::ReadFromDisk(const std::string& full, bool ignoreCase) {
    std::string opened;
    // A folder of that name does not open: its archive may hold the file.
    FILE* file = OpenWithCaseFallback(full, ignoreCase, &opened, OpenRegularFile);
    if (!file)
        return kNotFound;
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) {
        std::fclose(file);
        return 2;
    }
    // Sizes of UINT32_MAX or more are refused, so the size fits the 32-bit size_ field.
    if (static_cast<uint64_t>(info.st_size) >= UINT32_MAX) {
        std::fclose(file);
        return 3;
    }
    const uint32_t size = static_cast<uint32_t>(info.st_size);
    if (AllocateBlock(size) != 0) {
        std::fclose(file);
        return 3;
    }
    // A short read frees the block through Close, which leaves the object empty.
    if (std::fread(block_, 1, size, file) != size) {
        std::fclose(file);
        Close();
        return 4;
    }
    if (std::fclose(file) != 0) {
        Close();
        return 5;
    }
    return 0;
}

int CDataFile::ReadFromArchives(const std::string& full, bool ignoreCase) {
    std::string folder = full;
    // Climbs one folder per step and names the archive after that folder with its last character,
    // the separator, dropped. For .../b/c/x.txt it tries c.dat holding x.txt, then b.dat holding
    // c/x.txt.
    for (;;) {
        if (ParentFolder(folder) != 0)
            return kNotFound;
        std::string above = folder;
        if (ParentFolder(above) != 0)
            return kNotFound; // a root is never turned into an archive name
        const std::string member = full.substr(folder.size());
        const std::string archivePath = folder.substr(0, folder.size() - 1) + ".dat";
        int result = ReadFromArchive(archivePath, member, ignoreCase);
        if (result != kNotFound)
            return result;
        // The archive path becomes the next start, so its parent folder is the one tried next.
        folder = archivePath;
    }
}

int CDataFile::ReadFromArchive(const std::string& archivePath, const std::string& member, bool ignoreCase) {
    PackArchive archive;
    int opened = archive.Open(archivePath);
    // The case-insensitive retry happens only when opening the archive failed with 1.
    if (opened == 1 && ignoreCase) {
        std::string found = FindIgnoringCase(archivePath);
        if (!found.empty())
            opened = archive.Open(found);
    }
    PackArchive::Entry entry;
    // A missing archive or member counts as not found, so the climb in ReadFromArchives goes on
    // upward.
    if (opened != 0 || archive.FindEntry(member, entry) != 0)
        return kNotFound;
    if (archive.CheckEntry(entry) != 0)
        return 4;
    if (AllocateBlock(entry.size) != 0)
        return 3;
    fromArchive_ = true;
    if (archive.ReadMember(entry, block_) != 0) {
        Close();
        return 4;
    }
    if (archive.Close() != 0) {
        Close();
        return 5;
    }
    return 0;
}

int CDataFile::AllocateBlock(uint32_t size) {
    // Allocates one byte more than the data and sets it to 0, so text can be read as a terminated
    // string. The 64-bit count keeps size + 1 from wrapping.
    block_ = new (std::nothrow) uint8_t[uint64_t(size) + 1];
    if (!block_)
        return 3;
    block_[size] = 0;
    size_ = size;
    return 0;
}

void CDataFile::Unscramble() {
    if (size_ < sizeof kScrambleMark || std::memcmp(block_, kScrambleMark, sizeof kScrambleMark) != 0)
        return;
    scrambled_ = true;
    // ReadLine starts past the mark, and GetData and GetSize leave the mark out.
    cursor_ = sizeof kScrambleMark;
    for (uint32_t i = sizeof kScrambleMark; i < size_; ++i) {
        uint8_t b = block_[i];
        // Swaps each byte's two nibbles and XORs the result with a fixed constant, in place.
        block_[i] = static_cast<uint8_t>(((b << 4) | (b >> 4)) ^ 0x99);
    }
}

const uint8_t* CDataFile::GetData() const {
    if (!block_)
        return nullptr;
    return scrambled_ ? block_ + sizeof kScrambleMark : block_;
}

uint32_t CDataFile::GetSize() const { return scrambled_ ? size_ - sizeof kScrambleMark : size_; }

int CDataFile::ReadLine(std::string& line) {
    if (!block_)
        return 3;
    if (cursor_ >= size_)
        return 1;
    const uint8_t* start = block_ + cursor_;
    uint32_t length = 0;
    const uint32_t left = size_ - cursor_;
    // Only a CR followed by LF ends a line; a lone CR or LF stays in the text. For A CR LF B,
    // successive calls give A, then B, then 1. A trailing CR LF yields no empty last line.
    while (length < left && !(start[length] == '\r' && length + 1 < left && start[length + 1] == '\n'))
        ++length;
    line.assign(reinterpret_cast<const char*>(start), length);
    // Skips the CR LF; when none was found, the cursor moves to the end.
    cursor_ = length + 2 <= left ? cursor_ + length + 2 : size_;
    return 0;
}
