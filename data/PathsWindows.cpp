#include "data/Paths.h"

#include <sys/stat.h>

#include "data/Utf16.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

// A drive anywhere in the name ("C:", also "C:name") or a network name;
// "\name" is the base folder's, as the game always read it.
bool IsAbsoluteName(std::string_view name) {
    return name.find(':') != std::string_view::npos || (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1]));
}

// The wide name, so that no code page stands between a name and its file.
FILE* OpenFile(const std::string& path, const char* mode) {
    return _wfopen(Utf16Of(path).c_str(), Utf16Of(mode).c_str());
}

// Devices such as "CON" or "NUL" are no regular files and are refused like
// folders.
FILE* OpenRegularFile(const std::string& path) {
    FILE* file = OpenFile(path, "rb");
    if (!file)
        return nullptr;
    struct _stat64 info {};
    if (_fstat64(_fileno(file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
