#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// Path handling for names that come from data files and settings. Both '\'
// and '/' separate folders; resolved names use '/'. Names are UTF-8, the file
// system's form (names stored in code page 932 are converted before they get
// here), so no byte of a multi-byte character is ever an ASCII separator or
// letter.

// True when the names are equal ignoring ASCII case and whether '\' or '/'
// separates their folders.
bool SameName(std::string_view a, std::string_view b);

// A relative name resolved against the base folder; an absolute name only
// has its separators turned into '/'. Absolute is what the system calls so:
// a leading '/' on POSIX; on Windows a drive ("C:") or a network name
// ("\\server"), while a single leading separator stays inside the base folder.
std::string ResolvePath(const std::string& name);
// The same against the given folder (ending in '/').
std::string ResolvePathIn(const std::string& folder, const std::string& name);
bool IsAbsoluteName(std::string_view name);

// The folder relative names are resolved against; ends with '/'. Set from
// the current directory on first use when nobody set it.
const std::string& GetBaseFolder();
// Empty: no change. A leading '"' marks a quoted program path whose folder
// is taken when the rest contains a '.'.
void SetBaseFolder(const std::string& path);
void SetBaseFolderToCurrent();

// Cuts the path to its parent folder (ending in a separator): 0 changed,
// 1 no parent (empty path or the root).
int ParentFolder(std::string& path);

// True when the name (separators turned into '/', nothing else resolved)
// is a regular file that can be opened for reading.
bool Exists(const std::string& name);

// The form of a stored file name (StoredNameForms) that names a file, as
// isFile finds files, converted before any byte is taken for a separator;
// the code page 932 reading when none does.
std::string StoredFileName(std::string_view stored, bool (*isFile)(const std::string&) = Exists);

// fopen for a UTF-8 name, whatever the system's code page.
FILE* OpenFile(const std::string& path, const char* mode);

// A stream for reading the file, or nullptr unless it is a regular file
// (a folder or a pipe never opens, and opening never blocks).
FILE* OpenRegularFile(const std::string& path);

// The standard library's path for a UTF-8 name, and back: its narrow string
// form is the system's code page on Windows, never UTF-8.
std::filesystem::path PathOf(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

// ASCII 'A'-'Z' to lower case in place, leaving other characters alone.
void LowerCase(std::string& text);
std::string NamePart(const std::string& name);
std::string ExtensionOf(const std::string& name);

// Every separator turned into '/'.
std::string WithSlashes(std::string_view name);

// For a full path that does not exist as written: the existing path whose
// components equal it ignoring ASCII case, folder by folder (each component:
// the exact name first, else the first directory entry equal ignoring case).
// Empty when some component cannot be found.
std::string FindIgnoringCase(const std::string& fullPath);
