#pragma once
#include <string>

// Looks through the names "000.ext", "001.ext", … (count names) in the base
// folder. The first name with no readable file is returned (true). Otherwise,
// in oldest mode, the existing file with the oldest last write (the lower
// number on a tie) is returned (true); in free-name mode the result is false.
// The name is given resolved against the base folder.
bool FindNumberedFile(std::string& name, const std::string& extension, int count, bool oldest);
