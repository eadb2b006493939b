/*
 * Handles paths independently of the platform: name comparison, resolution of relative names
 * against a process-wide base folder, and case-insensitive lookup on disk. The base folder lives
 * in g_baseFolder. GetBaseFolder fills it from the current directory the first time it is found
 * empty, and the two setters replace it. ResolvePathIn strips leading "./", "../" and separators
 * before joining, and FindIgnoringCase walks a path one component at a time against the directory
 * listing.
 */
#include "data/Paths.h"

#include <algorithm>
#include <system_error>

#include "data/TextCodec.h"

namespace {

std::string g_baseFolder;

bool IsSeparatorByte(char c) { return c == '\\' || c == '/'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// '\' becomes '/', so either separator compares equal; letters are folded to lower case.
char Comparable(char c) { return c == '\\' ? '/' : LowerAscii(c); }

// The first entry of the folder equal to the name ignoring ASCII case.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
    std::error_code error;
    // An empty folder lists the current directory; an iteration error ends the loop with an empty
    // result.
    std::filesystem::directory_iterator entries(PathOf(folder.empty() ? "." : folder), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string entryName = Utf8Of(entries->path().filename());
        if (SameName(entryName, name))
            return entryName;
    }
    return {};
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    // Comparable maps byte to byte, so equal lengths are required; "A\b" equals "a/B".
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Comparable(x) == Comparable(y); });
}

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
        // With base "/g/data/" and name "..\x\y.dat", ParentFolder gives "/g/" and the result is
        // "/g/x/y.dat". ParentFolder's result is ignored, so at the root the base stays as it is.
        if (rest.size() >= 3 && rest.substr(0, 2) == ".." && IsSeparatorByte(rest[2])) {
            ParentFolder(base);
            rest.remove_prefix(3);
        } else if (rest.size() >= 2 && rest[0] == '.' && IsSeparatorByte(rest[1])) {
            rest.remove_prefix(2);
        } else if (!rest.empty() && IsSeparatorByte(rest[0])) {
            // A leading separator not taken as absolute is dropped, so the name stays inside the
            // base folder.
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
    // With "\"C:/game/run.exe", the quote goes, the '.' is found, and the base becomes "C:/game/".
    // Without a '.', the rest is used as a folder.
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
    // folder cannot be empty here, because both empty cases returned above.
    if (folder.back() != '/')
        folder += '/';
    g_baseFolder = folder;
}

void SetBaseFolderToCurrent() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    // Falls back to "./" when the current directory cannot be read.
    SetBaseFolder(error ? std::string("./") : Utf8Of(current));
}

int ParentFolder(std::string& path) {
    if (path.empty())
        return 1;
    size_t last = std::string::npos;
    size_t previous = std::string::npos;
    // Records the positions of the last two separators.
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsSeparatorByte(path[i])) {
            previous = last;
            last = i;
        }
    }
    // With a trailing separator, the path is cut after the one before it: "/g/data/" gives "/g/",
    // while "/" alone has no parent.
    if (last == path.size() - 1) {
        if (previous == std::string::npos)
            return 1;
        path.resize(previous + 1);
    } else if (last == std::string::npos) {
        // A path without any separator gets one appended instead of being cut.
        path += '/';
    } else {
        path.resize(last + 1);
    }
    return 0;
}

std::string StoredFileName(std::string_view stored, bool (*isFile)(const std::string&)) {
    // The forms are tried in order; when isFile accepts none, the first form is returned.
    const std::vector<std::string> forms = StoredNameForms(stored);
    for (const std::string& form : forms) {
        if (isFile(form))
            return form;
    }
    return forms.front();
}

bool Exists(const std::string& name) {
    // Opens and closes, so a file that cannot be read counts as absent.
    FILE* file = OpenRegularFile(WithSlashes(name));
    if (file)
        std::fclose(file);
    return file != nullptr;
}

std::filesystem::path PathOf(std::string_view utf8) {
    // Built from a u8string so the bytes are taken as UTF-8 rather than the narrow code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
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
    // Only the last component is searched: "x.tar.gz" gives "gz", and "a.b/c" gives "".
    return dot == std::string::npos ? std::string() : part.substr(dot + 1);
}

std::string FindIgnoringCase(const std::string& fullPath) {
    // The root ("/", "C:/") is taken as it is; only names below it vary.
    std::string found = WithSlashes(Utf8Of(PathOf(fullPath).root_path()));
    // For "/Game/DATA/x", the root is "/" and the walk starts at index 1.
    size_t start = found.size();
    // Using <= lets the last component, which has no trailing '/', be taken; start passes the size
    // only after it.
    while (start <= fullPath.size()) {
        size_t end = fullPath.find('/', start);
        if (end == std::string::npos)
            end = fullPath.size();
        std::string component = fullPath.substr(start, end - start);
        start = end + 1;
        // Doubled slashes yield empty components, which are skipped.
        if (component.empty())
            continue;
        // found already ends in '/' after a root such as "C:/", and it is empty for a relative
        // path.
        if (!found.empty() && found.back() != '/')
            found += '/';
        std::error_code error;
        // The exact name is tried first, so the folder is listed only when it is missing; an error
        // from exists also falls back to listing.
        if (std::filesystem::exists(PathOf(found + component), error)) {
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
