// Feeds arbitrary bytes to the file layer as a pack archive "pack.dat" in a
// private folder: members are read through CDataFile and the folder is
// listed through CFileLister.
#include "data/DataFile.h"
#include "data/FileLister.h"
#include "data/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string g_folder;

void RemoveFolder() {
    std::remove((g_folder + "/pack.dat").c_str());
    rmdir(g_folder.c_str());
}

const std::string& Folder() {
    if (g_folder.empty()) {
        char pattern[] = "/tmp/hzfuzz-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        g_folder = pattern;
        SetBaseFolder(g_folder);
        std::atexit(RemoveFolder);
    }
    return g_folder;
}

// Written in place and cut to size rather than truncated first, which some
// file systems answer with a flush to disk.
void WriteArchive(const uint8_t* data, size_t size) {
    int fd = open((Folder() + "/pack.dat").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) ||
        ftruncate(fd, static_cast<off_t>(size)) != 0)
        std::abort();
    close(fd);
}

// The first entry's name field as the input holds it, so lookups can hit.
std::string NameFromInput(const uint8_t* data, size_t size) {
    if (size <= 12)
        return "a.bin";
    size_t length = strnlen(reinterpret_cast<const char*>(data + 12), std::min<size_t>(size - 12, 64));
    return std::string(reinterpret_cast<const char*>(data + 12), length);
}

void Consume(CDataFile& file) {
    volatile uint8_t sink = 0;
    const uint8_t* bytes = file.GetData();
    for (uint32_t i = 0; i < file.GetSize(); ++i)
        sink = sink ^ bytes[i];
    std::string line;
    for (int lines = 0; lines < 64 && file.ReadLine(line) == 0; ++lines)
        sink = sink ^ static_cast<uint8_t>(line.size());
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteArchive(data, size);
    CDataFile file;
    // Absolute names walk the archive search only; the relative one also
    // takes the letter-case lookups, which scan every folder up to the root.
    const std::string pack = Folder() + "/pack/";
    for (const std::string& name : {pack + "a.bin", pack + NameFromInput(data, size), std::string("PACK/SUB\\X.BIN")}) {
        if (file.Read(name) == 0)
            Consume(file);
    }

    CFileLister lister;
    lister.SetFolder(Folder());
    lister.SetPattern("*");
    std::string name;
    for (int listed = 0; listed < 4 && lister.Next(name) == 0; ++listed) {
        if (file.Read(name) == 0)
            Consume(file);
    }
    return 0;
}
