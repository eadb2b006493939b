#pragma once
#include <cstdio>
#include <string>
#include <string_view>

// Path handling for names that come from data files and settings. Both '\'
// and '/' separate folders; resolved names use '/'. Names may hold code page
// 932 double-byte characters, whose trail byte can be 0x5C: such a byte is
// never taken for a separator.

// True when the byte starts a double-byte character.
bool IsLeadByte(unsigned char c);
// Length of the character at s[i]: 2 for a lead byte followed by a valid
// trail byte, else 1.
size_t CharLength(std::string_view s, size_t i);

// True when the names are equal ignoring ASCII case and whether '\' or '/'
// separates their folders.
bool SameName(std::string_view a, std::string_view b);

// A relative name resolved against the base folder; a name starting with '/'
// is absolute and only has its separators turned into '/'.
std::string ResolvePath(const std::string& name);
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

// A stream for reading the file, or nullptr unless it is a regular file
// (a folder or a pipe never opens, and opening never blocks).
FILE* OpenRegularFile(const std::string& path);

// ASCII 'A'-'Z' to lower case in place, leaving double-byte characters alone.
void LowerCase(std::string& text);
std::string NamePart(const std::string& name);
std::string ExtensionOf(const std::string& name);

// Every separator turned into '/', double-byte characters left alone.
std::string WithSlashes(std::string_view name);

// For a full path that does not exist as written: the existing path whose
// components equal it ignoring ASCII case, folder by folder (each component:
// the exact name first, else the first directory entry equal ignoring case).
// Empty when some component cannot be found.
std::string FindIgnoringCase(const std::string& fullPath);
