#pragma once
#include <string>

// Looks through the names "000.ext", "001.ext", … (count names). A number is
// taken when any data folder has its file (ignoring ASCII case), so a saved
// file never takes a shipped file's number nor hides it. The first free name
// is returned (true), resolved against the user's folder. Otherwise, in
// oldest mode, the user's existing file with the oldest last write (the
// lower number on a tie) is returned (true); in free-name mode, or when
// every name is a shipped file, the result is false.
bool FindNumberedFile(std::string& name, const std::string& extension, int count, bool oldest);
