#pragma once
#include <string>
#include <vector>

// The lines of a text file with CR LF line ends, as the game splits them (a
// line feed alone ends no line). False when the file cannot be read.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines);
