/*
 * Implements the POSIX side of the path functions: a name is absolute only with a leading '/', and
 * names reach fopen unchanged. OpenRegularFile opens non-blocking, so a FIFO cannot stall before
 * fstat refuses anything that is not a regular file.
 */
#include "data/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsAbsoluteName(std::string_view name) { return !name.empty() && name[0] == '/'; }

FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

FILE* OpenRegularFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return file;
}
