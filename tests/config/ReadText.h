#pragma once
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// A whole file as bytes in a string, empty when it cannot be read.
inline std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}
