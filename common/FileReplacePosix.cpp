/*
 * Writes the bytes to a per-process temporary file beside the target. It gives the file the old
 * file's permission bits, flushes it, renames it over the target, and then syncs the folder; each
 * failure step removes the temporary file and returns its own code.
 */
#include "common/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A partial write continues from where it stopped, and a zero result counts as failure so
        // the loop cannot spin forever.
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself survive a power loss; failing here loses nothing.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // Keeps the trailing slash: "/a/b.ini" gives "/a/", and a bare name gives ".".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

std::string ReplacementTempName(const std::string& path) {
    return path + "." + std::to_string(getpid()) + ".tmp";
}

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    const std::string temp = ReplacementTempName(path);
    // O_NOFOLLOW makes open fail on a symbolic link at the temporary name, and O_TRUNC clears any
    // leftover file with the same name.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 1;
    }
    // The new file keeps the permissions the user gave the old one.
    struct stat old {};
    if (stat(path.c_str(), &old) == 0) {
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits.
        fchmod(fd, old.st_mode & 07777);
    }
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    // Close is checked too, because some write errors only show up when the file is closed.
    if (close(fd) != 0 || !written) {
        unlink(temp.c_str());
        return 2;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return 3;
    }
    SyncFolderOf(path);
    return 0;
}
