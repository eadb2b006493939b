#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Every file the game reads goes through one CDataFile: a whole file loaded
// into memory by name, from disk (relative names against the base folder),
// from a pack archive standing in for a folder, or from a memory block the
// program registered itself.
class CDataFile {
public:
    CDataFile() = default;
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;
    virtual ~CDataFile();

    virtual int Open(const std::string& name, const char* mode);      // 0 opened, 1 failed
    virtual int Write(const std::string& name, const void* bytes, uint32_t count); // 0,1,2,3
    virtual int Close();
    virtual FILE* GetStream() const;
    // 0 loaded; -1 empty name; 1 nowhere; 2 size unknown; 3 no memory;
    // 4 read failed (also: archive member out of the archive's bounds);
    // 5 close failed; 6 a memory name that is not a registered block.
    virtual int Read(const std::string& name);
    virtual const uint8_t* GetData() const;
    virtual uint32_t GetSize() const;
    virtual int ReadLine(std::string& line); // 0 line, 1 no more, 3 nothing loaded

    const std::string& GetName() const { return name_; }
    bool IsFromArchive() const { return fromArchive_; }

private:
    int ReadMemoryBlock(const std::string& name);
    // The file, else its member in the archives standing for its folders.
    int ReadFrom(const std::string& full, bool ignoreCase);
    // kNotFound when there is no such regular file, so archives are tried.
    int ReadFromDisk(const std::string& full, bool ignoreCase);
    int ReadFromArchives(const std::string& full, bool ignoreCase);
    int ReadFromArchive(const std::string& archivePath, const std::string& member, bool ignoreCase);
    int AllocateBlock(uint32_t size);
    void Unscramble();

    std::string name_;
    uint8_t* block_ = nullptr;
    uint32_t size_ = 0;
    uint32_t cursor_ = 0;
    FILE* stream_ = nullptr;
    bool scrambled_ = false;
    bool borrowed_ = false;
    bool fromArchive_ = false;
};

// Memory names ("!%x,%x") resolve only for blocks the program registered
// here, so a data file can never make the program read memory it chose.
// RegisterMemoryBlock returns the memory name of the block; the block must
// stay alive until UnregisterMemoryBlock.
std::string RegisterMemoryBlock(const void* data, uint32_t size);
void UnregisterMemoryBlock(const void* data);
