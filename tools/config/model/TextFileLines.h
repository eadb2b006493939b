#pragma once
#include <functional>
#include <string>

// Hands each line of a text file with CR LF line ends to the reader, as the
// game splits them (a line feed alone ends no line). False when the file
// cannot be read.
bool ReadTextFileLines(const std::string& path, const std::function<void(const std::string&)>& readLine);
