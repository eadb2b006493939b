#include "data/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "data/TextCodec.h"

namespace {

std::string g_baseFolder;

bool IsSeparatorByte(char c) { return c == '\\' || c == '/'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char Comparable(char c) { return c == '\\' ? '/' : LowerAscii(c); }

// The first entry of the folder equal to the name ignoring ASCII case.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (SameName(entry->d_name, name)) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Comparable(x) == Comparable(y); });
}

bool IsAbsoluteName(std::string_view name) { return !name.empty() && name[0] == '/'; }

std::string WithSlashes(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string ResolvePath(const std::string& name) { return ResolvePathIn(GetBaseFolder(), name); }

std::string ResolvePathIn(const std::string& folder, const std::string& name) {
    if (IsAbsoluteName(name))
        return WithSlashes(name);
    std::string base = folder;
    std::string_view rest(name);
    for (;;) {
        if (rest.size() >= 3 && rest.substr(0, 2) == ".." && IsSeparatorByte(rest[2])) {
            ParentFolder(base);
            rest.remove_prefix(3);
        } else if (rest.size() >= 2 && rest[0] == '.' && IsSeparatorByte(rest[1])) {
            rest.remove_prefix(2);
        } else if (!rest.empty() && IsSeparatorByte(rest[0])) {
            rest.remove_prefix(1);
        } else {
            break;
        }
    }
    return WithSlashes(base + std::string(rest));
}

const std::string& GetBaseFolder() {
    if (g_baseFolder.empty())
        SetBaseFolderToCurrent();
    return g_baseFolder;
}

void SetBaseFolder(const std::string& path) {
    if (path.empty())
        return;
    std::string folder = path;
    if (folder[0] == '"') {
        folder.erase(0, 1);
        if (folder.empty())
            return;
        if (folder.find('.') != std::string::npos) {
            ParentFolder(folder);
            g_baseFolder = WithSlashes(folder);
            return;
        }
    }
    folder = WithSlashes(folder);
    if (folder.back() != '/')
        folder += '/';
    g_baseFolder = folder;
}

void SetBaseFolderToCurrent() {
    char buffer[PATH_MAX];
    SetBaseFolder(getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("./"));
}

int ParentFolder(std::string& path) {
    if (path.empty())
        return 1;
    size_t last = std::string::npos;
    size_t previous = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsSeparatorByte(path[i])) {
            previous = last;
            last = i;
        }
    }
    if (last == path.size() - 1) {
        if (previous == std::string::npos)
            return 1;
        path.resize(previous + 1);
    } else if (last == std::string::npos) {
        path += '/';
    } else {
        path.resize(last + 1);
    }
    return 0;
}

std::string StoredFileName(std::string_view stored, bool (*isFile)(const std::string&)) {
    const std::vector<std::string> forms = StoredNameForms(stored);
    for (const std::string& form : forms) {
        if (isFile(form))
            return form;
    }
    return forms.front();
}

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

bool Exists(const std::string& name) {
    FILE* file = OpenRegularFile(WithSlashes(name));
    if (file)
        std::fclose(file);
    return file != nullptr;
}

void LowerCase(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
}

std::string NamePart(const std::string& name) {
    const size_t last = name.find_last_of("\\/");
    return last == std::string::npos ? name : name.substr(last + 1);
}

std::string ExtensionOf(const std::string& name) {
    std::string part = NamePart(name);
    size_t dot = part.rfind('.');
    return dot == std::string::npos ? std::string() : part.substr(dot + 1);
}

std::string FindIgnoringCase(const std::string& fullPath) {
    std::string found = IsAbsoluteName(fullPath) ? "/" : "";
    size_t start = found.size();
    while (start <= fullPath.size()) {
        size_t end = fullPath.find('/', start);
        if (end == std::string::npos)
            end = fullPath.size();
        std::string component = fullPath.substr(start, end - start);
        start = end + 1;
        if (component.empty())
            continue;
        if (!found.empty() && found.back() != '/')
            found += '/';
        if (access((found + component).c_str(), F_OK) == 0) {
            found += component;
            continue;
        }
        std::string entry = FindEntryIgnoringCase(found, component);
        if (entry.empty())
            return {};
        found += entry;
    }
    return found;
}
